#pragma once
// What the company data and program parameters dialogs share: a fixed dialog with the buttons "OK"
// (default: saves, and closes when the save succeeded), "Anuluj" (closes without saving) and
// "&Zastosuj" (saves and stays), whose enabled state is the dialog's changed flag; filling the
// controls while reading does not count as an edit.
#include <QDialog>

#include <initializer_list>
#include <utility>

class QLayout;
class QPushButton;

namespace admin {

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Saves; true on success. "&Zastosuj" is disabled by a successful save.
    virtual bool Zapisz() = 0;
    void cmdOk_Click();
    void cmdZastosuj_Click();

    QPushButton *cmdOk = nullptr;
    QPushButton *cmdZamknij = nullptr;
    QPushButton *cmdZastosuj = nullptr;

protected:
    // okName: the object name of the "OK" button.
    SettingsDialog(const char *windowName, const QString &caption, const char *okName, QWidget *parent);

    // The content above the buttons, which close the layout.
    void finishLayout(QWidget *content);
    // Enables "&Zastosuj", unless the dialog is reading or edits are not allowed.
    void markChanged();
    bool reading() const { return reading_; }
    void setChangesAllowed(bool allowed) { changesAllowed_ = allowed; }
    bool changesAllowed() const { return changesAllowed_; }

    // While alive, edits are the dialog's own filling; at its end "&Zastosuj" is disabled.
    class Reading {
    public:
        explicit Reading(SettingsDialog &dialog);
        ~Reading();
        Reading(const Reading &) = delete;
        Reading &operator=(const Reading &) = delete;

    private:
        SettingsDialog &dialog_;
        bool was_;
    };

private:
    bool reading_ = false;
    bool changesAllowed_ = true;
};

// Labelled boxes side by side, each label above its box and the box's buddy.
QLayout *labelledRow(QWidget *parent, std::initializer_list<std::pair<QString, QWidget *>> boxes);

} // namespace admin

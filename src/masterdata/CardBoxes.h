#pragma once
// The boxes the master-data cards are built of, each named by its control name, announced by its
// label and counted by the change marks, and the keys every card shares.
#include <QString>

#include <functional>

class QCheckBox;
class QDialog;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace shell {
class RecordCard;
}

namespace controls {
class OrvClick;
class OrvCombo;
class OrvNumber;
}

namespace masterdata {

// The length of the cards' long texts (names, notes).
inline constexpr int LongText = 255;

// A one-line box taking at most maxLength characters (0: no limit).
QLineEdit *lineBox(const char *name, int maxLength);
// A box of several lines with a vertical scroll bar, cut to maxLength characters (0: no limit).
QPlainTextEdit *notesBox(const char *name, int maxLength = LongText);
controls::OrvClick *clickBox(const char *name, const QString &buttonText);
controls::OrvCombo *listBox(const char *name, const QString &sql, const QString &slownik);
controls::OrvNumber *numberBox(const char *name);

// A label named after its box ("labNazwa" for "txtNazwa"), announcing it.
QLabel *labelFor(const QString &text, QWidget *box);
void addRow(QFormLayout *form, const QString &text, QWidget *box);

// The text of a one-line, multi-line or button box; "" for another kind.
QString textOf(const QWidget *box);
void setTextOf(QWidget *box, const QString &text);

// Ctrl+Enter anywhere in the card saves as its button does, while the button is enabled.
void saveOnCtrlEnter(QDialog *card, const std::function<bool()> &enabled, const std::function<void()> &save);

// The card's "&Zapisz" and "Anuluj", clicked into its commands; Ctrl+Enter saves as "&Zapisz" does.
struct SaveButtons {
    QPushButton *cmdZapisz = nullptr;
    QPushButton *cmdAnuluj = nullptr;
};
SaveButtons saveButtons(QDialog *card, const std::function<void()> &save, const std::function<void()> &cancel);

// A card of tabs: the tabs over its foot, "&Aktywny" (counted by the change marks) at the left and
// the save buttons at the right; the card keeps the size its boxes need.
struct TabbedFoot {
    QCheckBox *cbAktywny = nullptr;
    SaveButtons buttons;
};
TabbedFoot layTabbedCard(QDialog *card, QTabWidget *tabs, const std::function<void()> &save,
                         const std::function<void()> &cancel);

// The card's key box ("txtIndkon"): the opener writes a row's key into it and the card reads that
// row; what the card writes there itself ("0" for a new row, the key a save gave) reads nothing.
class CardKey {
public:
    QLineEdit *box = nullptr;

    // The key the box holds; 0 for none.
    qint32 value() const;
    // Writes the box as the card's own write.
    void setQuietly(const QString &key);
    // Whether the box is changing by the card's own write.
    bool quiet() const { return m_quiet; }

private:
    bool m_quiet = false;
};

// The card saved in the mode its window's tag holds ("Nowy", "Popraw"); true when saved.
bool saveInMode(QWidget *window, shell::RecordCard &card);

// Whether a card whose boxes changed may be left: the user answers the change question; Yes leaves
// only when the save succeeds (a refused save keeps what was typed), No leaves, Cancel stays.
bool mayLeaveChanged(QWidget *window, shell::RecordCard &card);

// The window that opened the card hears of the row saved; its failure does not fail the save.
void tellOpener(const shell::RecordCard &card, const QString &opcja, qint32 key);

// The dictionary window of that name, over the card.
void openDictionary(QWidget *card, const QString &name);

// The card unloaded: hidden at once, deleted when control returns to the event loop.
void unloadCard(QWidget *card);

} // namespace masterdata

#pragma once
// The window every dictionary is kept in: its rows in a list on the left, the list's current row in
// the frame "Właściwości" on the right (or a new row in "Nowy wpis"), and the buttons "&Nowy",
// "&Usuń", "&Zapisz", "Anuluj" and "Z&amknij" below. The frame's caption is the window's mode and
// the enabled "&Zapisz" its changed mark; it keeps no other state.
//
// The list is the one record of which row is current: reading, deleting and a move of the list
// start from its current value. Unsaved changes are asked about ("Dane zostały zmienione. Zapisać
// zmiany?") before the list moves on and before the window closes; Esc ("Anuluj") drops them, or
// closes the window when there are none. Enter saves nothing. After each save and delete every
// list of every open window bound to the dictionary is filled again.
//
// Who may change a dictionary is asked of dictionaries::changesAllowed: a user who may only view
// and a database opened read-only change nothing (the boxes take typing, but "&Zapisz", "&Nowy"
// and "&Usuń" stay off), and the level's "D" locks the dictionaries whose menu items it disables.
#include "dictionaries/DictionaryDescription.h"
#include "dictionaries/DictionaryRows.h"
#include "shell/WindowProtocol.h"

#include <QDialog>
#include <QList>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace controls {
class OrvList;
}
namespace db {
class Database;
}
namespace framework {
struct Bounds;
}

namespace dictionaries {

class DictionaryWindow : public QDialog, public shell::RegisterWindow {
    Q_OBJECT
public:
    // Builds the window; the window of a dictionary loads its rows (load()) at the end of its own
    // constructor, when its departures are in place.
    explicit DictionaryWindow(DictionaryDescription description, QWidget *parent = nullptr);

    const DictionaryDescription &description() const { return description_; }

    // Another database was opened: its rows are shown; pending changes are dropped unasked.
    void BaseChange() override;

    // The buttons.
    void cmdNowy_Click() override;
    void cmdUsun_Click() override;
    void cmdZapisz_Click();
    void cmdAnuluj_Click();
    void cmdZamknij_Click();

    // The frame holds a new row ("Nowy wpis") rather than the list's ("Właściwości").
    bool newEntry() const;
    // A property box by its name ("txtNazwa", "cbWymksp"), or a key box by its.
    QWidget *box(const QString &name) const;

    controls::OrvList *lst = nullptr;
    QGroupBox *fraWlas = nullptr;
    QLineEdit *keyBox = nullptr;    // the first of the key boxes
    QList<QWidget *> keyBoxes;      // in the description's order (text or number boxes)
    QList<QWidget *> propertyBoxes; // in the description's order
    QPushButton *cmdNowy = nullptr;
    QPushButton *cmdUsun = nullptr;
    QPushButton *cmdZapisz = nullptr;
    QPushButton *cmdAnuluj = nullptr;
    QPushButton *cmdZamknij = nullptr;

protected:
    // Gives the list the open database, fills it and shows its current row (or the empty frame).
    void load();

    // The row the list's current value names, and the row the key box names.
    virtual RowKey keyOfList() const;
    virtual RowKey keyOfBoxes() const;
    // After a new row is saved: makes it the list's current row, by its key or (counter keys, whose
    // list shows names) by its name.
    virtual void showNewRow(const RowKey &key);
    // Whether the user may change this dictionary now.
    virtual bool mayChange() const;
    // Whether, besides, the user may add and delete rows now ("&Nowy" and "&Usuń").
    virtual bool mayAddOrDelete() const { return true; }
    // The window's own test of the boxes before a save: false after telling the user (nothing is
    // then written and the save fails).
    virtual bool boxesAccepted();
    // "&Nowy" has cleared the frame for a new row: a window may propose its values.
    virtual void proposeNewRow() {}
    // After a save or a delete: the lists of other windows bound to the dictionary filled again.
    virtual void refreshOthers();

    // The key boxes' values, one per key box: a text box's text, a number box's number or Null.
    QList<QVariant> typedKeyValues() const;
    // Shows the list's current row, or the empty frame (the read).
    void Odczyt();
    // Fills the list again without reacting; the current row stays where it was when `keep`.
    void refillList(bool keep);
    db::Database &database() const;
    framework::Bounds fieldBounds(const QString &field) const;
    // The frame's data changed: "&Zapisz" is enabled when the user may change the dictionary. The
    // boxes call it as they are typed into; a change made otherwise (an editor's text) calls it too.
    void typed();

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *makeBox(const PropertyBox &box);
    void addBoxes(QVBoxLayout *frame, const QList<PropertyBox> &described, QList<QWidget *> &made, QWidget *note);

    bool Zapisz();
    // A new row's typed key is one the table holds: the user is told which, and the key box gets
    // the keyboard.
    void refuseTakenKey();
    void Usun();
    void showRow(const RowValues &row);
    QList<QVariant> boxValues() const;
    void enableBoxes(bool enabled);
    void enableKeyBoxes(bool enabled);

    void listMoved();
    // Asks whether to save the changes: saved (Tak, and the save succeeded), dropped (Nie), or kept
    // in the frame (Anuluj, or a save that failed).
    enum class Pending { Saved, Dropped, Kept };
    Pending askAboutChanges();

    DictionaryDescription description_;
    bool mayChange_ = false;
    bool mayAddOrDelete_ = false;
};

} // namespace dictionaries

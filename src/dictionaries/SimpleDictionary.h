#pragma once
// A dictionary kept as a plain list of rows keyed by a code the user types: the rows in a grid, the
// chosen row in boxes under it, and "Nowy", "Zapisz", "Usuń", "Zamknij". After a row is saved or
// deleted every list bound to the dictionary is filled again (ComboRefreshBySlownik).
#include "platform/db/Database.h"

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dictionaries {

struct DictionaryColumn {
    QString field;
    QString caption;
    int maxLength = 0; // 0: a yes/no column shown as a check box
};

struct DictionaryDef {
    QString windowName;     // "sloSWDZA"
    QString caption;        // the window's caption
    QString table;          // the first column is the key
    QString dictionaryName; // "SWDZA"
    QList<DictionaryColumn> columns;
    bool lockedByD = false; // the level's "D" locks the dictionary too
};

class SimpleDictionary : public QDialog {
    Q_OBJECT
public:
    SimpleDictionary(const DictionaryDef &def, const db::Database &database, QWidget *parent = nullptr);

    // Shows the rows again; the row of that key, when given, becomes the chosen one.
    void Odswiez(const QString &key = {});
    // Empties the boxes for a new row.
    void cmdNowy_Click();
    // Stores the boxes as a row (a new one, or the one of that key); true when stored.
    bool cmdZapisz_Click();
    // Deletes the chosen row after asking; true when deleted.
    bool cmdUsun_Click();

    QTableWidget *grid = nullptr;
    QList<QLineEdit *> texts;        // one per text column, in the order of the columns
    QList<QCheckBox *> flags;        // one per yes/no column
    QPushButton *cmdNowyButton = nullptr;
    QPushButton *cmdZapiszButton = nullptr;
    QPushButton *cmdUsunButton = nullptr;
    QPushButton *cmdZamknijButton = nullptr;

private:
    void showRow(int row);
    QString chosenKey() const;
    QVariant boxValue(int column) const;

    DictionaryDef def_;
    db::Database database_;
};

// The purchase document kinds ("swdza").
DictionaryDef purchaseKindsDictionary();

// Loads the dictionary and shows it modally over the owner (connection::showModal); it is unloaded
// when it closes.
void SlownikPokaz(const DictionaryDef &def, QWidget *owner);

} // namespace dictionaries

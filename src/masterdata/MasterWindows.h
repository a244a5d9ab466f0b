#pragma once
// What the products' and symbols' registers and pickers share besides the framework: their
// quick-filter bars, the filters read from them, binding a bar's list to the database and closing
// a register inside the main window.
#include "masterdata/FilterBands.h"
#include "masterdata/Products.h"
#include "masterdata/Symbols.h"

#include <QList>
#include <QStringList>

#include <array>

class QPushButton;
class QWidget;

namespace framework {
class RegisterWindowBase;
}

namespace masterdata {

// The products' bar: the group list "cmbGrupa", then "txtSymbol", "txtNazwa" and "txtNrkatal".
// labels: the group's, the symbol's, the name's and the catalogue number's captions.
FilterBands *productBands(QWidget *window, const QString &barName, const QStringList &labels,
                          const QList<QPushButton *> &buttons);
ProductFilter productFilterOf(const FilterBands &bands);

// The symbols' bar: the classification list (named `listName`), then the symbol box (named
// `symbolBox`) and "txtNazwa".
FilterBands *symbolBands(QWidget *window, const QString &barName, const QString &listName, const QString &symbolBox,
                         const QStringList &labels, const QList<QPushButton *> &buttons);
SymbolFilter symbolFilterOf(const FilterBands &bands, const QString &symbolBox);

// The bar's list on the database; a failure goes to the error reporter as the window's load.
void bindBands(QWidget &window, FilterBands &bands, const db::Database &database);

// The last band's buttons of a register or picker, made into `members` in their order: "Wybierz",
// "&Nowy", "&Popraw", the window's own (named `ownName`, "&Usuń" or "&Wpisz") and "Z&amknij".
// "Wybierz" reads the rows again; "&Nowy" and "&Popraw" open the window's card. The own button and
// the close are the window's to connect.
void makeBandButtons(framework::RegisterWindowBase &window, const std::array<QPushButton **, 5> &members,
                     const QString &ownName, const QString &ownCaption);

// The bar above the window's grid; the bar's choice reads the rows again.
void attachBands(framework::RegisterWindowBase &window, FilterBands &bands);

// The opening of a register or picker: the buttons that change rows follow the user's rights, then
// the bar's list is bound to the database.
void openBands(QWidget &window, FilterBands &bands, const db::Database &database, const QList<QPushButton *> &editing);

// The register's own close: its frame inside the main window, or the window itself.
void closeRegister(QWidget *window);

} // namespace masterdata

#pragma once
// What the products' and symbols' registers and pickers share besides the framework: their
// quick-filter bars, the filters read from them, binding a bar's list to the database and closing
// a register inside the main window.
#include "masterdata/FilterBands.h"
#include "masterdata/Products.h"
#include "masterdata/Symbols.h"

#include <QList>
#include <QStringList>

class QPushButton;
class QWidget;

namespace masterdata {

// The products' bar: the group list "cmbGrupa", then "txtSymbol", "txtNazwa" and "txtNrkatal".
// labels: the group's, the symbol's, the name's and the catalogue number's captions.
FilterBands *productBands(QWidget *window, const QString &barName, const QStringList &labels,
                          const QList<QPushButton *> &buttons);
ProductFilter productFilterOf(const FilterBands &bands);

// The symbols' bar: the classification list (named `listName`), then the symbol box (named
// `symbolBox`) and "txtNazwa".
FilterBands *symbolBands(QWidget *window, const QString &barName, const QString &listName,
                         const QString &symbolBox, const QStringList &labels, const QList<QPushButton *> &buttons);
SymbolFilter symbolFilterOf(const FilterBands &bands, const QString &symbolBox);

// The bar's list on the database; a failure goes to the error reporter as the window's load.
void bindBands(QWidget &window, FilterBands &bands, const db::Database &database);

// The register's own close: its frame inside the main window, or the window itself.
void closeRegister(QWidget *window);

} // namespace masterdata

#pragma once
// The user's column widths of a register grid, kept per window caption and per screen width under
// the program key, as the band widths are (shell/BandBar.h): "Kol " + caption tells whether they
// are used, "Kol " + caption + "\" + screen width holds "Kol <i> Width" (twips, "0" hidden) and
// "Row Height". And the status texts a register window leaves in the main window.
#include "shell/BandBar.h"

#include <QString>

#include <functional>

class QTableView;
class QWidget;

namespace framework {

using shell::BarsSaveWidth;
using shell::BarsSetWidth;

// Restores the stored widths, hidden columns and row height when the window's "Kol" value is "1".
void ColumnsSetWidth(QTableView &grid, const QString &window);
// Stores the choice and, when it is "1", every column's width and the row height.
void ColumnsSaveWidth(const QTableView &grid, const QString &window, const QString &choice);

// The grid's cell and heading font take the size of the setting "Rozmiar czcionki kartoteki" (or of
// the dictionaries' one); nothing changes when the setting is not above 0.
void GridFontSet(QTableView &grid, bool dictionaryFont = false);

// Panel 1 of the main window's status bar.
void StatusText(const QString &text);
// Shows the applied saved filter ("Filtr: " + name, panel 4 on) or clears it, then lets the
// register windows refresh the Sum command.
void FiltrStatusShow(const QString &filterName, QWidget *window = nullptr);
// What FiltrStatusShow calls last; the register windows install it.
void setFiltrStatusFollowUp(std::function<void()> followUp);

} // namespace framework

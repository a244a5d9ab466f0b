/*
 * Keeps a register grid's column widths, hidden columns and row height in the registry, and sets
 * status texts and grid fonts. ColumnsSaveWidth writes under the names that choiceValue, columnKey
 * and columnValue build, and ColumnsSetWidth reads the same names back, so changing one of them
 * loses what users stored earlier. A failure on either side ends in reportAndForget.
 * FiltrStatusShow ends with the call that setFiltrStatusFollowUp has put into one shared function
 * object.
 */
#include "framework/ColumnWidths.h"

#include "platform/controls/Twips.h"
#include "platform/registry/Registry.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"
#include "shell/Twips.h"
#include "shell/mdiMenu.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace framework {

namespace {

// Row heights at or below this are the design's own.
constexpr qint64 kSmallestStoredRowHeight = 226;
// A stored width or height beyond these (a column wider than two screens, a row a screen's tenth
// high) is no width a user dragged but a damaged setting: the design's own stays.
constexpr qint64 kWidestStoredColumn = 30'000;
constexpr qint64 kTallestStoredRowHeight = 1'500;

// Made on first use and empty until a call is installed, which is why FiltrStatusShow tests it
// before calling.
std::function<void()> &followUp()
{
    static std::function<void()> call;
    return call;
}

QString choiceValue(const QString &window)
{
    return QStringLiteral("Kol ") + window;
}

QString columnKey(const QString &window)
{
    // For a window "Faktury" and a screen width of 1920 the key ends in "\Kol Faktury\1920", so
    // each width has its own settings.
    return shell::programKey() + QStringLiteral("\\Kol ") + window + QLatin1Char('\\') +
           QString::number(shell::screenWidth());
}

QString columnValue(int index)
{
    return QStringLiteral("Kol %1 Width").arg(index);
}

const QString kRowHeight = QStringLiteral("Row Height");

// After a failure the window opens with its design widths until the user stores them again.
void reportAndForget(const char *procedure, const QString &window, int column)
{
    shell::ErrorReport(QString::fromLatin1(procedure) + window + QLatin1Char(':') + QString::number(column));
    // ColumnsSetWidth takes only "1" as a yes, so "0" keeps a half-written or unreadable set of
    // widths from being used again.
    shell::skipFailure([&] { shell::RegProgStringSave(choiceValue(window), QStringLiteral("0")); });
}

} // namespace

void ColumnsSetWidth(QTableView &grid, const QString &window)
{
    int column = 0;
    try {
        if (shell::RegProgStringRead(choiceValue(window), QStringLiteral("0")) != QLatin1String("1"))
            return;
        const QString key = columnKey(window);
        QHeaderView *header = grid.horizontalHeader();
        for (; column < header->count(); ++column) {
            // A missing value reads as -1 and leaves the column as designed; 0 hides it, 1200
            // shows it at 1200 twips, and 40000 is ignored as too wide.
            const qint64 width =
                shell::leadingNumber(reg::RegStringRead(key, columnValue(column), QStringLiteral("-1")));
            if (width > 0 && width <= kWidestStoredColumn) {
                grid.setColumnHidden(column, false);
                controls::setColumnWidthTwips(grid, column, double(width));
            } else if (width == 0) {
                grid.setColumnHidden(column, true);
            }
        }
        const qint64 rowHeight = shell::leadingNumber(reg::RegStringRead(key, kRowHeight, QStringLiteral("0")));
        // 226 itself is not applied, 227 to 1500 are; a missing height reads as 0 and changes
        // nothing.
        if (rowHeight > kSmallestStoredRowHeight && rowHeight <= kTallestStoredRowHeight)
            grid.verticalHeader()->setDefaultSectionSize(shell::twipsToPixels(double(rowHeight)));
    } catch (...) {
        reportAndForget("ColumnsSetWidth:", window, column);
    }
}

void ColumnsSaveWidth(const QTableView &grid, const QString &window, const QString &choice)
{
    int column = 0;
    try {
        // The choice is stored before the widths; with another choice than "1" the widths saved
        // earlier stay in the registry unused.
        shell::RegProgStringSave(choiceValue(window), choice);
        if (choice != QLatin1String("1"))
            return;
        const QString key = columnKey(window);
        const QHeaderView *header = grid.horizontalHeader();
        for (; column < header->count(); ++column) {
            // A hidden column is stored as 0, the value ColumnsSetWidth takes as the sign to hide
            // it.
            const int width = grid.isColumnHidden(column) ? 0 : shell::pixelsToTwips(grid.columnWidth(column));
            reg::RegStringSave(key, columnValue(column), QString::number(width));
        }
        reg::RegStringSave(key, kRowHeight,
                           QString::number(shell::pixelsToTwips(grid.verticalHeader()->defaultSectionSize())));
    } catch (...) {
        reportAndForget("ColumnsSaveWidth:", window, column);
    }
}

void StatusText(const QString &text)
{
    if (shell::mdiMenu *main = shell::mdiMenu::instance())
        main->StatusText(text);
}

void FiltrStatusShow(const QString &filterName, QWidget *window)
{
    if (shell::mdiMenu *main = shell::mdiMenu::instance()) {
        if (filterName.isEmpty()) {
            main->StatusText(QString());
            main->statusPanel(4)->setEnabled(false);
        } else {
            // The window's painting is held back while processEvents() lets the main window show
            // the text at once; otherwise the window could repaint then too.
            if (window)
                window->setUpdatesEnabled(false);
            main->statusPanel(4)->setEnabled(true);
            main->StatusText(QStringLiteral("Filtr: ") + filterName);
            QApplication::processEvents();
            if (window)
                window->setUpdatesEnabled(true);
        }
    }
    if (followUp())
        followUp()();
}

void setFiltrStatusFollowUp(std::function<void()> call)
{
    followUp() = std::move(call);
}

void GridFontSet(QTableView &grid, bool dictionaryFont)
{
    const shell::Settings &current = shell::settings();
    const QString &setting = dictionaryFont ? current.CzcionkaSlownika : current.CzcionkaKartoteki;
    if (shell::settingNumber(setting, 0) <= 0)
        return;
    // Starting from the grid's own font changes the size alone and keeps family and weight.
    QFont font = grid.font();
    font.setPointSize(shell::gridFontSize(setting));
    grid.setFont(font);
    grid.horizontalHeader()->setFont(font);
    // A larger font needs wider captions.
    controls::keepCaptionsWhole(grid.horizontalHeader());
    grid.viewport()->update();
}

} // namespace framework

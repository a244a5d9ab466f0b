// The sales document editor and its line dialog.
#include "WindowCatalogue.h"

#include "framework/FlexHelpers.h"
#include "platform/controls/FlexGrid.h"
#include "sales/Install.h"
#include "sales/dokFADOK.h"
#include "takeover/dajFADOK.h"
#include "platform/controls/ListControls.h"

#include <QApplication>
#include <QHeaderView>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace walk {
namespace {

// Catalogues the sales document editor, its line dialog and the picker that loads from a sales
// document, and checks the editor's layout on the way. This helper makes a fresh editor held by
// the context, and all three openers start from one or attach one. The editor's steps share a
// single window, so each leaves its changes to the next: the filled lines stay while the later
// steps resize it and switch the document kind.
sales::dokFADOK *editor(Context &context)
{
    return static_cast<sales::dokFADOK *>(
        context.keep(std::unique_ptr<QWidget>(sales::makeWindow(QStringLiteral("dokFADOK")))));
}

// At its opening size the editor shows the header row and eight lines, every value whole.
void eightLines(QWidget &window)
{
    auto &shown = static_cast<sales::dokFADOK &>(window);
    controls::FlexGrid &grid = *shown.gridPoz;
    EXPECT_TRUE(grid.horizontalHeader()->isVisible()) << "the lines grid shows no captions";
    // Measured on the viewport, so headers and scroll bars do not count. With rows of 24 pixels,
    // for example, it must be at least 192 high.
    EXPECT_GE(grid.viewport()->height(), 8 * grid.verticalHeader()->defaultSectionSize())
        << "the lines grid shows fewer than eight lines";
    const sales::Amount large(*num::Currency::parse(u"1234567.89"));
    sales::SalesLines lines;
    // The same wide figure goes into the quantity and every amount to test the column widths; the
    // lines are not meant to add up.
    for (int line = 1; line <= 8; ++line) {
        sales::SalesLine shownLine;
        shownLine.lp = line;
        shownLine.quantity = 1234567.89;
        shownLine.netPrice = shownLine.grossPrice = shownLine.netValue = shownLine.vat = shownLine.grossValue = large;
        shownLine.unit = QStringLiteral("kpl.");
        shownLine.vatCode = QStringLiteral("23");
        lines.push_back(shownLine);
    }
    shown.setLines(sales::LineSet::Document, lines);
}

// Made larger, the editor gives its lines grid the room gained.
void growsWithTheWindow(QWidget &window)
{
    auto &shown = static_cast<sales::dokFADOK &>(window);
    // Both sizes are taken before the resize, as the checks compare against them and the window is
    // put back to the first.
    const QSize opening = window.size();
    const QSize grid = shown.gridPoz->size();
    window.resize(opening + QSize(160, 200));
    // Lets the pending layout work finish, so that the grid's new size is the one measured.
    QApplication::processEvents();
    // The window gains 200 in height and 160 in width, and 10 pixels of each may go elsewhere: a
    // grid 300 high must reach 490.
    EXPECT_GE(shown.gridPoz->height(), grid.height() + 190) << "the lines grid does not grow with the window";
    EXPECT_GE(shown.gridPoz->width(), grid.width() + 150) << "the lines grid does not widen with the window";
    window.resize(opening);
    QApplication::processEvents();
}

// Each kind's layout, and every tab of the lines.
std::vector<std::function<void(QWidget &)>> kinds()
{
    // The line count is checked first because it holds for the opening size.
    std::vector<std::function<void(QWidget &)>> steps{eightLines, growsWithTheWindow};
    for (const char *kind : {"FVAT", "KFVAT", "FWDT", "KFWDT"})
        steps.push_back([kind](QWidget &window) {
            // The captured kind points to a string literal, so it stays valid when the step runs
            // long after the loop.
            auto &shown = static_cast<sales::dokFADOK &>(window);
            shown.cmbDok->setValue(QString::fromLatin1(kind));
            shown.tabPoz->setCurrentIndex(1);
            // Going back to the first tab gives the next kind the same starting point.
            shown.tabPoz->setCurrentIndex(0);
        });
    return steps;
}

const WindowCatalogue::Add salesWindows({
    {"dokFADOK", QStringLiteral("Dokument sprzedaży [Nowy]"),
     [](Context &context) -> QWidget * { return editor(context); }, kinds()},
    {"dokFAPOZ", QStringLiteral("Pozycja dokumentu"),
     [](Context &context) -> QWidget * {
         sales::dokFADOK *owner = editor(context);
         // The kind is chosen before the line dialog is requested from this editor.
         owner->cmbDok->setValue(QStringLiteral("FVAT"));
         return sales::lineDialogFor(*owner);
     }},
    {"dajFADOK", QStringLiteral("Wczytaj z dokumentu sprzedaży"),
     [](Context &context) -> QWidget * {
         auto *picker =
             static_cast<takeover::dajFADOK *>(context.keep(std::unique_ptr<QWidget>(takeover::dajFADOK::make())));
         // The picker gets its editor before a register is selected.
         picker->oknoParent = editor(context);
         picker->cmbRejestr->setListIndex(0);
         return picker;
     }},
});

} // namespace
} // namespace walk

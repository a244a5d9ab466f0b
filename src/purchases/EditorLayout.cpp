/*
 * Computes where the editor's blocks stand by starting from the default places in EditorLayout and
 * adjusting them. layoutFor sets which blocks are shown and which totals are typed, then moves
 * blocks into the room left by hidden ones. The resizing functions work on that result: they shift
 * whatever lies at or below a block's lower edge and change the window height by the same amount.
 * They change the layout passed in, so repeated calls add up.
 */
#include "purchases/EditorLayout.h"

#include <algorithm>

namespace purchases {

namespace {

// Distance from the totals labels to their fields when both are placed afresh from the grid's
// place; the default places are 225 apart instead.
constexpr int kLabelHeight = 195;

// The totals row moved to the payment row's place.
void totalsIntoPaymentRow(EditorLayout &layout)
{
    layout.totalsLabelsTop = layout.paymentLabelsTop;
    layout.totalsFieldsTop = layout.paymentFieldsTop;
}

void totalsIntoGridPlace(EditorLayout &layout)
{
    layout.totalsLabelsTop = layout.gridTop;
    layout.totalsFieldsTop = layout.gridTop + kLabelHeight;
}

void markersAt(EditorLayout &layout, int labelsTop)
{
    layout.markerLabelsTop = labelsTop;
    layout.markerListsTop = labelsTop + 210;
}

// Expects the default places, since several branches subtract from them; a second call on the same
// layout would move blocks again.
void placeBlocks(EditorLayout &layout, bool terms, bool rates, bool markers, bool vatKind)
{
    // Taken before anything moves: 2865 - 2250 = 615 twips, the height freed when the payment row
    // is hidden.
    const int paymentHeight = layout.gridTop - layout.paymentLabelsTop;
    if (terms && rates)
        return; // the default places
    if (terms && markers) {
        totalsIntoGridPlace(layout);
        // Must run before notesTop changes: 5100 + 850 puts the labels at 5950, just under the
        // notes, which then end at 3550 + 2295 = 5845. Computed from the new top, they would land
        // inside the notes.
        markersAt(layout, layout.notesTop + 850);
        layout.notesTop = 3550;
        layout.windowHeight = 7200;
    } else if (terms) {
        totalsIntoGridPlace(layout);
        layout.notesTop = 3500;
        layout.windowHeight = 6550;
    } else if (rates && markers) {
        layout.gridTop -= paymentHeight;
        layout.totalsLabelsTop -= paymentHeight;
        layout.totalsFieldsTop -= paymentHeight;
        layout.notesTop -= paymentHeight;
        markersAt(layout, layout.markerLabelsTop - paymentHeight);
        layout.windowHeight = 8150;
    } else if (rates) {
        layout.gridTop = layout.paymentLabelsTop;
        // Follows the grid's new top: 2250 + 1440 + 100 = 3790, with the fields at 3985.
        layout.totalsLabelsTop = layout.gridTop + layout.gridHeight + 100;
        layout.totalsFieldsTop = layout.totalsLabelsTop + kLabelHeight;
        layout.notesTop = 4500;
        layout.windowHeight = 7500;
    } else if (markers) {
        totalsIntoPaymentRow(layout);
        markersAt(layout, layout.markerLabelsTop - 2200);
        // Runs from the currency's left edge to the department's right edge: 5610 + 2385 - 4710 =
        // 3285.
        layout.marker1Width = layout.departmentLeft + layout.departmentWidth - layout.currencyLeft;
        layout.notesTop = layout.totalsFieldsTop + 450;
        layout.windowHeight = vatKind ? 6650 : 6600;
    } else {
        totalsIntoPaymentRow(layout);
        layout.notesTop = vatKind ? 2950 : 2750;
        layout.windowHeight = vatKind ? 6000 : 5800;
    }
}

} // namespace

EditorLayout layoutFor(const LayoutRegister &reg)
{
    EditorLayout layout;
    if (reg.rodzaj == QLatin1String("V")) {
        // With a grid of rates none of the totals is typed; without one all three are.
        layout.netTyped = layout.vatTyped = layout.grossTyped = !reg.StawkiVAT;
    } else if (reg.rodzaj == QLatin1String("R")) {
        layout.saleDate = layout.netTotal = false;
        layout.grossTyped = true;
    } else if (reg.rodzaj == QLatin1String("O")) {
        layout.netTyped = layout.vatTyped = layout.grossTyped = true;
    }
    layout.payment = reg.termin;
    layout.grid = reg.StawkiVAT;
    layout.marker1 = reg.wyroznik;
    layout.marker2 = reg.wyroznik2;
    // A second marker shown alone takes the first one's place at the left.
    if (layout.marker2 && !layout.marker1)
        layout.marker2Left = layout.marker1Left;
    placeBlocks(layout, reg.termin, reg.StawkiVAT, reg.wyroznik || reg.wyroznik2, reg.rodzaj == QLatin1String("V"));
    // Comes after placeBlocks because it depends on the final notesTop.
    layout.approvalTop = layout.notesTop + 210;
    return layout;
}

namespace {

// The block at `top` of `height` made taller, every place below it moved down as far.
// Every place at or below `edge` moved down by the twips given (up, for twips below 0), the window's
// height with them.
void shiftBelow(EditorLayout &layout, int edge, int twips)
{
    // The payment row and the grid's top are not in this list, so they never move here; a new
    // movable block has to be added to it.
    for (int *place : {&layout.totalsLabelsTop, &layout.totalsFieldsTop, &layout.notesTop, &layout.markerLabelsTop,
                       &layout.markerListsTop, &layout.approvalTop})
        if (*place >= edge)
            *place += twips;
    layout.windowHeight += twips;
}

// The block at `top` of `height` made taller, every place below it moved down as far.
void growBlock(EditorLayout &layout, int top, int &height, int twips)
{
    if (twips <= 0)
        return;
    // The edge needs the old height, so the shift comes before the growth. A default grid grown by
    // 300 has its edge at 4305: the totals labels go from 4470 to 4770 and the window from 8800 to
    // 9100.
    shiftBelow(layout, top + height, twips);
    height += twips;
}

} // namespace

// Does not check whether the grid is shown; stretch does so before calling it.
void growGrid(EditorLayout &layout, int twips)
{
    growBlock(layout, layout.gridTop, layout.gridHeight, twips);
}

void shrinkNotes(EditorLayout &layout, int twips, int least)
{
    // With notes of 2295, a least height of 2000 and 500 twips asked, only 295 are given up. Notes
    // already at or below the least height are left alone.
    const int spared = std::min(twips, layout.notesHeight - least);
    if (spared <= 0)
        return;
    // The edge is the notes' lower end, so the approval block, level with their upper part, stays
    // while the markers move up.
    shiftBelow(layout, layout.notesTop + layout.notesHeight, -spared);
    layout.notesHeight -= spared;
}

void stretch(EditorLayout &layout, int acrossTwips, int downTwips)
{
    if (layout.grid)
        growGrid(layout, downTwips);
    else
        growBlock(layout, layout.notesTop, layout.notesHeight, downTwips);
    // Height is handled first, so this return skips only the width; a window narrower or lower
    // than its opening size leaves that direction unchanged.
    if (acrossTwips <= 0)
        return;
    layout.gridWidth += acrossTwips;
    layout.notesWidth += acrossTwips;
    layout.lineLeft += acrossTwips;
    layout.panelLeft += acrossTwips;
    layout.windowWidth += acrossTwips;
}

QString captionFor(const QString &rodzaj, bool correction)
{
    // Kind "O" and unknown kinds keep this name.
    QString name = QStringLiteral("Dokument zakupu");
    if (rodzaj == QLatin1String("V"))
        name = QStringLiteral("Dokument zakupu VAT");
    else if (rodzaj == QLatin1String("R"))
        name = QStringLiteral("Rachunek");
    return name + (correction ? QStringLiteral(" [Poprawa]") : QStringLiteral(" [Nowy]"));
}

QString totalsLabel(const QString &label, const QString &currency)
{
    return label + QStringLiteral(" [") + currency + QLatin1Char(']');
}

} // namespace purchases

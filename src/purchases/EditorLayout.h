#pragma once
// How the purchase document editor lays itself out for a purchase register: which blocks it shows,
// which totals the user types, and where the movable blocks stand (twips from the window's top and
// left edge) for the register's payment terms (T), values per VAT rate (S) and accounting markers
// (M). Pure rules: the window applies what they give.
#include <QString>

namespace purchases {

// What of the register decides the layout.
struct LayoutRegister {
    QString rodzaj; // "V", "R", "O" or anything else
    bool termin = false;
    bool StawkiVAT = false;
    bool wyroznik = false;
    bool wyroznik2 = false;
};

struct EditorLayout {
    // Shown blocks.
    bool saleDate = true; // the date of sale with its label
    bool netTotal = true; // the net total and the VAT total, with their labels
    bool payment = false; // payment form, days and due date
    bool grid = false;
    bool marker1 = false;
    bool marker2 = false;
    // Totals the user types; the others are disabled.
    bool netTyped = false;
    bool vatTyped = false;
    bool grossTyped = false;

    // Places, in twips.
    int paymentLabelsTop = 2250;
    int paymentFieldsTop = 2460;
    int gridTop = 2865;
    int gridHeight = 1440;
    int totalsLabelsTop = 4470;
    int totalsFieldsTop = 4695;
    int currencyLeft = 4710;
    int currencyWidth = 825;
    int departmentLeft = 5610;
    int departmentWidth = 2385;
    int notesTop = 5100;
    int notesHeight = 2295;
    int markerLabelsTop = 7530;
    int markerListsTop = 7740;
    int marker1Left = 240;
    int marker1Width = 3570;
    int marker2Left = 4425;
    int marker2Width = 3570;
    int approvalTop = 5310; // level with the notes tab: 210 below its top
    int windowHeight = 8800;
    // Across: the grid and the notes span the fields' width; the right panel stands beyond the line.
    int gridWidth = 7755;
    int notesWidth = 7755;
    int lineLeft = 8130;
    int panelLeft = 8235;
    int windowWidth = 9990;
};

// The layout of an editor for this register.
EditorLayout layoutFor(const LayoutRegister &reg);

// The rates grid made taller by the twips given, everything below it moved down as far.
void growGrid(EditorLayout &layout, int twips);

// The notes made lower by the twips given, never below the least height given, everything below
// them moved up as far.
void shrinkNotes(EditorLayout &layout, int twips, int least);

// The layout of a window made larger than its opening size by the twips given: the rates grid takes
// the height added (the notes when there is no grid), everything below it moved down as far; the
// grid and the notes take the width added, the line and the right panel moved across as far.
void stretch(EditorLayout &layout, int acrossTwips, int downTwips);

// The editor's caption by register kind: "Dokument zakupu VAT", "Rachunek" or "Dokument zakupu",
// followed by " [Nowy]" for a new document or " [Poprawa]" for a correction.
QString captionFor(const QString &rodzaj, bool correction);

// A totals label with the register's currency: "Razem Netto [PLN]".
QString totalsLabel(const QString &label, const QString &currency);

} // namespace purchases

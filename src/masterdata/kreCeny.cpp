/*
 * Builds a wizard that changes product prices or the discount group in bulk. The option on the
 * first page decides which middle page follows the group page, and choicePage is the one place
 * that translates it. Each formula page is driven by a list of FormulaRow, which ties an option to
 * its percent box and its formula, the first row being the default. The controls themselves hold
 * the state: chosenChange reads them into a PriceChange, which summary describes and change
 * carries out. All controls must exist before the constructor connects options and loads the
 * lists.
 */
#include "masterdata/kreCeny.h"

#include "connection/Connection.h"
#include "framework/ControlHelpers.h"
#include "framework/NumberBoxes.h"
#include "masterdata/ToolCommands.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/ui/Ui.h"
#include "registers/RegisterWidgets.h"
#include "shell/ErrorReport.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace masterdata {

using registers::captioned;
using registers::named;

namespace {

// Holds Polish letters as UTF-8 bytes, so it has to be decoded with fromUtf8; a Latin-1 conversion
// would garble them.
const char kGroupTitle[] = "Wybierz grupę produktów, dla której zmienione zostaną ceny. Kliknij Dalej> aby przejść do "
                           "następnej planszy.";

constexpr double kPercentLimit = 999999;

// One formula row: the option, the caption before the box, the percent box and the caption after it,
// read as one equation. Option captions repeat from row to row, so a screen reader hears the option
// and its box as the whole equation.
controls::OrvNumber *addFormula(QWidget *panel, QGridLayout *grid, QRadioButton *option, const char *before,
                                const char *boxName, const char *after)
{
    auto *box = named<controls::OrvNumber>(boxName, panel);
    // Wide enough for any change of prices, narrow enough that no product's new price outgrows money.
    box->setMinimum(-kPercentLimit);
    box->setMaximum(kPercentLimit);
    // Taken once, before anything is added, so that all four widgets share a row. An empty
    // QGridLayout already reports one row, so the first formula lands in row 1 and the next in row
    // 2.
    const int row = grid->rowCount();
    grid->addWidget(option, row, 0);
    grid->addWidget(new QLabel(QString::fromUtf8(before), panel), row, 1);
    grid->addWidget(box, row, 2);
    grid->addWidget(new QLabel(QString::fromUtf8(after), panel), row, 3);
    // The captions carry double spaces for the look of the page, and simplified() folds them. The
    // first sales row reads "Nowa cena sprzedaży = Cena sprzedaży + wskaźnik % Ceny sprzedaży".
    const QString equation = (option->text() + QLatin1Char(' ') + QString::fromUtf8(before) +
                              QStringLiteral(" wskaźnik ") + QString::fromUtf8(after))
                                 .simplified();
    controls::describe(option, equation);
    controls::describe(box, equation);
    return box;
}

// The grid of a formula page, under its heading.
QGridLayout *formulaGrid(QWidget *panel)
{
    auto *grid = new QGridLayout;
    // The cast is unchecked, so the panel must come from headedPanel with a QVBoxLayout; another
    // layout type here would be undefined behaviour.
    static_cast<QVBoxLayout *>(panel->layout())->addLayout(grid);
    return grid;
}

} // namespace

kreCeny::kreCeny(QWidget *parent) : WizardFrame(QStringLiteral("Kreator zmiany cen produktów"), parent)
{
    setObjectName(QStringLiteral("kreCeny"));
    addPage(QStringLiteral("Start"), startPanel(),
            QStringLiteral("Ten kreator pomoże Ci zmienić ceny produktów. Kliknij Dalej> aby przejść do następnej "
                           "planszy."));
    addPage(QStringLiteral("Grupa"),
            choicePanel("pboxGrupa", QStringLiteral("Wybierz grupę produktów"), QStringLiteral("&Grupa produktów"),
                        cmbGrupa, "cmbGrupa",
                        QStringLiteral("Ceny mogą zostać zmienione dla wybranej grupy produktów lub wszystkich "
                                       "produktów.")),
            QString::fromUtf8(kGroupTitle));

    // Radio buttons exclude each other among siblings of one parent. Giving each page its own
    // panel as parent keeps the sales choice independent of the purchase choice.
    QWidget *sales = headedPanel("pboxCenysp", QStringLiteral("Zdefiniuj sposób obliczenia cen sprzedaży"));
    QGridLayout *salesGrid = formulaGrid(sales);
    opSpSprzedaz = captioned<QRadioButton>("opSpSprzedaz", QStringLiteral("Nowa cena sprzedaży ="), sales);
    txtSpSprzedaz =
        addFormula(sales, salesGrid, opSpSprzedaz, "Cena sprzedaży  +", "txtSpSprzedaz", "% Ceny sprzedaży");
    opSpZakup = captioned<QRadioButton>("opSpZakup", QStringLiteral("Nowa cena sprzedaży  ="), sales);
    txtSpZakup = addFormula(sales, salesGrid, opSpZakup, "Cena zakupu  +", "txtSpZakup", "% Ceny zakupu");
    static_cast<QVBoxLayout *>(sales->layout())->addStretch();
    addPage(
        QStringLiteral("Cenysp"), sales,
        QStringLiteral("Wybierz sposób obliczenia cen sprzedaży. Kliknij Dalej> aby przejść do następnej planszy."));

    QWidget *purchase = headedPanel("pboxCenyzak", QStringLiteral("Zdefiniuj sposób obliczenia cen zakupu"));
    QGridLayout *purchaseGrid = formulaGrid(purchase);
    opZakZakup = captioned<QRadioButton>("opZakZakup", QStringLiteral("Nowa cena zakupu ="), purchase);
    txtZakZakup = addFormula(purchase, purchaseGrid, opZakZakup, "Cena zakupu  +", "txtZakZakup", "% Ceny zakupu");
    opZakSprzedaz = captioned<QRadioButton>("opZakSprzedaz", QStringLiteral("Nowa cena zakupu ="), purchase);
    txtZakSprzedaz =
        addFormula(purchase, purchaseGrid, opZakSprzedaz, "Cena sprzedaży  —", "txtZakSprzedaz", "% Ceny sprzedaży");
    opZakSprzedaz2 = captioned<QRadioButton>("opZakSprzedaz2", QStringLiteral("Nowa cena zakupu ="), purchase);
    txtZakSprzedaz2 =
        addFormula(purchase, purchaseGrid, opZakSprzedaz2, "Cena sprzedaży  —", "txtZakSprzedaz2", "% Ceny zakupu");
    static_cast<QVBoxLayout *>(purchase->layout())->addStretch();
    addPage(QStringLiteral("Cenyzak"), purchase,
            QStringLiteral("Wybierz sposób obliczenia cen zakupu. Kliknij Dalej> aby przejść do następnej planszy."));

    addPage(QStringLiteral("Rabat"),
            choicePanel("pboxRabat", QStringLiteral("Nowa grupa rabatowa"), QStringLiteral("&Grupa rabatowa"), cmbRabat,
                        "cmbRabat",
                        QStringLiteral("Zmiana grupy rabatowej wpłynie na zmianę cen sprzedaży R1, R2 i R3. Operacja "
                                       "jest nieodwracalna.")),
            QStringLiteral("Wybierz grupę rabatową. Kliknij Dalej> aby przejść do następnej planszy."));
    finishPages(QStringLiteral("Kliknij Zamknij aby zakończyć pracę kreatora."));

    // salesRows and purchaseRows copy the control pointers as they are now, so this loop has to
    // come after both formula pages are built. The lambda keeps its own copy of the list, which
    // therefore outlives the loop.
    for (const QList<FormulaRow> &rows : {salesRows(), purchaseRows()})
        for (const FormulaRow &row : rows)
            connect(row.option, &QRadioButton::toggled, this, [this, rows](bool on) {
                // Switching options emits toggled twice, once for the button going off and once
                // for the one going on. Only the second is acted on, so the boxes are rearranged
                // once.
                if (on)
                    formulaChosen(rows);
            });
    // Until an option of its page is chosen, only the first formula of each page takes a percent.
    for (controls::OrvNumber *box : {txtSpZakup, txtZakSprzedaz, txtZakSprzedaz2})
        framework::ControlEnable(box, false);

    cmbGrupa->setSql(QStringLiteral("Select indgpr, nazwa FROM swgpr ORDER BY nazwa"));
    cmbGrupa->setSlownik(QStringLiteral("SWGPR"));
    // The null entry means no restriction: chosenChange sets productGroup only for a non-null
    // value.
    cmbGrupa->setNullEntry(QStringLiteral("... (wszystkie)"));
    cmbRabat->setSql(QStringLiteral("Select indgrb, nazwa FROM swgrb ORDER BY nazwa"));
    cmbRabat->setSlownik(QStringLiteral("SWGRB"));
    cmbRabat->setNullEntry(QStringLiteral("(brak)"));
    // A failed load is reported and the window still opens. Both boxes share one try, so a failure
    // on the group list also leaves the discount list unloaded.
    try {
        for (controls::OrvCombo *combo : {cmbGrupa, cmbRabat}) {
            combo->setDatabase(connection::BaseCurrent());
            // The query and the database must both be set before this call. The null value comes
            // after it, so each box starts on its null entry.
            combo->Refresh();
            combo->setValue(QVariant());
        }
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Load"));
    }
}

QWidget *kreCeny::startPanel()
{
    QWidget *panel = headedPanel("pboxStart", QStringLiteral("Wybierz co chcesz zrobić?"));
    opCenysp = captioned<QRadioButton>("opCenysp", QStringLiteral("Zmienić ceny sprzedaży"), panel);
    opCenyzak = captioned<QRadioButton>("opCenyzak", QStringLiteral("Zmienić ceny zakupu"), panel);
    opRabat = captioned<QRadioButton>("opRabat", QStringLiteral("Zmienić grupę rabatową"), panel);
    // One option is checked from the start because choicePage answers Rabat whenever neither of
    // the first two is checked.
    opCenysp->setChecked(true);
    auto *layout = static_cast<QVBoxLayout *>(panel->layout());
    for (QRadioButton *option : {opCenysp, opCenyzak, opRabat})
        layout->addWidget(option);
    layout->addStretch();
    return panel;
}

// Builds a page with one list box and a warning below it. The box is returned through the combo
// reference, so the member passed in is null until this call and usable after it.
QWidget *kreCeny::choicePanel(const char *name, const QString &heading, const QString &label,
                              controls::OrvCombo *&combo, const char *comboName, const QString &note)
{
    QWidget *panel = headedPanel(name, heading);
    combo = named<controls::OrvCombo>(comboName, panel);
    auto *layout = static_cast<QVBoxLayout *>(panel->layout());
    layout->addWidget(controls::labelFor(label, combo));
    layout->addWidget(combo);
    layout->addWidget(registers::note(QStringLiteral("Uwaga!"), panel));
    layout->addWidget(registers::note(note, panel));
    layout->addStretch();
    return panel;
}

// The order matters: chosenRow falls back to the first row and entered selects it when the page is
// reached going forward. A new formula belongs after it, unless it is to be the default.
QList<kreCeny::FormulaRow> kreCeny::salesRows() const
{
    return {{opSpSprzedaz, txtSpSprzedaz, PriceFormula::SalesFromSales},
            {opSpZakup, txtSpZakup, PriceFormula::SalesFromPurchase}};
}

// Same contract as salesRows. The two rows below the first differ in their formula although both
// captions start from the sales price, so each option must stay paired with its own box.
QList<kreCeny::FormulaRow> kreCeny::purchaseRows() const
{
    return {{opZakZakup, txtZakZakup, PriceFormula::PurchaseFromPurchase},
            {opZakSprzedaz, txtZakSprzedaz, PriceFormula::PurchaseBelowSales},
            {opZakSprzedaz2, txtZakSprzedaz2, PriceFormula::PurchaseFromMarkup}};
}

// The list must not be empty, since first() has no fallback. With opZakSprzedaz2 checked, the loop
// passes index 1 and returns the row at index 2; with opZakZakup checked it finds nothing and the
// first row is returned.
kreCeny::FormulaRow kreCeny::chosenRow(const QList<FormulaRow> &rows) const
{
    // The later options are asked first: the first one is the page's choice when none of them is.
    for (qsizetype i = 1; i < rows.size(); ++i)
        if (rows.at(i).option->isChecked())
            return rows.at(i);
    return rows.first();
}

// Leaves one percent box of the page open and empties the rest. If 10 stands beside the first
// formula and the second is chosen, the 10 is erased and its box disabled, so at most one percent
// remains on the page.
void kreCeny::formulaChosen(const QList<FormulaRow> &rows)
{
    const FormulaRow chosen = chosenRow(rows);
    for (const FormulaRow &row : rows) {
        if (row.percent == chosen.percent)
            continue;
        row.percent->setValue(QVariant());
        framework::ControlEnable(row.percent, false);
    }
    // Enabling comes before focusing because Qt gives no focus to a disabled widget.
    framework::ControlEnable(chosen.percent, true);
    chosen.percent->setFocus();
}

// The returned strings must equal the names given to addPage, since nextPage and previousPage hand
// them on as page names.
QString kreCeny::choicePage() const
{
    return opCenysp->isChecked()    ? QStringLiteral("Cenysp")
           : opCenyzak->isChecked() ? QStringLiteral("Cenyzak")
                                    : QStringLiteral("Rabat");
}

// With opCenyzak checked the path is Start, Grupa, Cenyzak, Sprawdz. The three middle pages share
// the last return.
QString kreCeny::nextPage(const QString &page) const
{
    if (page == QLatin1String("Start"))
        return QStringLiteral("Grupa");
    if (page == QLatin1String("Grupa"))
        return choicePage();
    return QStringLiteral("Sprawdz");
}

QString kreCeny::previousPage(const QString &page) const
{
    if (page == QLatin1String("Grupa"))
        return QStringLiteral("Start");
    // The start option is asked again instead of remembering the page, so going back from the
    // check page leads to the same middle page that nextPage chose.
    if (page == QLatin1String("Sprawdz"))
        return choicePage();
    return QStringLiteral("Grupa");
}

// Only the two formula pages can hold the user back; the group boxes may stay null, because null
// is a valid choice there.
bool kreCeny::pageDone(const QString &page)
{
    if (page != QLatin1String("Cenysp") && page != QLatin1String("Cenyzak"))
        return true;
    // Comes before the test for an empty percent, so an unreadable number stops the step without
    // the message below.
    if (!framework::numbersReadable(this))
        return false;
    const FormulaRow row = chosenRow(page == QLatin1String("Cenysp") ? salesRows() : purchaseRows());
    // Only null is refused. A percent of 0 or a negative one passes.
    if (!row.percent->Value().isNull())
        return true;
    ui::message(this, QStringLiteral("Wprowdź procentowy wskaźnik zmiany cen i spróbuj ponownie."),
                ui::Icon::Information);
    row.percent->setFocus();
    return false;
}

// Returns the control that should get the focus, or null for pages without a preferred one.
QWidget *kreCeny::entered(const QString &page, bool forward)
{
    if (page == QLatin1String("Grupa"))
        return cmbGrupa;
    if (page == QLatin1String("Rabat"))
        return cmbRabat;
    if (page != QLatin1String("Cenysp") && page != QLatin1String("Cenyzak"))
        return nullptr;
    // Coming from the group page the focus lands on the first formula, which chooses it.
    const QList<FormulaRow> rows = page == QLatin1String("Cenysp") ? salesRows() : purchaseRows();
    if (forward) {
        // Going forward resets the page to its first formula, even if another was chosen on an
        // earlier visit. Coming back from the check page skips this and keeps the choice.
        rows.first().option->setChecked(true);
        // Called directly because setChecked emits toggled only on a change; with the first option
        // already checked, the boxes would otherwise not be arranged.
        formulaChosen(rows);
    }
    return chosenRow(rows).percent;
}

// Reads the controls afresh on each call and changes nothing, so it can be called at any time
// after construction. For the discount group no percent is read.
PriceChange kreCeny::chosenChange() const
{
    PriceChange change;
    const QString page = choicePage();
    if (page == QLatin1String("Rabat")) {
        change.formula = PriceFormula::DiscountGroup;
    } else {
        const FormulaRow row = chosenRow(page == QLatin1String("Cenysp") ? salesRows() : purchaseRows());
        change.formula = row.formula;
        if (const QVariant percent = row.percent->Value(); !percent.isNull())
            change.percent = num::Currency::fromDouble(percent.toDouble());
    }
    if (const QVariant group = cmbGrupa->Value(); !group.isNull())
        change.productGroup = group.toInt();
    // Read for the price formulas as well, so discountGroup may be filled in a change whose
    // formula is not DiscountGroup; the formula field tells which kind of change it is.
    if (const QVariant group = cmbRabat->Value(); !group.isNull())
        change.discountGroup = group.toInt();
    return change;
}

QStringList kreCeny::summary() const
{
    const PriceChange change = chosenChange();
    QString percent;
    // The percent is taken as the text shown in the box, not from the converted number. It stays
    // empty for a discount group change, which has no percent.
    if (change.formula != PriceFormula::DiscountGroup)
        percent = chosenRow(choicePage() == QLatin1String("Cenysp") ? salesRows() : purchaseRows()).percent->Text();
    return priceChangeSummary(change, cmbGrupa->Text(), percent, cmbRabat->Text());
}

// False has two sources: an exception, which is reported here, and changePrices itself answering
// false, which adds no report. In both cases the open register is left as it is.
bool kreCeny::change()
{
    bool changed = false;
    try {
        changed = changePrices(connection::BaseCurrent(), chosenChange());
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":ZmienCeny"));
        return false;
    }
    // The name is the one the product register passes to its base class as its own, so the two
    // strings have to change together.
    if (changed)
        refreshOpenRegister(QStringLiteral("karSWPRO"), true);
    return changed;
}

QString kreCeny::endText() const
{
    return QStringLiteral("Operacja zmiany cen zakończyła się pomyślnie.");
}

} // namespace masterdata

/*
 * Collects the user's choices for one export format in a tabbed dialog and turns them into fields
 * of the export settings record. UstawOkno shows the tabs that belong to a format code, options()
 * copies the widgets into a plain ExpOptions, and ExpParametryZbierz writes from that copy the
 * fields of the code's group. The collecting step knows nothing of the widgets: it takes an
 * optional ExpOptions, so it works the same way when no window is loaded. The format codes are
 * grouped separately in UstawOkno and in ExpParametryZbierz, so a new code has to be considered in
 * both.
 */
#include "reports/rapExppar.h"

#include "connection/DialogParts.h"
#include "framework/ControlHelpers.h"
#include "framework/NumberBoxes.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace reports {

namespace {

// The values are tab positions: they must follow the order of the addTab calls in the constructor,
// because UstawOkno compares them with tab indexes.
enum Tab { kStrony = 0, kFormat = 1, kExcel = 2, kHtml = 3 };

bool among(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Page numbers run from 1, and the five digits allowed match the maximum of 99999. The start value
// 1 equals fromPage and toPage in ExpOptions.
controls::OrvUpDown *pageBox(const char *name, QWidget *parent)
{
    auto *box = controls::named<controls::OrvUpDown>(name, parent);
    box->setMinimum(1);
    box->setMax(99999);
    box->setMaxDigits(5);
    box->setValue(1);
    return box;
}

} // namespace

// Writes FormatType and then just the fields of the code's group; the other fields keep what the
// caller put in the record. A code outside the groups sets FormatType alone.
void ExpParametryZbierz(RepExportRec &record, int code, const std::optional<ExpOptions> &window, const QString &path)
{
    // Without a window the member defaults of ExpOptions apply, for example "," as separator and
    // tabular rows. The column width and the PDF page range test the window itself, because they
    // have rules of their own.
    const ExpOptions options = window.value_or(ExpOptions{});
    record.FormatType = code;
    if (among(code, {2, 5, 6, 7})) {
        record.CharFieldDelimiter = options.separator;
        record.CharStringDelimiter = options.delimiter;
        // Code 7 takes the separator and delimiter only; its two "as in report" flags stay as they
        // were in the record.
        if (code != 7) {
            record.DatesAsInReport = options.datesAsInReport;
            record.NumbersAsInReport = options.numbersAsInReport;
        }
    } else if (among(code, {22, 28, 30})) {
        // Three cases: no window gives 10, a positive width is cut to a whole number (12.75
        // becomes 12), and an empty box, which options() reports as 0, leaves the record's width
        // untouched.
        if (!window)
            record.ExcelConstantColumnWidth = 10;
        else if (options.width > 0)
            record.ExcelConstantColumnWidth = int(options.width);
        record.ExcelTabHasColumnHeadings = options.headings;
        // The width above is written whichever radio button is chosen; this flag tells separately
        // whether a constant width is wanted.
        record.ExcelUseConstantColumnWidth = options.constantWidth;
        record.ExcelUseTabularFormat = options.tabular;
        record.ExcelUseWorksheetFunctions = options.functions;
    } else if (among(code, {24, 25, 32})) {
        record.HTMLFileName = path;
        record.HTMLEnableSeparatedPages = options.htmlPages;
        record.HTMLHasPageNavigator = options.htmlNavigator;
    } else if (code == 31) {
        // Without a window the PDF range is 1 to 100, not the 1 to 1 of ExpOptions, and allPages
        // is true beside it. The RTF branch below takes its range from ExpOptions in both cases.
        record.PDFFirstPageNumber = window ? options.fromPage : 1;
        record.PDFLastPageNumber = window ? options.toPage : 100;
        record.PDFExportAllPages = options.allPages;
    } else if (code == 35) {
        record.RTFFirstPageNumber = options.fromPage;
        record.RTFLastPageNumber = options.toPage;
        record.RTFExportAllPages = options.allPages;
    }
}

rapExppar::rapExppar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("rapExppar"));
    setWindowTitle(QStringLiteral("Parametry"));
    connection::setFixedDialogFrame(this);
    tabParam = controls::named<QTabWidget>("tabParam", this);
    tabParam->addTab(pagesTab(), QStringLiteral("Strony"));
    tabParam->addTab(formatTab(), QStringLiteral("Format"));
    tabParam->addTab(excelTab(), QStringLiteral("Excel"));
    tabParam->addTab(htmlTab(), QStringLiteral("HTML"));
    cmdOK = controls::pushButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdAnuluj = controls::pushButton(this, QStringLiteral("cmdAnuluj"), QStringLiteral("Anuluj"));
    cmdOK->setDefault(true);
    // OK keeps the window and its values for the export; "Anuluj" and the close box reject it,
    // which makes the export dialog unload it.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // An accepted window is one whose numbers passed this check; when it fails, the dialog
        // stays open with the entries as they are.
        if (framework::numbersReadable(this))
            accept();
    });
    connect(cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdAnuluj);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tabParam, 1);
    layout->addLayout(buttons);

    // The tabs chose "Wszystkie" and "Jak w raporcie" before the connections below existed, so no
    // toggled signal has set these boxes yet. Their first state is therefore set by hand and must
    // agree with the radio buttons checked at the start.
    framework::ControlEnable(txtOdStrony, false);
    framework::ControlEnable(txtDostrony, false);
    framework::ControlEnable(txtSzerKolumn, false);
    // Listening to one button of the pair is enough: choosing "Zakres" unchecks "Wszystkie", which
    // emits toggled(false) and opens both page boxes.
    connect(obWszystkie, &QRadioButton::toggled, this, [this](bool all) {
        framework::ControlEnable(txtOdStrony, !all);
        framework::ControlEnable(txtDostrony, !all);
    });
    connect(obSzerStala, &QRadioButton::toggled, this,
            [this](bool constant) { framework::ControlEnable(txtSzerKolumn, constant); });
}

QWidget *rapExppar::pagesTab()
{
    auto *tab = new QWidget;
    fraStrony = controls::named(new QGroupBox(QStringLiteral("Zakres stron"), tab), QStringLiteral("fraStrony"));
    obWszystkie = controls::named(new QRadioButton(QStringLiteral("Wszystkie")), QStringLiteral("obWszystkie"));
    obZakres = controls::named(new QRadioButton(QStringLiteral("Zakres")), QStringLiteral("obZakres"));
    obWszystkie->setChecked(true);
    txtOdStrony = pageBox("txtOdStrony", tab);
    txtDostrony = pageBox("txtDostrony", tab);
    auto *range = new QHBoxLayout;
    range->addWidget(obZakres);
    range->addWidget(controls::labelFor(QStringLiteral("od"), txtOdStrony));
    range->addWidget(txtOdStrony);
    range->addWidget(controls::labelFor(QStringLiteral("do"), txtDostrony));
    range->addWidget(txtDostrony);
    // Laying both radio buttons out inside fraStrony makes them children of the same group box,
    // and Qt's automatic exclusion works between siblings. Moving one to another parent would let
    // both be checked.
    auto *frame = new QVBoxLayout(fraStrony);
    frame->addWidget(obWszystkie);
    frame->addLayout(range);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(fraStrony);
    layout->addStretch();
    return tab;
}

// The separator and delimiter start with the same texts as the defaults in ExpOptions, and both
// check boxes start clear as there. An untouched tab therefore exports like no window at all; a
// change to one set of defaults needs the same change in the other.
QWidget *rapExppar::formatTab()
{
    auto *tab = new QWidget;
    txtSeparator = controls::named<QLineEdit>("txtSeparator", tab);
    txtSeparator->setText(QStringLiteral(","));
    txtDelimiter = controls::named<QLineEdit>("txtDelimiter", tab);
    txtDelimiter->setText(QStringLiteral("\""));
    cbFormatLiczbe = controls::named(new QCheckBox(QStringLiteral("Formatuj liczby jak w raporcie"), tab),
                                     QStringLiteral("cbFormatLiczbe"));
    cbFormatDate = controls::named(new QCheckBox(QStringLiteral("Formatuj daty jak w raporcie"), tab),
                                   QStringLiteral("cbFormatDate"));
    auto *layout = new QFormLayout(tab);
    layout->addRow(controls::labelFor(QStringLiteral("Separator danych"), txtSeparator), txtSeparator);
    layout->addRow(controls::labelFor(QStringLiteral("Ogranicznik tekstu"), txtDelimiter), txtDelimiter);
    layout->addRow(cbFormatLiczbe);
    layout->addRow(cbFormatDate);
    return tab;
}

// The two pairs of radio buttons sit in separate group boxes, so each pair excludes only within
// itself. options() reads one button of each pair, obSzerStala and obWierszTabular; the other
// button stands for false.
QWidget *rapExppar::excelTab()
{
    auto *tab = new QWidget;
    cbNaglowki = controls::named(new QCheckBox(QStringLiteral("Nagłówki kolumn"), tab), QStringLiteral("cbNaglowki"));
    cbFunkcje =
        controls::named(new QCheckBox(QStringLiteral("Użyj funkcji arkusza dla obliczania sum częściowych"), tab),
                        QStringLiteral("cbFunkcje"));
    fraSzerKolumn =
        controls::named(new QGroupBox(QStringLiteral("Szerokośc kolumn"), tab), QStringLiteral("fraSzerKolumn"));
    obSzerRaport = controls::named(new QRadioButton(QStringLiteral("Jak w raporcie")), QStringLiteral("obSzerRaport"));
    obSzerStala = controls::named(new QRadioButton(QStringLiteral("Stała")), QStringLiteral("obSzerStala"));
    obSzerRaport->setChecked(true);
    txtSzerKolumn = controls::named<controls::OrvNumber>("txtSzerKolumn", tab);
    txtSzerKolumn->setMask(QStringLiteral("0.00"));
    // The same 10 that ExpParametryZbierz uses when there is no window.
    txtSzerKolumn->setValue(10);
    controls::describe(txtSzerKolumn, QStringLiteral("Stała szerokość kolumn"));
    auto *width = new QGridLayout(fraSzerKolumn);
    width->addWidget(obSzerRaport, 0, 0);
    width->addWidget(obSzerStala, 1, 0);
    width->addWidget(txtSzerKolumn, 1, 1);
    fraWiersz = controls::named(new QGroupBox(QStringLiteral("Format wiersza"), tab), QStringLiteral("fraWiersz"));
    obWierszRaport =
        controls::named(new QRadioButton(QStringLiteral("Jak w raporcie")), QStringLiteral("obWierszRaport"));
    obWierszTabular =
        controls::named(new QRadioButton(QStringLiteral("Tabularyczny (wszystkie kolumny w jednym wierszu)")),
                        QStringLiteral("obWierszTabular"));
    obWierszTabular->setChecked(true);
    auto *rows = new QVBoxLayout(fraWiersz);
    rows->addWidget(obWierszRaport);
    rows->addWidget(obWierszTabular);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(cbNaglowki);
    layout->addWidget(cbFunkcje);
    layout->addWidget(fraSzerKolumn);
    layout->addWidget(fraWiersz);
    return tab;
}

// Both boxes start clear, which matches htmlPages and htmlNavigator being false in ExpOptions.
QWidget *rapExppar::htmlTab()
{
    auto *tab = new QWidget;
    cbHLMLStrony =
        controls::named(new QCheckBox(QStringLiteral("Podziel tekst na strony"), tab), QStringLiteral("cbHLMLStrony"));
    cbHTMLNawigator = controls::named(new QCheckBox(QStringLiteral("Na końcu strony dodaj nawigator stron"), tab),
                                      QStringLiteral("cbHTMLNawigator"));
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(cbHLMLStrony);
    layout->addWidget(cbHTMLNawigator);
    layout->addStretch();
    return tab;
}

// A code without a group leaves the list empty: every tab is then hidden and the current index is
// not touched. The order within a list matters, since its first entry is the tab selected.
void rapExppar::UstawOkno(qint16 par_index)
{
    std::vector<int> shown;
    if (among(par_index, {2, 5, 6, 7, 9}))
        shown = {kFormat};
    else if (among(par_index, {22, 28, 30}))
        shown = {kExcel};
    else if (among(par_index, {31, 35}))
        shown = {kStrony};
    else if (among(par_index, {24, 25, 32}))
        shown = {kStrony, kHtml};
    // Runs over all tabs, not only those wanted, so that tabs left visible by an earlier format
    // disappear. For code 24 the tabs 0 and 3 stay visible, 1 and 2 are hidden, and tab 0 is
    // selected.
    for (int tab = 0; tab < tabParam->count(); ++tab)
        tabParam->setTabVisible(tab, std::find(shown.begin(), shown.end(), tab) != shown.end());
    if (!shown.empty())
        tabParam->setCurrentIndex(shown.front());
}

// Reads all the widgets, those on hidden tabs and in disabled boxes included. Which values count
// is decided later by the format code in ExpParametryZbierz.
ExpOptions rapExppar::options() const
{
    ExpOptions options;
    options.allPages = obWszystkie->isChecked();
    options.fromPage = txtOdStrony->Value();
    options.toPage = txtDostrony->Value();
    options.separator = txtSeparator->text();
    options.delimiter = txtDelimiter->text();
    options.numbersAsInReport = cbFormatLiczbe->isChecked();
    options.datesAsInReport = cbFormatDate->isChecked();
    options.headings = cbNaglowki->isChecked();
    options.functions = cbFunkcje->isChecked();
    options.constantWidth = obSzerStala->isChecked();
    const QVariant width = txtSzerKolumn->Value();
    // An emptied box gives a null value; 0 passes that on as "no width", which the collecting step
    // skips.
    options.width = width.isNull() ? 0 : width.toDouble();
    options.tabular = obWierszTabular->isChecked();
    options.htmlPages = cbHLMLStrony->isChecked();
    options.htmlNavigator = cbHTMLNawigator->isChecked();
    return options;
}

} // namespace reports

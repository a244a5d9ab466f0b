/*
 * Lets the user enter or change one line of a sales document in a modeless dialog. A product
 * record fills the boxes, each edit of quantity, rate or price recalculates the values, and adding
 * the line checks the boxes and hands the result to the document editor. The register's rules
 * decide whether the net or the gross price leads, and the other is derived. m_quiet and
 * setBlockClick keep values written by code from setting off further calculations. m_shown
 * remembers a line opened for change: while it is set the line is replaced, otherwise a new one is
 * appended.
 */
#include "sales/dokFAPOZ.h"

#include "connection/DialogParts.h"
#include "framework/ControlHelpers.h"
#include "framework/NumberBoxes.h"
#include "framework/PickerWindowBase.h"
#include "masterdata/Install.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/NumberFormat.h"
#include "platform/controls/TextFit.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "registers/DocumentKinds.h"
#include "connection/Connection.h"
#include "sales/KeyPreview.h"
#include "sales/Lookups.h"
#include "sales/SalesLayout.h"
#include "sales/Totals.h"
#include "sales/dokFADOK.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/SkipFailure.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace sales {

namespace {

const QString kCaption = QStringLiteral("Pozycja dokumentu");
// Two limits work at different moments: the box cuts the text at 1024 characters while it is
// edited, and checkLine refuses a name above 255 when the line is added, so the user can shorten
// it himself.
constexpr int kLongestName = 255;
constexpr int kNameLimit = 1024;

controls::OrvNumber *numberBox(const char *name, QWidget *parent, const QString &mask)
{
    auto *box = controls::named<controls::OrvNumber>(name, parent);
    box->setMask(mask);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// The box has room for the largest amount a line is expected to show.
void roomFor(controls::OrvNumber *box, const QString &largest)
{
    // The sample is there just for measuring. build() calls this before it connects any signal, so
    // neither the sample nor the clearing starts a calculation.
    box->setText(largest);
    controls::widenToText(box);
    box->clear();
}

// The box has no rows yet when this returns. load() gives it the current database and refreshes
// it; a box with an empty query, such as cmbPoziom, gets its entries by AddEntry instead.
controls::OrvCombo *listBox(const char *name, QWidget *parent, const QString &sql, const QString &slownik,
                            const QString &nullEntry = {})
{
    auto *box = controls::named<controls::OrvCombo>(name, parent);
    box->setSql(sql);
    box->setSlownik(slownik);
    if (!nullEntry.isEmpty())
        box->setNullEntry(nullEntry);
    return box;
}

// A label above its field in the grid layout.
void place(QGridLayout *grid, int row, int col, QLabel *label, QWidget *field, int span = 1)
{
    // One call takes two grid rows, the label in row and the field in row + 1, so rows 0, 4 and 6
    // in build() leave 1, 5 and 7 to the fields.
    if (label)
        grid->addWidget(label, row, col, 1, span);
    grid->addWidget(field, row + 1, col, 1, span);
}

QLabel *labelAbove(const QString &text, QWidget *field)
{
    // The first three characters of the field's name are replaced by "lab": txtIlosc gives
    // labIlosc. The field must therefore have its object name before its label is made.
    return controls::named(controls::labelFor(text, field), QStringLiteral("lab") + field->objectName().mid(3));
}

void say(QWidget *parent, const QString &text, ui::Icon icon, QWidget *focus = nullptr)
{
    ui::message(parent, text, icon);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

} // namespace

// Reads a box back as an amount that can be empty, overflowed or exact. The shown text is tried
// before the numeric value, so an amount that parses as currency does not pass through a double
// and pick up binary rounding.
Amount boxAmount(const controls::OrvNumber &box)
{
    const QString text = box.text().trimmed();
    // This test has to come first: a '#' in the text marks an amount too large to show, and no
    // number should be taken from such a box.
    if (text.contains(QLatin1Char('#')))
        return Amount::overflow();
    const QVariant value = box.Value();
    if (value.isNull())
        return {};
    if (const std::optional<num::Currency> exact = num::Currency::parse(text))
        return *exact;
    // A value the box shows in another form (a large quantity in powers of ten).
    try {
        // Too large a double becomes an overflowed amount here, so the exception does not escape
        // into the signal handlers that call this function.
        return num::Currency::fromDouble(value.toDouble());
    } catch (const std::overflow_error &) {
        return Amount::overflow();
    }
}

// The counterpart of boxAmount. An empty amount is written as a null value and not as zero, so "no
// price given" stays different from "price 0" when the box is read again.
void showAmount(controls::OrvNumber &box, const Amount &amount)
{
    if (amount.overflowed())
        box.showOverflow();
    else if (amount.empty())
        box.setValue(QVariant());
    else
        box.setValue(QVariant::fromValue(amount.value()));
}

dokFAPOZ::dokFAPOZ(dokFADOK *editor) : QDialog(editor), DokParent(editor)
{
    setObjectName(QStringLiteral("dokFAPOZ"));
    setWindowTitle(kCaption);
    // The dialog deletes itself after closing, so a plain pointer kept to it elsewhere dangles
    // from then on.
    setAttribute(Qt::WA_DeleteOnClose);
    connection::setFixedDialogFrame(this);
    setModal(false);
    // build() has to come before load(), which locks, fills and shows or hides the widgets made
    // there.
    build();
    load();
}

dokFAPOZ::~dokFAPOZ() = default;

void dokFAPOZ::build()
{
    txtPozycja = controls::named<QLineEdit>("txtPozycja", this);
    txtSymbol = controls::named<QLineEdit>("txtSymbol", this);
    txtSymbol->setMaxLength(24);
    cmbIndwks = listBox("cmbIndwks", this,
                        QStringLiteral("SELECT indwks, nazwa & ' (' & indwks & ')' FROM swwks WHERE Indprg = 'VJ' "
                                       "ORDER BY indwks"),
                        QStringLiteral("SWWKS"), QStringLiteral("(brak)"));
    txtNazPro = controls::named<QPlainTextEdit>("txtNazPro", this);
    txtNazPro->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNazPro->setFixedHeight(controls::twipsToPixels(600));
    // QPlainTextEdit has no length limit of its own, so the text is cut after the change. The
    // blocker keeps setPlainText from calling this handler again, and the cursor is moved because
    // setPlainText puts it at the start. The cut is made at the end: with 1030 characters the last
    // 6 are lost, even if the new text was pasted in the middle.
    connect(txtNazPro, &QPlainTextEdit::textChanged, this, [this] {
        if (txtNazPro->toPlainText().size() > kNameLimit) {
            const QSignalBlocker quiet(txtNazPro);
            txtNazPro->setPlainText(txtNazPro->toPlainText().left(kNameLimit));
            txtNazPro->moveCursor(QTextCursor::End);
        }
    });
    cmdWpiszPro = controls::named<QToolButton>("cmdWpiszPro", this);
    cmdWpiszPro->setText(QStringLiteral("..."));
    controls::describe(cmdWpiszPro, QStringLiteral("Wpisz produkt ze słownika"));
    txtIlosc = numberBox("txtIlosc", this, QStringLiteral("General Number"));
    cmbIndjed = listBox("cmbIndjed", this, QStringLiteral("SELECT indjed, indjed FROM swjed ORDER BY indjed"),
                        QStringLiteral("SWJED"));
    txtCenanet = numberBox("txtCenanet", this, kLinePriceMask);
    txtCenabr = numberBox("txtCenabr", this, kLinePriceMask);
    // The key is the percentage and the shown text is the code, so Value() serves the calculation
    // and Text() is what the line stores. Codes with an equal percentage differ in their text
    // alone, which is why a rate is selected with setText and not setValue.
    cmbindvat =
        listBox("cmbindvat", this, QStringLiteral("SELECT wartosc, indvat FROM swvat ORDER BY wartosc DESC, indvat"),
                QStringLiteral("SWVAT"));
    txtCenawal = numberBox("txtCenawal", this, kLinePriceMask);
    controls::describe(txtCenawal, QStringLiteral("Cena w walucie dokumentu"));
    // The empty entry stands for a price that matches none of the product's price levels;
    // UstawPoziom selects it in that case.
    cmbPoziom = listBox("cmbPoziom", this, QString(), QString(), QStringLiteral("(brak)"));
    txtWartNetto = numberBox("txtWartNetto", this, kLineValueMask);
    txtWartVAT = numberBox("txtWartVAT", this, kLineValueMask);
    txtWartBrutto = numberBox("txtWartBrutto", this, kLineValueMask);
    cmbIndksp = listBox("cmbIndksp", this, QStringLiteral("SELECT indksp, indksp FROM swksp ORDER BY indksp"),
                        QStringLiteral("SWKSP"), QStringLiteral("(brak)"));
    txtSymksp = controls::named<controls::OrvClick>("txtSymksp", this);
    txtSymksp->button()->setText(QStringLiteral("Wpisz ze słownika..."));
    // Room for a whole symbol beside the long button.
    txtSymksp->editor()->setMinimumWidth(controls::twipsToPixels(1500));
    txtWartNettoWal = numberBox("txtWartNettoWal", this, kLineValueMask);
    txtWartVATWal = numberBox("txtWartVATWal", this, kLineValueMask);
    txtWartBruttoWal = numberBox("txtWartBruttoWal", this, kLineValueMask);
    // These boxes are never shown. They carry the currency values from ObliczWartosc or showLine
    // to lineOfBoxes, so they must stay even though the user does not see them.
    for (controls::OrvNumber *hidden : {txtWartNettoWal, txtWartVATWal, txtWartBruttoWal})
        hidden->hide();
    for (controls::OrvNumber *price : {txtCenanet, txtCenabr, txtCenawal})
        roomFor(price, QStringLiteral("-99 999 999,9999"));
    for (controls::OrvNumber *value : {txtWartNetto, txtWartVAT, txtWartBrutto})
        roomFor(value, QStringLiteral("-999 999 999,99"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));
    cmdNowa = controls::pushButton(this, QStringLiteral("cmdNowa"), QStringLiteral("&Nowa"));
    cmdDodaj = controls::pushButton(this, QStringLiteral("cmdDodaj"), QStringLiteral("&Dodaj"));
    // WpiszSWPRO enables the button once a product has been filled in, and clearLine disables it
    // again. The Enter shortcuts in eventFilter look at this same state.
    cmdDodaj->setEnabled(false);

    auto *fields = new QGridLayout;
    place(fields, 0, 0, labelAbove(QStringLiteral("L.p."), txtPozycja), txtPozycja);
    place(fields, 0, 1, labelAbove(QStringLiteral("&Symbol produktu"), txtSymbol), txtSymbol, 2);
    place(fields, 0, 3, labelAbove(QStringLiteral("&Wyróżnik księgowy"), cmbIndwks), cmbIndwks, 2);
    auto *name = new QHBoxLayout;
    name->addWidget(txtNazPro);
    name->addWidget(cmdWpiszPro, 0, Qt::AlignTop);
    fields->addWidget(labelAbove(QStringLiteral("Nazwa &produktu (towaru, usługi)"), txtNazPro), 2, 0, 1, 5);
    fields->addLayout(name, 3, 0, 1, 5);
    place(fields, 4, 0, labelAbove(QStringLiteral("&Ilość"), txtIlosc), txtIlosc);
    place(fields, 4, 1, labelAbove(QStringLiteral("&J.m."), cmbIndjed), cmbIndjed);
    labCena = labelAbove(QStringLiteral("&Cena sp.netto"), txtCenanet);
    // Both prices share one grid cell, and UstawPodstawe shows the one that leads under the
    // register's rules.
    auto *prices = new QHBoxLayout;
    prices->setContentsMargins(0, 0, 0, 0);
    prices->addWidget(txtCenanet);
    prices->addWidget(txtCenabr);
    fields->addWidget(labCena, 4, 2);
    fields->addLayout(prices, 5, 2);
    labStawka = labelAbove(QStringLiteral("St.&VAT"), cmbindvat);
    // The VAT rate and the currency price share one cell too; load() shows one of them according
    // to the document kind.
    auto *rateOrPrice = new QHBoxLayout;
    rateOrPrice->setContentsMargins(0, 0, 0, 0);
    rateOrPrice->addWidget(cmbindvat);
    rateOrPrice->addWidget(txtCenawal);
    fields->addWidget(labStawka, 4, 3);
    fields->addLayout(rateOrPrice, 5, 3);
    place(fields, 4, 4, labelAbove(QStringLiteral("P&oziom cen"), cmbPoziom), cmbPoziom);
    place(fields, 6, 0, labelAbove(QStringLiteral("Wartość Netto"), txtWartNetto), txtWartNetto);
    place(fields, 6, 1, labelAbove(QStringLiteral("Kwota VAT"), txtWartVAT), txtWartVAT);
    place(fields, 6, 2, labelAbove(QStringLiteral("Wartość Brutto"), txtWartBrutto), txtWartBrutto);
    place(fields, 6, 3, labelAbove(QStringLiteral("&Klasyfikacja"), cmbIndksp), cmbIndksp);
    place(fields, 6, 4, labelAbove(QStringLiteral("Nr &statystyczny"), txtSymksp), txtSymksp);
    auto *hiddenValues = new QHBoxLayout;
    for (controls::OrvNumber *hidden : {txtWartNettoWal, txtWartVATWal, txtWartBruttoWal})
        hiddenValues->addWidget(hidden);
    fields->addLayout(hiddenValues, 8, 0, 1, 3);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdZamknij);
    buttons->addWidget(cmdNowa);
    buttons->addSpacing(controls::twipsToPixels(400));
    buttons->addWidget(cmdDodaj);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    resize(controls::twipsToPixels(8595), controls::twipsToPixels(3105));

    connect(cmdZamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdNowa, &QPushButton::clicked, this, &dokFAPOZ::cmdNowa_Click);
    connect(cmdDodaj, &QPushButton::clicked, this, &dokFAPOZ::WpiszPozycje);
    connect(cmdWpiszPro, &QToolButton::clicked, this, &dokFAPOZ::cmdWpiszPro_Click);
    connect(txtSymksp, &controls::OrvClick::ButtonClick, this, &dokFAPOZ::txtSymksp_ButtonClick);
    // Quantity and rate recalculate the values and stop there. A change of the leading price goes
    // through its own handler, which also updates the currency price and the price level.
    connect(txtIlosc, &controls::OrvNumber::ValueChanged, this, &dokFAPOZ::ObliczWartosc);
    connect(cmbindvat, &controls::OrvCombo::ValueChanged, this, &dokFAPOZ::ObliczWartosc);
    connect(cmbPoziom, &controls::OrvCombo::ValueChanged, this, &dokFAPOZ::cmbPoziom_ValueChanged);
    connect(txtCenanet, &controls::OrvNumber::ValueChanged, this, &dokFAPOZ::txtCenanet_ValueChanged);
    connect(txtCenabr, &controls::OrvNumber::ValueChanged, this, &dokFAPOZ::txtCenabr_ValueChanged);
    connect(txtCenawal, &controls::OrvNumber::ValueChanged, this, &dokFAPOZ::txtCenawal_ValueChanged);
    // The filter on these two lists catches the Insert key, which opens their dictionaries.
    cmbIndwks->installEventFilter(this);
    cmbIndksp->installEventFilter(this);

    watchKeys(this);
}

void dokFAPOZ::load()
{
    // The line number and the three values are results, not input. The name starts locked as well
    // and is opened later if the product allows its name to be edited.
    for (QWidget *locked :
         std::initializer_list<QWidget *>{txtPozycja, txtWartNetto, txtWartVAT, txtWartBrutto, txtNazPro})
        framework::ControlEnable(locked, false);
    // Filling the list must not count as the user choosing a level, since that would write a price
    // into the boxes.
    cmbPoziom->setBlockClick(true);
    cmbPoziom->AddEntry(0, QStringLiteral("Bazowy"));
    cmbPoziom->AddEntry(1, QStringLiteral("Rabat poz.1"));
    cmbPoziom->AddEntry(2, QStringLiteral("Rabat poz.2"));
    cmbPoziom->AddEntry(3, QStringLiteral("Rabat poz.3"));
    cmbPoziom->setValue(QVariant());
    cmbPoziom->setBlockClick(false);
    try {
        for (controls::OrvCombo *box : {cmbindvat, cmbIndjed, cmbIndksp, cmbIndwks}) {
            // The database has to be set before Refresh runs the query. The signals are blocked
            // because a changed rate would otherwise start ObliczWartosc on a half-prepared
            // dialog. If one list fails, those after it are not read; the error is reported and
            // the rest of the set-up goes on.
            box->setDatabase(connection::BaseCurrent());
            const QSignalBlocker quiet(box);
            box->Refresh();
        }
        cmbIndwks->setValue(QVariant());
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Load"));
    }
    // For these kinds the price is entered in the document's currency and the rate is fixed at
    // zero, so the rate list gives its place to the currency price.
    if (isEuroKind(kind())) {
        txtCenawal->show();
        cmbindvat->hide();
        labStawka->setText(QStringLiteral("Cena ") + parWaluta);
        labStawka->setBuddy(txtCenawal);
        selectZeroRate();
        const QVariant zero = cmbindvat->Value();
        // Code and value are both tested, because the dictionary may lack the code "0" or give it
        // another percentage. The null test is needed on its own: a null value converts to 0 and
        // would pass the last comparison. The message is a warning and the dialog stays open.
        if (cmbindvat->Text() != QLatin1String("0") || zero.isNull() || zero.toDouble() != 0)
            ui::message(this,
                        QStringLiteral("Dla wprowadzania pozycji dokumentów FWDT i KFWDT konieczne jest zdefiniowanie "
                                       "zerowej stawki podatku VAT o symbolo '0' i wartości 0 (zero). Popraw dane w "
                                       "słowniku stawek podatku VAT i spróbuj ponownie."),
                        ui::Icon::Exclamation);
    } else {
        txtCenawal->hide();
        cmbindvat->show();
        // A zero rate of exchange switches the currency side off: exchangeRate() is then empty and
        // the price handlers leave txtCenawal alone.
        parKurs = 0;
    }
    UstawPodstawe();
}

// Changes the label and the visible price box. The hidden box stays in use: ObliczWartosc writes
// the derived price into it and lineOfBoxes reads it. The buddy moves too, so that the label's Alt
// key reaches the visible box.
void dokFAPOZ::UstawPodstawe()
{
    const bool gross = rules().grossBasis;
    labCena->setText(gross ? QStringLiteral("&Cena sp.brutto") : QStringLiteral("&Cena sp.netto"));
    labCena->setBuddy(gross ? txtCenabr : txtCenanet);
    txtCenanet->setVisible(!gross);
    txtCenabr->setVisible(gross);
}

QString dokFAPOZ::kind() const
{
    return DokParent ? textOf(DokParent->cmbDok->Value()) : QString();
}

// Read from the program's state at each call and not kept in the dialog, so there is no copy that
// could grow old.
VatRules dokFAPOZ::rules() const
{
    const shell::SalesRegister &reg = shell::PrgStan().SpRejestr;
    return {grossBasis(reg.PodstawaVAT), vatPerLine(reg.SposobVAT)};
}

// A rate that cannot be converted counts as no rate, so the calculation goes on with an empty
// amount and no exception leaves the handler.
Amount dokFAPOZ::rate() const
{
    try {
        return Amount::of(percentOf(cmbindvat->Value()));
    } catch (...) {
        return {};
    }
}

// Empty unless the rate is above zero, the same condition under which the price handlers fill the
// currency price.
Amount dokFAPOZ::exchangeRate() const
{
    return parKurs > 0 ? Amount(num::Currency::fromFloat(parKurs)) : Amount();
}

// The price the user types and from which the other one is derived. Code that sets a price should
// write here, since the handler of the derived box returns at once.
controls::OrvNumber *dokFAPOZ::basisPrice() const
{
    return rules().grossBasis ? txtCenabr : txtCenanet;
}

void dokFAPOZ::selectZeroRate()
{
    cmbindvat->setText(QStringLiteral("0"));
}

void dokFAPOZ::cmdNowa_Click()
{
    clearLine();
    // The rate list is hidden for these kinds, so after clearing the user could not pick the zero
    // rate himself.
    if (isEuroKind(kind()))
        selectZeroRate();
    if (!txtCenawal->isHidden())
        labStawka->setText(QStringLiteral("Cena ") + parWaluta);
}

void dokFAPOZ::clearLine()
{
    // Without this the next line added would overwrite the one shown before instead of being
    // appended.
    m_shown.reset();
    {
        // Clearing the boxes one by one would otherwise run the price handlers on a mixture of old
        // and empty values. The scoped value puts the earlier state back even if clearing throws.
        const QScopedValueRollback<bool> quiet(m_quiet, true);
        framework::FormClear(this);
        txtSymksp->setValue(QVariant());
    }
    framework::ControlEnable(txtNazPro, false);
    cmdDodaj->setEnabled(false);
}

void dokFAPOZ::ObliczWartosc()
{
    if (m_quiet)
        return;
    // The sales:: qualifier is needed: inside the class the bare name means this method, which
    // hides the free function.
    const LineValues values = sales::ObliczWartosc(
        {boxAmount(*txtIlosc), boxAmount(*txtCenanet), boxAmount(*txtCenabr), boxAmount(*txtCenawal), rate()}, rules());
    showAmount(*txtWartNetto, values.netValue);
    showAmount(*txtWartVAT, values.vat);
    showAmount(*txtWartBrutto, values.grossValue);
    // The derived price's own reaction acts only on its own basis, so nothing further follows.
    showAmount(rules().grossBasis ? *txtCenanet : *txtCenabr, values.derivedPrice);
    showAmount(*txtWartNettoWal, values.netCurrency);
    showAmount(*txtWartVATWal, values.vatCurrency);
    showAmount(*txtWartBruttoWal, values.grossCurrency);
}

// Loads the product's list prices by its number, for a line shown from the document, where no
// product record is at hand. WpiszSWPRO fills m_prices from the record itself.
void dokFAPOZ::OdczytCen(qint32 parIndpro)
{
    m_prices = sales::OdczytCen(parIndpro);
}

// The reverse of CenaPoziomu: it looks for the level whose list price fits the price in the boxes.
// The block matters, because a level selected here would otherwise write its own price over the
// one just typed.
void dokFAPOZ::UstawPoziom()
{
    const std::optional<int> level =
        sales::UstawPoziom(boxAmount(*basisPrice()), boxAmount(*txtCenanet), m_prices, rules().grossBasis);
    cmbPoziom->setBlockClick(true);
    cmbPoziom->setValue(level ? QVariant(*level) : QVariant());
    cmbPoziom->setBlockClick(false);
}

// Puts the price of a level into the leading box. A null level is taken as 0, so choosing the
// empty entry gives the base price.
void dokFAPOZ::CenaPoziomu(const QVariant &level)
{
    const Amount price = sales::CenaPoziomu(level.isNull() ? 0 : level.toInt(), m_prices, rules().grossBasis, rate());
    // A level price outside the range empties both price boxes, so no price left from an earlier
    // choice can stay beside the new level.
    if (price.overflowed()) {
        cmbPoziom->setBlockClick(true);
        cmbPoziom->setValue(0);
        cmbPoziom->setBlockClick(false);
        txtCenanet->setValue(QVariant());
        txtCenabr->setValue(QVariant());
        return;
    }
    // Written without a block on purpose: the price box's own handler then recalculates the values
    // and the currency price.
    showAmount(*basisPrice(), price);
}

void dokFAPOZ::cmbPoziom_ValueChanged()
{
    if (!m_quiet)
        CenaPoziomu(cmbPoziom->Value());
}

void dokFAPOZ::txtCenanet_ValueChanged()
{
    // Under the gross basis this box is filled by ObliczWartosc, and reacting to that would start
    // the calculation again from a derived number.
    if (m_quiet || rules().grossBasis)
        return;
    if (parKurs > 0) {
        // If txtCenawal reacted here, it would work the leading price out again from the converted
        // one and could change what the user has just typed.
        txtCenawal->setBlockClick(true);
        showAmount(*txtCenawal, currencyPriceFromNet(boxAmount(*txtCenanet), exchangeRate()));
        txtCenawal->setBlockClick(false);
    }
    ObliczWartosc();
    UstawPoziom();
}

void dokFAPOZ::txtCenabr_ValueChanged()
{
    if (m_quiet || !rules().grossBasis)
        return;
    // The currency price comes before ObliczWartosc, which reads it from the box for the currency
    // values.
    if (parKurs > 0) {
        txtCenawal->setBlockClick(true);
        showAmount(*txtCenawal, currencyPriceFromGross(boxAmount(*txtCenabr), exchangeRate()));
        txtCenawal->setBlockClick(false);
    }
    // The order matters: UstawPoziom also reads the net price, which under the gross basis is the
    // derived one and is fresh only after ObliczWartosc.
    ObliczWartosc();
    UstawPoziom();
}

// Here the currency price leads and the basis price follows from it at the document's rate of
// exchange. WpiszPozycje also calls this directly, after rounding the currency price.
void dokFAPOZ::txtCenawal_ValueChanged()
{
    if (m_quiet)
        return;
    controls::OrvNumber *price = basisPrice();
    price->setBlockClick(true);
    showAmount(*price, priceFromCurrency(boxAmount(*txtCenawal), exchangeRate()));
    price->setBlockClick(false);
    ObliczWartosc();
    UstawPoziom();
}

void dokFAPOZ::cmdWpiszPro_Click()
{
    ui::HourglassGuard hourglass;
    // The cast gives null if no window was made or it is not a picker, hence the test before its
    // use.
    framework::PickerWindowBase *picker = framework::PickerWindowBase::open(QStringLiteral("dajSWPRO"), this, [] {
        return qobject_cast<framework::PickerWindowBase *>(masterdata::makeWindow(QStringLiteral("dajSWPRO")));
    });
    if (picker)
        picker->KarSetRow(pozIndpro);
}

// Fills the line from a product record. m_quiet is left alone here, because the handlers have to
// work out the values from the new rate and price. The button is enabled as the last step, so a
// record with an unreadable field does not enable it; fields filled before the failure keep their
// new contents.
void dokFAPOZ::WpiszSWPRO(db::Recordset &rst)
{
    try {
        pozIndpro = rst.field(QStringLiteral("Indpro")).value().toInt();
        txtSymbol->setText(textOf(rst.field(QStringLiteral("Symbol")).value()));
        txtNazPro->setPlainText(textOf(rst.field(QStringLiteral("Nazwa")).value()));
        showUnit(textOf(rst.field(QStringLiteral("Indjed")).value()));
        // The rate before the level, so that a level's gross price is made with the product's rate.
        if (isEuroKind(kind()))
            selectZeroRate();
        else
            cmbindvat->setText(textOf(rst.field(QStringLiteral("Indvat")).value()));
        // The values go in by position: net and gross base price, then the three discount prices.
        // The order must stay that of the type's members.
        m_prices = {priceOf(rst.field(QStringLiteral("Cenanet")).value()),
                    priceOf(rst.field(QStringLiteral("Cenabr")).value()),
                    priceOf(rst.field(QStringLiteral("Cenanet1")).value()),
                    priceOf(rst.field(QStringLiteral("Cenanet2")).value()),
                    priceOf(rst.field(QStringLiteral("Cenanet3")).value())};
        // The level's price is put in even when the box already showed that level.
        cmbPoziom->setBlockClick(true);
        cmbPoziom->setValue(int(parPozCen));
        cmbPoziom->setBlockClick(false);
        CenaPoziomu(int(parPozCen));
        cmbIndksp->setValue(rst.field(QStringLiteral("Indksp")).value());
        txtSymksp->setText(textOf(rst.field(QStringLiteral("Symksp")).value()));
        const QString mark = WyroznikProduktu(pozIndpro);
        // An empty mark has to become null, the value of the "(brak)" entry, as an empty string
        // would be looked up as a key.
        cmbIndwks->setValue(mark.isEmpty() ? QVariant() : QVariant(mark));
        txtIlosc->setFocus(Qt::OtherFocusReason);
        bool unitEditable = false;
        // One call answers two questions: the result tells whether the name may be edited, and the
        // second argument receives the same for the unit.
        const bool nameEditable = registers::ProduktEdycja(pozIndpro, unitEditable);
        framework::ControlEnable(txtNazPro, nameEditable);
        framework::ControlEnable(cmbIndjed, unitEditable);
        cmdDodaj->setEnabled(true);
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":WpiszSWPRO"));
    }
}

void dokFAPOZ::txtSymksp_ButtonClick()
{
    ui::HourglassGuard hourglass;
    framework::PickerWindowBase *picker = framework::PickerWindowBase::open(QStringLiteral("dajSWKLA"), this, [this] {
        auto *made = qobject_cast<framework::PickerWindowBase *>(masterdata::makeWindow(QStringLiteral("dajSWKLA")));
        // The classification is handed over here, before open() receives the new window, and once
        // more below on whatever window open() returns.
        if (made)
            made->StartIndksp(cmbIndksp->Value());
        return made;
    });
    if (picker)
        picker->StartIndksp(cmbIndksp->Value());
}

void dokFAPOZ::WpiszSWKLA(db::Recordset &rst)
{
    ui::HourglassGuard hourglass;
    // The two fields are guarded separately, so that a failure in the classification does not keep
    // the number from being filled in.
    shell::skipFailure([&] { cmbIndksp->setValue(rst.field(QStringLiteral("Indksp")).value()); });
    shell::skipFailure([&] { txtSymksp->setText(textOf(rst.field(QStringLiteral("Symksp")).value())); });
}

// Stops at the first fault, tells the user and returns false without changing the line. FVAT and
// KFVAT have stricter rules: they alone need both prices and, for some rates, a classification.
// For other kinds a line without a price passes.
bool dokFAPOZ::checkLine()
{
    if (!framework::numbersReadable(this))
        return false;
    const QString name = txtNazPro->toPlainText();
    const QString documentKind = kind();
    const bool vatKind = documentKind == QLatin1String("FVAT") || documentKind == QLatin1String("KFVAT");
    if (name.size() > kLongestName) {
        say(this,
            QStringLiteral("Nazwa towaru nie może być większa niż 255 znaków. Zmniejsz długość nazwy o %1 i spróbuj "
                           "ponownie.")
                .arg(name.size() - kLongestName),
            ui::Icon::Exclamation);
        return false;
    }
    // The same mark that boxAmount reads as overflow; such a line has no value that could be
    // stored.
    for (const controls::OrvNumber *value : {txtWartNetto, txtWartVAT, txtWartBrutto})
        if (value->text().contains(QLatin1Char('#'))) {
            say(this, kLineTooLarge, ui::Icon::Exclamation);
            return false;
        }
    // Zero means that no product is chosen; WpiszPozycje sets it after each line it adds.
    if (pozIndpro <= 0) {
        say(this, QStringLiteral("Wprowadź produkt ze słownika produktów i spróbuj ponownie."), ui::Icon::Information);
        return false;
    }
    if (txtIlosc->Value().isNull()) {
        say(this, QStringLiteral("Wprowadź ilość produktu i spróbuj ponownie."), ui::Icon::Information, txtIlosc);
        return false;
    }
    // A quantity of 0 passes, since just a missing or a negative one is refused.
    if (txtIlosc->Value().toDouble() < 0) {
        say(this, QStringLiteral("Wartość pola Ilość nie może być liczbą ujemną. Popraw wartość i spróbuj ponownie."),
            ui::Icon::Information, txtIlosc);
        return false;
    }
    if (vatKind && (txtCenanet->Value().isNull() || txtCenabr->Value().isNull())) {
        say(this, QStringLiteral("Wprowadź cenę produktu i spróbuj ponownie."), ui::Icon::Information, basisPrice());
        return false;
    }
    if (name.isEmpty()) {
        say(this, QStringLiteral("Wprowadź nazwę produktu i spróbuj ponownie."), ui::Icon::Information, txtNazPro);
        return false;
    }
    if (cmbindvat->Value().isNull()) {
        say(this, QStringLiteral("Zdefiniuj stawki podatku VAT w słowniku, określ stawkę VAT dla produktu."),
            ui::Icon::Information);
        return false;
    }
    // The code is asked about and not the percentage, because codes with an equal percentage may
    // differ in what they require.
    if (vatKind && WymaganaKlasyfikacja(cmbindvat->Text()) &&
        (cmbIndksp->Value().isNull() || txtSymksp->Text().isEmpty())) {
        say(this,
            QStringLiteral("Dla stawki: %1 wymagane jest podanie nazwy i symbolu klasyfikacji. Uzupełnij dane i "
                           "spróbuj ponownie.")
                .arg(cmbindvat->Text()),
            ui::Icon::Information, cmbIndksp);
        return false;
    }
    return true;
}

void dokFAPOZ::showUnit(const QString &unit)
{
    // The value is tried first and then read back: if it is still null although a unit was given,
    // the list has no such entry.
    cmbIndjed->setValue(unit.isEmpty() ? QVariant() : QVariant(unit));
    if (unit.isEmpty() || !cmbIndjed->Value().isNull())
        return;
    // A unit taken out of the dictionary, or never in it, is still the line's own.
    cmbIndjed->AddEntry(unit, unit);
    cmbIndjed->setValue(unit);
}

// Shows a line of the document for change. With m_quiet set nothing is recalculated, so the stored
// values appear as they were saved, even where today's rules would give others.
void dokFAPOZ::showLine(LineSet set, std::size_t index, const SalesLine &line)
{
    const auto key = [](const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    {
        const QScopedValueRollback<bool> quiet(m_quiet, true);
        txtPozycja->setText(line.lp == 0 ? QString() : QString::number(line.lp));
        pozIndpro = line.indpro;
        // The list prices are needed by UstawPoziom below, which finds the level that fits the
        // line's price.
        OdczytCen(pozIndpro);
        txtNazPro->setPlainText(line.name);
        txtSymbol->setText(line.symbol);
        txtIlosc->setValue(line.quantity ? QVariant(*line.quantity) : QVariant());
        showUnit(line.unit);
        const std::pair<controls::OrvNumber *, Amount> amounts[] = {{txtCenanet, line.netPrice},
                                                                    {txtCenabr, line.grossPrice},
                                                                    {txtCenawal, line.currencyPrice},
                                                                    {txtWartNetto, line.netValue},
                                                                    {txtWartVAT, line.vat},
                                                                    {txtWartBrutto, line.grossValue},
                                                                    {txtWartNettoWal, line.netCurrency},
                                                                    {txtWartVATWal, line.vatCurrency},
                                                                    {txtWartBruttoWal, line.grossCurrency}};
        for (const auto &[box, amount] : amounts)
            showAmount(*box, amount);
        cmbindvat->setText(line.vatCode);
        cmbIndksp->setValue(key(line.classification));
        txtSymksp->setText(line.statNumber);
        cmbIndwks->setValue(key(line.marker));
    }
    UstawPoziom();
    bool unitEditable = false;
    const bool nameEditable = registers::ProduktEdycja(pozIndpro, unitEditable);
    framework::ControlEnable(txtNazPro, nameEditable);
    framework::ControlEnable(cmbIndjed, unitEditable);
    // The last field is read back from the boxes and not copied from the line, since a box may
    // round a number or drop a key its list lacks. Comparing with the line itself would then
    // report a change nobody made. It has to be taken after all boxes are filled.
    m_shown = Shown{set, index, line, lineOfBoxes()};
}

// Leaves out the line number, so comparing two such snapshots does not depend on it; WpiszPozycje
// copies it from the shown line.
SalesLine dokFAPOZ::lineOfBoxes() const
{
    const QVariant quantity = txtIlosc->Value();
    SalesLine line;
    line.indpro = pozIndpro;
    line.name = txtNazPro->toPlainText();
    line.symbol = txtSymbol->text();
    if (!quantity.isNull())
        line.quantity = quantity.toDouble();
    line.unit = textOf(cmbIndjed->Value());
    line.netPrice = boxAmount(*txtCenanet);
    line.grossPrice = boxAmount(*txtCenabr);
    line.currencyPrice = boxAmount(*txtCenawal);
    line.vatCode = cmbindvat->Text();
    line.netValue = boxAmount(*txtWartNetto);
    line.vat = boxAmount(*txtWartVAT);
    line.grossValue = boxAmount(*txtWartBrutto);
    line.classification = textOf(cmbIndksp->Value());
    line.statNumber = txtSymksp->Text();
    line.marker = textOf(cmbIndwks->Value());
    line.netCurrency = boxAmount(*txtWartNettoWal);
    line.vatCurrency = boxAmount(*txtWartVATWal);
    line.grossCurrency = boxAmount(*txtWartBruttoWal);
    return line;
}

// Stores the line in the document and empties the dialog for the next one, leaving it open.
// Returns false, with the boxes kept, if a check fails or the document editor is gone.
bool dokFAPOZ::WpiszPozycje()
{
    if (!checkLine())
        return false;
    ui::HourglassGuard hourglass;
    if (!DokParent)
        return false;
    if (m_shown && lineOfBoxes() == m_shown->inBoxes) {
        // Nothing typed or chosen since the line was shown: it goes back as it stands.
        DokParent->writeLine(m_shown->set, m_shown->index, m_shown->line);
    } else {
        // The price is rounded before it is stored, and for the euro kinds the basis price and
        // values are then worked out again from the rounded one, so that they agree. The direct
        // call is needed because the block above keeps the box from reacting.
        const Amount rounded = roundedCurrencyPrice(boxAmount(*txtCenawal));
        txtCenawal->setBlockClick(true);
        showAmount(*txtCenawal, rounded);
        txtCenawal->setBlockClick(false);
        if (isEuroKind(kind()))
            txtCenawal_ValueChanged();
        SalesLine line = lineOfBoxes();
        if (m_shown) {
            // A changed line keeps its number; a new one goes to addLine without a number from
            // here.
            line.lp = m_shown->line.lp;
            DokParent->writeLine(m_shown->set, m_shown->index, line);
        } else {
            DokParent->addLine(line);
        }
    }
    // The totals come after the line is stored, so that they include it.
    DokParent->SumujWartosc();
    clearLine();
    // Without this a second add could pass the product check in checkLine with the product of the
    // line just stored.
    pozIndpro = 0;
    return true;
}

// The net or gross basis comes from the current register, so a line begun under one register is
// not carried over to another.
void dokFAPOZ::RejestrChange()
{
    close();
}

// The lists were read from the former database, and the product number belongs to it as well.
void dokFAPOZ::BaseChange()
{
    close();
}

// Every way out (the button, Esc, the frame's close box, a change of register or database) comes
// here: the dialog's own close event rejects it, and rejecting hides and so closes it for good.
void dokFAPOZ::reject()
{
    if (DokParent)
        DokParent->gridPoz->setFocus(Qt::OtherFocusReason);
    // The product picker was opened for this dialog, so it goes with it. The editor is activated
    // afterwards, so that it ends up in front once the picker has closed.
    if (QWidget *picker = shell::findWindow(QStringLiteral("dajSWPRO")))
        picker->close();
    if (DokParent)
        DokParent->activateWindow();
    QDialog::reject();
    // Closed for good: while its deletion waits, no one finds it by its name and shows it again.
    setObjectName(QString());
}

bool dokFAPOZ::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+Enter and Alt+Enter (one modifier alone) add the line from any field while "&Dodaj" may.
    if (keyPressIn(watched, event, this) &&
        (enterWith(event, Qt::ControlModifier) || enterWith(event, Qt::AltModifier))) {
        // The key is consumed even while the button is disabled, so that it does not reach the
        // field or press some other button.
        if (cmdDodaj->isEnabled())
            WpiszPozycje();
        return true;
    }
    // Insert opens a dictionary from these two lists; from any other widget false is returned and
    // the key goes on as usual. The 'VJ' passed for cmbIndwks is the same group its query selects.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        if (watched == cmbIndwks)
            framework::SlownikShow(m_dictionary, QStringLiteral("sloSWWKS"), this, QStringLiteral("VJ"));
        else if (watched == cmbIndksp)
            framework::SlownikShow(m_dictionary, QStringLiteral("sloSWKSP"), this);
        return watched == cmbIndwks || watched == cmbIndksp;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace sales

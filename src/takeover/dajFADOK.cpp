/*
 * Lists the saved sales documents of one register, shows the lines of the selected one and hands
 * header and lines to the receiving editor as snapshots. The register box drives the window: its
 * change sets the VAT columns, refills the document kinds and runs the documents query, after
 * which the lines follow from the current row. The kind and date boxes take the same path without
 * the first step. Opening binds the boxes in a fixed order with the register box blocked, so that
 * no query starts halfway through.
 */
#include "takeover/dajFADOK.h"

#include "connection/Connection.h"
#include "framework/ColumnWidths.h"
#include "platform/controls/DataGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/Twips.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/ui/Ui.h"
#include "registers/DocumentKinds.h"
#include "registers/RegisterExclusions.h"
#include "shell/BandBar.h"
#include "shell/ErrorReport.h"
#include "shell/SkipFailure.h"
#include "shell/WindowProtocol.h"
#include "takeover/PickerParts.h"
#include "takeover/StoredDocument.h"

#include <QLineEdit>
#include <QPushButton>

namespace takeover {

namespace {

using Column = framework::RegisterWindowBase::Setup::Column;

const QString kCaption = QStringLiteral("Wczytaj z dokumentu sprzedaży");
const QString kMoney = QStringLiteral("#,##0.00");
const QString kLineMoney = QStringLiteral("# ##0.00");

const QList<Column> kColumns = {
    {QStringLiteral("Rejestr"), 0},
    {QStringLiteral("Dokument"), 1058},
    {QStringLiteral("Numer"), 2117},
    {QStringLiteral("Data wyst."), 1588, QStringLiteral("Short Date")},
    {QStringLiteral("Nr kontrahenta"), 0},
    {QStringLiteral("Nazwa kontrahenta"), 4233},
    {QStringLiteral("Wartość Netto"), 2117, kMoney},
    {QStringLiteral("Wartość Brutto"), 2117, kMoney},
    {QStringLiteral("Zapłacono"), 2117, kMoney},
    {QStringLiteral("Term. płatn."), 1588, QStringLiteral("Short Date")},
    {QStringLiteral("Podstawa"), 2725},
    {QStringLiteral("Wydane"), 2725},
    {QStringLiteral("Miesiąc"), 1402},
    {QStringLiteral("Rok"), 1535},
};
// Counted from 0 with the zero-width columns included: Rejestr 0, Dokument 1, Numer 2.
constexpr int kNumberColumn = 2;

const QList<Column> kLineColumns = {
    {QStringLiteral("Pozycja"), 609},
    {QStringLiteral("Korekta"), 714},
    {QStringLiteral("Nr produktu"), 1535},
    {QStringLiteral("Symbol"), 1323},
    {QStringLiteral("Nazwa towaru / usługi"), 4577},
    {QStringLiteral("Ilość"), 1773, QStringLiteral("General Number")},
    {QStringLiteral("J.m."), 873},
    {QStringLiteral("Cena netto"), 1773, kLineMoney},
    {QStringLiteral("Wartość netto"), 2037, kLineMoney},
    {QStringLiteral("Cena brutto"), 1773, kLineMoney},
    {QStringLiteral("St.VAT"), 1058},
    {QStringLiteral("Wartość brutto"), 2037, kLineMoney},
    {QStringLiteral("Kwota VAT"), 1931, kLineMoney},
    {QStringLiteral("Symbol klasyfikacji"), 2725},
    {QStringLiteral("Numer klasyfikacji"), 2725},
};
namespace lin {
// Positions in kLineColumns, counted from 0. A column inserted or moved there shifts these
// numbers, and the wrong columns would then be hidden.
constexpr int Korekta = 1, Indpro = 2, CenaNetto = 7, WartNetto = 8, CenaBrutto = 9, WartBrutto = 11, KwotaVat = 12;
}

constexpr int kButtonTwips = 1100;

} // namespace

// The base gets the queries, columns and sort defaults; the body adds what is particular to sales
// documents: the register list, the issue date box, the two rows of filter bands and the lines
// grid. No database is bound here. That is left to openOn, so the signals connected at the end
// have no data to act on yet.
dajFADOK::dajFADOK(QWidget *parent)
    : DocumentPickerBase({.name = QStringLiteral("dajFADOK"),
                          .caption = kCaption,
                          .section = QStringLiteral("Dokumenty sprzedaży"),
                          .baseQuery = pickerDocumentsSelect(),
                          .sortOrder = QStringLiteral("1"),
                          .standardOrder = kPickerStandardOrder,
                          .keyField = QStringLiteral("Numer"),
                          .table = QStringLiteral("fadok"),
                          .popupKind = QStringLiteral("dajdok"),
                          .columns = kColumns,
                          .defaultSortColumn = kNumberColumn,
                          .defaultOrder = kPickerNumberOrder,
                          .record = QStringLiteral("Dokument")},
                         {QString()}, parent)
{
    grid()->setObjectName(QStringLiteral("gridFADOK"));

    cmbRejestr->setSql(QStringLiteral("SELECT indrsp, nazwa FROM swrsp ORDER BY nazwa"));
    cmbRejestr->setSlownik(QStringLiteral("SWRSP"));
    // Made before the bands, because pboxDatawyst below takes the finished box.
    txtDatawyst = controls::named(new controls::OrvDate(this), QStringLiteral("txtDatawyst"));

    auto *bar = filterBar(QStringLiteral("coolFADOK"), this);
    bar->addBand(labelledBand(QStringLiteral("pboxDzial"), QStringLiteral("&Rejestr"), cmbRejestr), 1650, 1650);
    bar->addBand(labelledBand(QStringLiteral("pboxDokum"), QStringLiteral("&Dokument"), cmbDokum), 1005, 1005);
    bar->addBand(labelledBand(QStringLiteral("pboxNazwa"), QStringLiteral("Na&zwa kontrahenta"), txtNazwa), 2205, 2205);
    // The number, the date and the commands stand in a second row under the first three.
    bar->addBand(labelledBand(QStringLiteral("pboxNumer"), QStringLiteral("Nu&mer dokum."), txtNumer), 900, 900,
                 shell::BandBar::Place::NewRow);
    bar->addBand(labelledBand(QStringLiteral("pboxDatawyst"), QStringLiteral("Da&ta wystaw."), txtDatawyst), 1005,
                 1005);
    // Three buttons of 1100 twips make 3300. The widths of this second row are repeated in
    // buttonBandTwips and have to change together with it.
    bar->addBand(buttonsBand({cmdWybierz, cmdWpisz, cmdZamknij}), 3 * kButtonTwips, 3 * kButtonTwips);
    setBandBar(bar);

    gridFAPOZ = addLinesGrid(QStringLiteral("gridFAPOZ"), QStringLiteral("Pozycje dokumentu"), dataFAPOZ);

    // The register has its own handler because it also decides which VAT columns are shown; kind
    // and date only narrow the list.
    connect(cmbRejestr, &controls::OrvCombo::ValueChanged, this, &dajFADOK::registerChanged);
    connect(cmbDokum, &controls::OrvCombo::ValueChanged, this, &dajFADOK::filterChanged);
    connect(txtDatawyst, &controls::OrvDate::ValueChanged, this, &dajFADOK::filterChanged);
    // Alt+Right and Alt+Left are the register window's own (the grid, the first band's box): a
    // second binding of the same keys would make Qt run neither.
}

// Loading follows construction, when virtual calls reach the overrides of this class. The picker
// is made without a parent, so no parent widget will delete it.
dajFADOK *dajFADOK::make()
{
    auto *picker = new dajFADOK;
    picker->openOn(connection::BaseCurrent());
    return picker;
}

void dajFADOK::openOn(const db::Database &database)
{
    ui::HourglassGuard hourglass;
    // The rows come with the register box's first value, not before.
    cmbRejestr->setBlockClick(true);
    // On a change of base the box still holds a register of the former one. Clearing it before
    // loadPicker keeps that key out of the loading.
    cmbRejestr->setValue(QVariant());
    cmbRejestr->setBlockClick(false);
    loadPicker(database);
    dataFAPOZ->setDatabase(database);
    // Blocked again for the binding: a ValueChanged from here would run registerChanged before
    // cmbDokum has its database.
    cmbRejestr->setBlockClick(true);
    cmbRejestr->setDatabase(database);
    // An empty list offers no register.
    shell::skipFailure([&] {
        registers::WykluczeniaUstaw(cmbRejestr, QStringLiteral("swrsp"), QStringLiteral("Indrsp"));
        cmbRejestr->setValue(QVariant());
        // The width is taken after the exclusions are set, so that it follows the list as it will
        // be offered.
        cmbRejestr->setMinimumWidth(cmbRejestr->sizeHint().width());
    });
    cmbRejestr->setBlockClick(false);
    cmbDokum->setDatabase(database);
    KolumnyVAT();
    GridRefresh();
    pendingEvents();
}

void dajFADOK::BaseChange()
{
    openOn(connection::BaseCurrent());
}

// The boxes as they stand now, read afresh at each call. A date box without a date gives an
// invalid QDate.
PickerFilter dajFADOK::filter() const
{
    return {.indrsp = registerKey(),
            .numer = txtNumer->text(),
            .nazwa = txtNazwa->text(),
            .inddok = cmbDokum->Value(),
            .datawyst = txtDatawyst->Value().toDate()};
}

QString dajFADOK::quickFilter() const
{
    return pickerConditions(filter());
}

void dajFADOK::KarRefresh(bool UseFilter, const QString &Query, const QString &QueryHaving, const QString &opisFiltr,
                          const QString &nazwaFiltr)
{
    // Without a chosen register neither the documents nor the lines are queried, whichever box
    // asked for the refresh.
    if (registerKey() <= 0)
        return;
    PickerWindowBase::KarRefresh(UseFilter, Query, QueryHaving, opisFiltr, nazwaFiltr);
    // The lines depend on the current row, so the new documents are loaded and pending events
    // handled before PozRefresh reads it.
    pendingEvents();
    PozRefresh();
}

void dajFADOK::registerChanged()
{
    KolumnyVAT();
    // The kinds are refilled before the query runs, because filter() reads cmbDokum and should see
    // the box as the new register leaves it.
    RodzajeOdswiez();
    KarRefresh(false);
}

void dajFADOK::filterChanged()
{
    RodzajeOdswiez();
    KarRefresh(false);
}

void dajFADOK::RodzajeOdswiez()
{
    const qint32 indrsp = registerKey();
    // With no register chosen the list of kinds stays as it was.
    if (indrsp > 0)
        refillKeeping(*cmbDokum, pickerKindsQuery(indrsp));
}

// Shows or hides the price and value columns of the lines grid according to the VAT settings of
// the register. With no register chosen the columns stay as they are.
void dajFADOK::KolumnyVAT()
{
    const qint32 indrsp = registerKey();
    if (cmbRejestr->Value().isNull())
        return;
    QString sposob;
    QString podstawa;
    // A register that cannot be read shows the gross columns.
    shell::skipFailure([&] { podstawa = registers::RejestrSpVAT(indrsp, sposob); });
    // The namespace is needed: inside the class the plain name finds this method, which takes no
    // arguments.
    const VatColumns shown = takeover::KolumnyVAT(podstawa, sposob);
    // The flags say what is shown while the grid asks what is hidden, hence the negation. With
    // kwotaVat false, for example, column 12 is hidden.
    for (const auto &[column, visible] : {std::pair{lin::CenaNetto, shown.cenaNetto},
                                          {lin::WartNetto, shown.wartNetto},
                                          {lin::CenaBrutto, shown.cenaBrutto},
                                          {lin::WartBrutto, shown.wartBrutto},
                                          {lin::KwotaVat, shown.kwotaVat}})
        gridFAPOZ->setColumnHidden(column, !visible);
}

// Loads the lines of the current document and sets the grid's columns to suit it. KarRefresh calls
// it after the documents are loaded.
void dajFADOK::PozRefresh()
{
    if (cmbRejestr->Value().isNull())
        return;
    try {
        ui::HourglassGuard hourglass;
        const QVariant numer = currentValue(QStringLiteral("Numer"));
        const bool correction = isCorrectionKind(textOf(currentValue(QStringLiteral("Inddok"))));
        // With a Null Numer there is no document to look up, so no lines query is built.
        dataFAPOZ->setRecordSource(numer.isNull() ? QString() : pickerLinesQuery(registerKey(), numer.toString()));
        dataFAPOZ->Refresh();
        // The hiding below has to come after this call, or the restored layout could bring hidden
        // columns back.
        restoreLineColumns(*gridFAPOZ, kLineColumns);
        // Korekta tells the lines before a correction from those after it, so it is shown for
        // correction kinds only. Without a document it is left as restored.
        if (!numer.isNull())
            gridFAPOZ->setColumnHidden(lin::Korekta, !correction);
        gridFAPOZ->setColumnHidden(lin::Indpro, true);
        KolumnyVAT();
    } catch (...) {
        // A failure is reported and ends here, so KarRefresh still returns normally and the list
        // of documents remains in use.
        shell::ErrorReport(windowTitle() + QStringLiteral(":PozRefresh"));
    }
}

void dajFADOK::GridRefresh()
{
    DocumentPickerBase::GridRefresh();
    framework::GridFontSet(*gridFAPOZ, false);
}

Delivery dajFADOK::deliverDocument(shell::PickerParent &receiver, db::Database &database, const QVariant &key,
                                   const QString &opcja)
{
    // A number is looked up within its register, so both are read once and used for header and
    // lines alike. The lambdas hold these locals by reference and must not outlive this call.
    const qint32 indrsp = registerKey();
    const QString numer = key.toString();
    return deliverSnapshots(
        [&] { return storedHeader(database, indrsp, numer); }, [&] { return storedLines(database, indrsp, numer); },
        [&](db::Recordset &header, db::Recordset &lines) { return receiver.WpiszFADOK(header, lines, opcja); });
}

int dajFADOK::buttonBandTwips() const
{
    // The second row of bands: 900 for the number, 1005 for the date and 3300 for the buttons,
    // 5205 in all.
    return 900 + 1005 + 3 * kButtonTwips;
}

} // namespace takeover

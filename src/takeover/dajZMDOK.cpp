/*
 * Shows orders in a grid with the lines of the current order below, and hands that order's header
 * and lines to a receiver as two recordsets. A change of register or kind first refills the boxes
 * that depend on it, with their change events held back, and then runs KarRefresh; a change of
 * status goes straight there. KarRefresh reloads the orders by the conditions that filter() reads
 * from the boxes and ends in PozRefresh, which loads the lines. Two members are shared state:
 * m_offered feeds both the register list and the filter, and m_lineColumns keeps the line captions
 * that are put back after each new query. openOn has to bind the database before anything is
 * refilled or queried.
 */
#include "takeover/dajZMDOK.h"

#include "connection/BaseCheck.h"
#include "connection/Connection.h"
#include "platform/controls/DataGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/Twips.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "shell/BandBar.h"
#include "shell/ErrorReport.h"
#include "shell/mdiMenu.h"
#include "shell/SkipFailure.h"

#include <QEvent>
#include <QLineEdit>

using shell::skipFailure;

namespace takeover {

namespace {

const QString kCaption = QStringLiteral("Wczytaj zamówienie");
const QString kMoney = QStringLiteral("#,##0.00");

// Columns of width 0 start hidden.
const QList<PickerColumn> kColumns = {
    {QStringLiteral("Status"), 2117},
    {QStringLiteral("Rejestr"), 0},
    {QStringLiteral("Dokument"), 1058},
    {QStringLiteral("Numer"), 2461},
    {QStringLiteral("Data wyst."), 1588, QStringLiteral("Short Date")},
    {QStringLiteral("Nr rej.sprzedaży"), 0},
    {QStringLiteral("Nr faktury"), 0},
    {QStringLiteral("Dotyczy"), 2646},
    {QStringLiteral("Nr kontrahenta"), 0},
    {QStringLiteral("Symbol kontrahenta"), 0},
    {QStringLiteral("Nazwa kontrahenta"), 5292},
    {QStringLiteral("Adres kontrahenta"), 5292},
    {QStringLiteral("Wartość brutto"), 2117, kMoney},
    {QStringLiteral("Termin dostawy"), 2831},
    {QStringLiteral("Sposób dostawy"), 3519},
    {QStringLiteral("Uwagi"), 3519},
    {QStringLiteral("Miesiąc"), 1402},
    {QStringLiteral("Rok"), 1058},
    {QStringLiteral("Wprowadził"), 2117},
    {QStringLiteral("Zamknięty"), 2302, QStringLiteral("Yes/No")},
};
namespace col {
// Positions in kColumns, counted from 0: "Nr faktury" is the seventh entry, hence 6. A column
// added or moved in that list shifts these numbers with it.
constexpr int Status = 0, Numer = 3, NrFaktury = 6, Dotyczy = 7, Wartosc = 12;
// The width given to the invoice number column when it is shown, as its entry in kColumns has
// width 0.
constexpr int NrFakturyTwips = 2725;
}

const QList<PickerColumn> kLineColumns = {
    {QStringLiteral("Pozycja"), 609},
    {QStringLiteral("Nr produktu"), 1535},
    {QStringLiteral("Symbol produktu"), 2725},
    {QStringLiteral("Numer katalogowy"), 2725},
    {QStringLiteral("Nazwa produktu"), 6350},
    {QStringLiteral("Ilość"), 2117, QStringLiteral("General Number")},
    {QStringLiteral("J.m."), 1402},
    {QStringLiteral("Cena brutto"), 1931},
    {QStringLiteral("Wartość brutto"), 2117, kMoney},
    {QStringLiteral("Uwagi"), 7064},
};
namespace lin {
// Positions in kLineColumns, used both for the entries of m_lineColumns and for the columns of the
// lines grid.
constexpr int Cena = 7, Wartosc = 8;
constexpr int hidden[] = {1, 2, 3}; // product key, symbol and catalogue number
}

constexpr int kButtonTwips = 1100;

// Sets a list's items with its change event held back; a failure to fill them is passed over.
template <typename Fill>
void fillHoldingClick(controls::OrvCombo *box, Fill &&fill)
{
    // The hold has to end whatever fill does. That is why the failure is caught between the two
    // calls: an exception leaving here would keep the box silent from then on.
    box->setBlockClick(true);
    skipFailure(fill);
    box->setBlockClick(false);
}

} // namespace

dajZMDOK::dajZMDOK(QWidget *parent)
    : DocumentPickerBase({.name = QStringLiteral("dajZMDOK"),
                          .caption = kCaption,
                          .section = QStringLiteral("Dokumenty"),
                          .baseQuery = orderDocumentsSelect(),
                          .sortOrder = QStringLiteral("1"),
                          .standardOrder = kOrderStandardOrder,
                          .keyField = QStringLiteral("Numer"),
                          .table = QStringLiteral("zmdok"),
                          .popupKind = QStringLiteral("dajdok"),
                          .columns = kColumns,
                          .defaultSortColumn = col::Numer,
                          .defaultOrder = kOrderNumberOrder,
                          .record = QStringLiteral("Dokument")},
                         {QString()}, parent),
      m_lineColumns(kLineColumns)
{
    grid()->setObjectName(QStringLiteral("gridZMDOK"));

    cmbRejestr->setSql(orderRegistersList({}));
    cmbRejestr->setSlownik(QStringLiteral("SWRZM"));
    // The null entry stands for no register chosen. RejestrUstaw then reads no register row, and
    // the filter falls back on the registers offered.
    cmbRejestr->setNullEntry(QStringLiteral("... (wszystkie)"));
    cmbStatus = controls::named(new controls::OrvCombo(this), QStringLiteral("cmbStatus"));
    cmbStatus->setNullEntry(QStringLiteral(" "));

    auto *bar = filterBar(QStringLiteral("coolZMDOK"), this);
    bar->addBand(labelledBand(QStringLiteral("pboxDzial"), QStringLiteral("&Rejestr"), cmbRejestr), 1605, 1605);
    bar->addBand(labelledBand(QStringLiteral("pboxDokum"), QStringLiteral("&Dokument"), cmbDokum), 900, 900);
    bar->addBand(labelledBand(QStringLiteral("pboxNazwa"), QStringLiteral("Na&zwa kontrahenta"), txtNazwa), 1605, 1605);
    bar->addBand(labelledBand(QStringLiteral("pboxNumer"), QStringLiteral("Nu&mer dokum."), txtNumer), 495, 900);
    bar->addBand(labelledBand(QStringLiteral("pboxStatus"), QStringLiteral("&Status"), cmbStatus), 495, 1605);
    bar->addBand(buttonsBand({cmdWybierz, cmdWpisz, cmdZamknij}), 3 * kButtonTwips, 3 * kButtonTwips);
    setBandBar(bar);

    gridZMPOZ = addLinesGrid(QStringLiteral("gridZMPOZ"), QStringLiteral("Pozycje zamówienia"), dataZMPOZ);

    connect(cmbRejestr, &controls::OrvCombo::ValueChanged, this, &dajZMDOK::registerChanged);
    connect(cmbDokum, &controls::OrvCombo::ValueChanged, this, &dajZMDOK::kindChanged);
    // No other box depends on the status, so its change needs only the reload.
    connect(cmbStatus, &controls::OrvCombo::ValueChanged, this, [this] { KarRefresh(false); });
    // Alt+Right and Alt+Left are the register window's own (the grid, the first band's box): a
    // second binding of the same keys would make Qt run neither.
}

dajZMDOK *dajZMDOK::make()
{
    auto *picker = new dajZMDOK;
    picker->openOn(connection::BaseCurrent());
    return picker;
}

// The order of the steps matters. The boxes get the database first, because refillRegisters and
// RejestrUstaw query through it. RejestrUstaw follows loadPicker, so it works from the register
// that is chosen once the picker is loaded. The lines come last, since PozRefresh reads the
// current order from the loaded list.
void dajZMDOK::openOn(const db::Database &database)
{
    ui::HourglassGuard hourglass;
    dataZMPOZ->setDatabase(database);
    for (controls::OrvCombo *box : {cmbRejestr, cmbDokum, cmbStatus})
        box->setDatabase(database);
    refillRegisters();
    loadPicker(database);
    RejestrUstaw();
    GridRefresh();
    pendingEvents();
    PozRefresh();
}

// Repeats the whole opening, as the lists, captions and invoice column all depend on the database.
void dajZMDOK::BaseChange()
{
    openOn(connection::BaseCurrent());
}

// Reads the excluded registers anew and keeps them in m_offered, so the box and filter() work from
// the same set. The box's change event is held back here, so a caller has to bring the dependent
// boxes and the list up to date itself.
void dajZMDOK::refillRegisters()
{
    fillHoldingClick(cmbRejestr, [&] {
        m_offered.excluded = excludedRegisters(QStringLiteral("swrzm"));
        cmbRejestr->setSql(orderRegistersList(m_offered));
        cmbRejestr->Refresh();
    });
}

void dajZMDOK::UkryjStatus()
{
    grid()->setColumnHidden(col::Status, true);
}

void dajZMDOK::UkryjNrFaktury()
{
    grid()->setColumnHidden(col::NrFaktury, true);
}

void dajZMDOK::UkryjDotyczy()
{
    grid()->setColumnHidden(col::Dotyczy, true);
}

void dajZMDOK::UstawRodzaj(const QString &parRodzaj)
{
    m_offered.rodzaj = parRodzaj;
    refillRegisters();
    // Called by hand, because the refill above does not let the box announce its change.
    registerChanged();
}

OrderFilter dajZMDOK::filter() const
{
    return {.indrzm = registerKey(),
            .offered = m_offered,
            .numer = txtNumer->text(),
            .nazwa = txtNazwa->text(),
            .inddok = cmbDokum->Value(),
            .indstz = cmbStatus->Value()};
}

QString dajZMDOK::quickFilter() const
{
    return orderConditions(filter());
}

void dajZMDOK::KarRefresh(bool UseFilter, const QString &Query, const QString &QueryHaving, const QString &opisFiltr,
                          const QString &nazwaFiltr)
{
    // The orders are loaded first and queued events are run before PozRefresh asks which order is
    // current. Lines loaded earlier would belong to the previous list.
    DocumentPickerBase::KarRefresh(UseFilter, Query, QueryHaving, opisFiltr, nazwaFiltr);
    pendingEvents();
    PozRefresh();
}

// The boxes are refilled before the reload because filter() reads their values at that moment, and
// a refill may change what is chosen.
void dajZMDOK::registerChanged()
{
    RejestrUstaw();
    RodzajeOdswiez();
    KarRefresh(false);
}

// RodzajeOdswiez refills the very box whose change led here. Its held event keeps this method from
// being entered again.
void dajZMDOK::kindChanged()
{
    RodzajeOdswiez();
    KarRefresh(false);
}

// Reads the register's VAT basis and kind, then sets the status list, the value captions and the
// invoice column from them. With no register, no matching row or a failed query both texts stay
// empty, and the rest still runs. Each part has its own skipFailure, so a failure in one does not
// stop the next.
void dajZMDOK::RejestrUstaw()
{
    QString podstawa;
    QString rodzaj;
    if (!cmbRejestr->Value().isNull())
        skipFailure([&] {
            db::Database database = cmbRejestr->database();
            db::Recordset row =
                database.openRecordset(QStringLiteral("SELECT PodstawaVAT, rodzaj FROM swrzm WHERE indrzm = ?"),
                                       db::RecordsetType::Snapshot, {registerKey()});
            if (!row.eof()) {
                podstawa = textOf(row.value("PodstawaVAT"));
                rodzaj = textOf(row.value("rodzaj"));
            }
            row.close();
        });
    // With no kind the status list stays as it was.
    fillHoldingClick(cmbStatus, [&] {
        if (!rodzaj.isEmpty())
            cmbStatus->setSql(orderStatusesQuery(rodzaj));
        cmbStatus->Refresh();
    });
    const OrderValueCaptions captions = orderValueCaptions(podstawa);
    setColumn(col::Wartosc, captions.wartosc, kMoney);
    grid()->setCaption(col::Wartosc, captions.wartosc);
    // Kept in m_lineColumns and not only in the grid, since PozRefresh puts the line captions back
    // from this list after every query.
    m_lineColumns[lin::Cena].caption = captions.cena;
    m_lineColumns[lin::Wartosc].caption = captions.wartoscPoz;
    skipFailure([&] { showLineColumns(); });
    skipFailure([&] {
        db::Database database = cmbRejestr->database();
        // The presence of the program is asked only on an open database; on a closed one the
        // column is hidden.
        const bool invoicing = database.isOpen() && connection::BasePrgExists(database, QStringLiteral("VJ"));
        grid()->setColumnHidden(col::NrFaktury, !invoicing);
        // Showing the column is not enough while its width is 0. A width already above zero is
        // kept.
        if (invoicing && grid()->columnWidth(col::NrFaktury) <= 0)
            controls::setColumnWidthTwips(*grid(), col::NrFaktury, col::NrFakturyTwips);
    });
}

void dajZMDOK::RodzajeOdswiez()
{
    // The chosen kind stays while the register's orders still use it.
    fillHoldingClick(cmbDokum, [&] {
        cmbDokum->setSql(orderKindsQuery(registerKey()));
        cmbDokum->Refresh();
    });
}

void dajZMDOK::PozRefresh()
{
    try {
        ui::HourglassGuard hourglass;
        const QVariant numer = currentValue(QStringLiteral("Numer"));
        const QVariant indrzm = currentValue(QStringLiteral("Indrzm"));
        // Without a current order the number is null, and the empty source leaves the lines grid
        // without a query. An order with a null register is looked up under register 0, as
        // deliverDocument does too.
        dataZMPOZ->setRecordSource(
            numer.isNull() ? QString() : orderLinesQuery(indrzm.isNull() ? 0 : indrzm.toInt(), numer.toString()));
        dataZMPOZ->Refresh();
        showLineColumns();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":PozRefresh"));
    }
}

void dajZMDOK::showLineColumns()
{
    // A new query brings the header back: captions, formats and every column shown.
    restoreLineColumns(*gridZMPOZ, m_lineColumns);
    // Has to follow the restore, which shows every column again.
    for (const int column : lin::hidden)
        gridZMPOZ->setColumnHidden(column, true);
}

void dajZMDOK::GridRefresh()
{
    DocumentPickerBase::GridRefresh();
    // Follows the base refresh, so the lines grid copies the font the orders grid has by then.
    followFont(*gridZMPOZ, *grid());
}

Delivery dajZMDOK::deliverDocument(shell::PickerParent &receiver, db::Database &database, const QVariant &key,
                                   const QString &opcja)
{
    (void)key; // an order is found by its own register and number, whatever the register box says
    // With all registers listed, two orders may carry the same number in different registers, so
    // the number alone would not identify the row.
    const QVariant indrzm = currentValue(QStringLiteral("Indrzm"));
    const QVariantList order{indrzm.isNull() ? QVariant(0) : indrzm, textOf(currentValue(QStringLiteral("Numer")))};
    // Both queries take the same two parameters in the same order, register and then number. The
    // header and its lines therefore belong to one order.
    return deliverSnapshots(
        database, QStringLiteral("SELECT * FROM zmdok WHERE indrzm = ? AND numer = ?"),
        QStringLiteral("SELECT * FROM zmpoz WHERE indrzm = ? AND numer = ? ORDER BY Pozycja"), order,
        [&](db::Recordset &header, db::Recordset &lines) { return receiver.WpiszZMDOK(header, lines, opcja); });
}

int dajZMDOK::buttonBandTwips() const
{
    // The sum of the widths given last to the number, status and button bands in the constructor:
    // 900 + 1605 + 3 * 1100 = 5805 twips. It has to change together with them.
    return 900 + 1605 + 3 * kButtonTwips;
}

void dajZMDOK::showEvent(QShowEvent *event)
{
    // The editor closing does not close the picker (it may serve the next one), but the picker
    // does not stay over a closed editor.
    disconnect(m_editorGone);
    // The previous editor is let go before the new one is watched. Otherwise its closing would
    // hide the picker while it serves another editor.
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = oknoParent;
    if (m_watched) {
        m_watched->installEventFilter(this);
        // Covers an editor deleted directly, for which no DeferredDelete event comes.
        m_editorGone = connect(m_watched, &QObject::destroyed, this, &QWidget::hide);
    }
    DocumentPickerBase::showEvent(event);
}

bool dajZMDOK::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends DeferredDelete for deleteLater before the widget is destroyed, so a picker owned by
    // the editor can still be moved out. The event is passed on and the editor closes as usual.
    if (watched == m_watched && event->type() == QEvent::DeferredDelete)
        leaveEditor();
    return DocumentPickerBase::eventFilter(watched, event);
}

void dajZMDOK::leaveEditor()
{
    hide();
    QWidget *main = shell::mdiMenu::instance();
    // A QWidget deletes its children, so a picker left under the editor would go with it. The
    // flags are passed along because setParent without them drops the window type and would turn
    // the picker into an embedded child.
    if (main && parentWidget() == m_watched)
        setParent(main, windowFlags());
}

} // namespace takeover

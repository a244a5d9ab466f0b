/*
 * Shows a filtered, read-only list of sales document lines on top of the shared register window.
 * The constructor gives the base the query, columns and sums, and builds the filter controls. The
 * lists then get their contents in open(), which has to run before they offer anything. Every
 * filter control leads to KarRefresh(false), and filters() gathers the current values for both the
 * query condition and its description. Register, month and year are not kept here but read from
 * shell::PrgStan() on each use, so the change handlers only refill what depends on them and
 * refresh.
 */
#include "sales/karFAPOZ.h"

#include "connection/Connection.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/Twips.h"
#include "platform/ui/Ui.h"
#include "sales/RegisterBands.h"
#include "sales/SalesLayout.h"
#include "sales/SalesRegisters.h"
#include "shell/PrgStan.h"
#include "shell/SkipFailure.h"
#include "shell/mdiMenu.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace sales {

namespace {

using Column = framework::RegisterWindowBase::Setup::Column;

// Serves as both the window caption and the settings section passed to the base, so changing the
// wording changes the section too.
const QString kCaption = QStringLiteral("Pozycje dokumentów sprzedaży");
const QString kMoney = QStringLiteral("#,##0.00");
// A price shows as many decimals as it has, up to four.

// Positions in the query's select list, which the stored sort orders name.
const QList<Column> kColumns = {
    {QStringLiteral("Dokument"), 900},
    {QStringLiteral("Data wyst."), 1100, QStringLiteral("Short Date")},
    {QStringLiteral("Numer"), 1400},
    {QStringLiteral("Pozycja"), 800},
    {QStringLiteral("Symbol kontrahenta"), 1500},
    {QStringLiteral("Korekta"), 800, QStringLiteral("Yes/No")},
    {QStringLiteral("Nr produktu"), 0},
    {QStringLiteral("Symbol produktu"), 1400},
    {QStringLiteral("Nazwa towaru / usługi"), 3500},
    {QStringLiteral("Ilość"), 900, QStringLiteral("General Number")},
    {QStringLiteral("J.m."), 700},
    {QStringLiteral("Cena netto"), 1300, kLinePriceMask},
    {QStringLiteral("Wartość netto"), 1300, kMoney},
    {QStringLiteral("St.VAT"), 700},
    {QStringLiteral("Cena brutto"), 1300, kLinePriceMask},
    {QStringLiteral("Wartość brutto"), 1300, kMoney},
    {QStringLiteral("Kwota VAT"), 1300, kMoney},
    {QStringLiteral("Wartość netto"), 1300, kMoney},
    {QStringLiteral("Klasyfikacja"), 1200},
    {QStringLiteral("Symbol klasyfikacji"), 1400},
    {QStringLiteral("Wyróżnik"), 1000},
};

} // namespace

// The columns are matched by position, not by title: "Wartość netto" stands in kColumns twice, at
// positions 12 and 17 counted from 0. Adding or moving a column therefore means keeping
// linesSelect(), kColumns and the positions used by lineRegisterColumns() in step.
karFAPOZ::karFAPOZ(QWidget *parent)
    : RegisterWindowBase({.name = QStringLiteral("karFAPOZ"),
                          .caption = kCaption,
                          .section = kCaption,
                          .baseQuery = linesSelect(),
                          .sortOrder = QStringLiteral("1"),
                          .standardOrder = QStringLiteral("2"),
                          .popupKind = QStringLiteral("pozycje"),
                          .columns = kColumns,
                          .defaultSortColumn = line::Numer,
                          .defaultOrder = kLinesNumberOrder,
                          .sumFields = lineSums()},
                         parent)
{
    grid()->setObjectName(QStringLiteral("gridFAPOZ"));
    cmbDokum = kindsList(this);
    txtNumer = controls::named(new QLineEdit(this), QStringLiteral("txtNumer"));
    txtNazwa = controls::named(new QLineEdit(this), QStringLiteral("txtNazwa"));
    txtNazkon = controls::named(new QLineEdit(this), QStringLiteral("txtNazkon"));
    cmbIndjed = filterList(this, QStringLiteral("cmbIndjed"), QStringLiteral("SELECT indjed, indjed FROM swjed"),
                           QStringLiteral("SWJED"));
    cmbIndvat = filterList(this, QStringLiteral("cmbIndvat"), QStringLiteral("SELECT indvat, indvat FROM swvat"),
                           QStringLiteral("SWVAT"));
    // The first selected field is the key and the second the text shown, here key and name joined.
    // The key of swwks includes indprg, so the same indwks can occur under several programs; the
    // WHERE clause keeps one program's rows.
    cmbIndwyr = filterList(this, QStringLiteral("cmbIndwyr"),
                           QStringLiteral("SELECT indwks, indwks & ' ' & nazwa FROM swwks WHERE indprg = 'VJ'"),
                           QStringLiteral("SWWKS"));
    cmdWybierz = controls::pushButton(this, QStringLiteral("cmdWybierz"), QStringLiteral("Wybierz"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));
    setBandBar(filterBar(this, QStringLiteral("coolFAPOZ"),
                         {{QStringLiteral("pboxDokum"), QStringLiteral("&Dokument"), cmbDokum, 1200},
                          {QStringLiteral("pboxNumer"), QStringLiteral("Numer"), txtNumer, 1500},
                          {QStringLiteral("pboxNazwa"), QStringLiteral("Nazwa produktu"), txtNazwa, 2000},
                          {QStringLiteral("pboxKontrah"), QStringLiteral("Symb. kontrahenta"), txtNazkon, 1500},
                          {QStringLiteral("pboxIndjed"), QStringLiteral("&J.m."), cmbIndjed, 1000},
                          {QStringLiteral("pboxIndvat"), QStringLiteral("St.VAT"), cmbIndvat, 1000},
                          {QStringLiteral("pboxIndwyr"), QStringLiteral("Wyróżnik"), cmbIndwyr, 1800}},
                         {cmdWybierz, cmdZamknij}));
    for (controls::OrvCombo *list : {cmbDokum, cmbIndjed, cmbIndvat, cmbIndwyr})
        connect(list, &controls::OrvCombo::ValueChanged, this, [this] { KarRefresh(false); });
    // Text boxes refresh on Enter, not on every keystroke. Text typed without Enter still counts
    // at the next refresh from any other control, because filters() reads the boxes directly.
    for (QLineEdit *box : {txtNumer, txtNazwa, txtNazkon})
        connect(box, &QLineEdit::returnPressed, this, [this] { KarRefresh(false); });
    connect(cmdWybierz, &QPushButton::clicked, this, [this] { KarRefresh(false); });
    // In an MDI area the parent is the subwindow frame, so the frame is closed; without one the
    // window closes itself.
    connect(cmdZamknij, &QPushButton::clicked, this, [this] {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->close();
        else
            close();
    });
}

// The lists are filled and cleared before load(), since the quick filter reads them.
void karFAPOZ::open(const db::Database &database)
{
    ui::HourglassGuard hourglass;
    fillKinds(*cmbDokum, shell::PrgStan().SpRejestr.Dokumenty);
    for (controls::OrvCombo *list : {cmbIndjed, cmbIndvat, cmbIndwyr}) {
        list->setBlockClick(true);
        list->setDatabase(database);
        // An empty list filters nothing.
        shell::skipFailure([&] {
            // The value is cleared in the same guarded step, so an exception from Refresh() skips
            // setValue() too. Each list has its own step.
            list->Refresh();
            list->setValue(QVariant());
        });
        list->setBlockClick(false);
    }
    load(database);
    KarUstawKolumny();
}

// Running open() again clears the unit, VAT rate and mark lists, whose rows belong to the
// database. The three text boxes keep what was typed.
void karFAPOZ::BaseChange()
{
    open(connection::BaseCurrent());
}

// The document kinds depend on the register, so they are refilled before KarRefresh reads the
// chosen kind. The other lists hold database-wide rows and stay as they are.
void karFAPOZ::RejestrChange()
{
    fillKinds(*cmbDokum, shell::PrgStan().SpRejestr.Dokumenty);
    KarUstawKolumny();
    KarRefresh(false);
}

void karFAPOZ::MonthChange()
{
    KarRefresh(false);
}

// Applies the register's VAT settings to the columns, setting the hidden flag both ways so that a
// column hidden for one register returns for another.
void karFAPOZ::KarUstawKolumny()
{
    const shell::SalesRegister &reg = shell::PrgStan().SpRejestr;
    for (const ColumnRule &rule : lineRegisterColumns(reg.PodstawaVAT, reg.SposobVAT)) {
        grid()->setColumnHidden(rule.column, !rule.shown);
        // Checked after unhiding, because Qt reports width 0 for a hidden column. A shown column
        // still at 0 gets its width from kColumns, for example 1300 twips at position 11; a
        // positive width is left alone.
        if (rule.shown && grid()->columnWidth(rule.column) <= 0)
            controls::setColumnWidthTwips(*grid(), rule.column, kColumns[rule.column].twips);
    }
}

QList<masterdata::QuickFilter> karFAPOZ::filters() const
{
    const shell::ProgramState &state = shell::PrgStan();
    // Designated initializers must follow the order in which the struct declares its fields. Each
    // list passes its value and its displayed text.
    return lineFilters({
        .indrsp = state.SpRejestr.Indrsp,
        .numer = txtNumer->text(),
        .nazwa = txtNazwa->text(),
        .symbol = txtNazkon->text(),
        .inddok = cmbDokum->Value(),
        .inddokText = cmbDokum->Text(),
        .indjed = cmbIndjed->Value(),
        .indjedText = cmbIndjed->Text(),
        .indvat = cmbIndvat->Value(),
        .indvatText = cmbIndvat->Text(),
        .indwks = cmbIndwyr->Value(),
        .indwksText = cmbIndwyr->Text(),
        .month = state.OkresMiesiac,
        .year = state.OkresRok,
    });
}

QString karFAPOZ::quickFilter() const
{
    return masterdata::conditionsOf(filters());
}

// Built from the same filters() as quickFilter(), so a filter added there reaches both the
// condition and the description.
QString karFAPOZ::quickFilterDescription() const
{
    return masterdata::descriptionOf(filters());
}

// Acts on activation only, and does nothing when there is no main window instance.
void karFAPOZ::activationChanged(bool active)
{
    if (shell::mdiMenu *main = shell::mdiMenu::instance(); main && active)
        main->showRegisterBox(false);
}

} // namespace sales

/*
 * Runs a read-only list window: the base class receives a query, columns and sums, and the code
 * here feeds it conditions taken from six filter controls. The constructor builds the controls,
 * places them in the band bar and wires their signals; open then fills the lists and loads the
 * rows. Later changes go through KarRefresh, whether they come from a list, a button, a key, or a
 * new register or month. quickFilter and quickFilterDescription each take a fresh filter()
 * snapshot and turn it into conditions or their wording.
 */
#include "purchases/karZAPOZ.h"

#include "connection/Connection.h"
#include "masterdata/MasterWindows.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/ui/Ui.h"
#include "purchases/RegisterBands.h"
#include "shell/BandBar.h"
#include "shell/mdiMenu.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace purchases {

namespace {

using Column = framework::RegisterWindowBase::Setup::Column;

// Passed to the base class as both the caption and the section, so rewording it changes both.
const QString kCaption = QStringLiteral("Pozycje dokumentów zakupu");
const QString kMoney = QStringLiteral("#,##0.00");
const QString kDate = QStringLiteral("Short Date");

// The third member is a display format, given for dates and amounts; the other columns leave it
// out.
const QList<Column> kColumns = {
    {QStringLiteral("Lp rejestru"), 1200},
    {QStringLiteral("Data rej."), 1100, kDate},
    {QStringLiteral("Dokument"), 900},
    {QStringLiteral("Data wyst."), 1100, kDate},
    {QStringLiteral("Data.sprz."), 1100, kDate},
    {QStringLiteral("Numer dokumentu"), 1500},
    {QStringLiteral("Symbol kontrahenta"), 1800},
    {QStringLiteral("Dotyczy"), 2500},
    {QStringLiteral("Wartość netto"), 1300, kMoney},
    {QStringLiteral("St.VAT"), 700},
    {QStringLiteral("Kwota VAT"), 1200, kMoney},
    {QStringLiteral("Wartość brutto"), 1300, kMoney},
    {QStringLiteral("Wyróżnik"), 900},
    {QStringLiteral("Uwagi"), 2500},
};

} // namespace

karZAPOZ::karZAPOZ(QWidget *parent)
    : RegisterWindowBase({.name = QStringLiteral("karZAPOZ"),
                          .caption = kCaption,
                          .section = kCaption,
                          .baseQuery = QString::fromUtf8(LineListSelect),
                          .sortOrder = QStringLiteral("1"),
                          .popupKind = QStringLiteral("pozycje"),
                          .columns = kColumns,
                          .defaultSortColumn = 0,
                          .defaultOrder = QString::fromUtf8(LineNumberOrder),
                          .sumFields = lineListSums()},
                         parent)
{
    // This list gets its entries from fillKinds, in open and RejestrChange, which is why
    // bindFilterLists is not given it.
    cmbDokum = filterList("cmbDokum", QString(), QStringLiteral("SWDZA"));
    txtNumer = controls::named<QLineEdit>("txtNumer", nullptr);
    txtDotyczy = controls::named<QLineEdit>("txtDotyczy", nullptr);
    txtNazkon = controls::named<QLineEdit>("txtNazkon", nullptr);
    cmbIndvat = filterList("cmbIndvat", QStringLiteral("SELECT indvat, indvat FROM swvat"), QStringLiteral("SWVAT"));
    // The second column joins the key and the name for display: key "A" with name "Eksport" reads
    // "A Eksport".
    cmbIndwyr =
        filterList("cmbIndwyr", QStringLiteral("SELECT indwks, indwks & ' ' & nazwa FROM swwks WHERE indprg = 'JV'"),
                   QStringLiteral("SWWKS"));
    cmdWybierz = controls::pushButton(this, QStringLiteral("cmdWybierz"), QStringLiteral("Wybierz"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));

    setBandBar(registerBar(this, QStringLiteral("coolZAPOZ"),
                           {{"pboxDokum", QStringLiteral("&Dokument"), cmbDokum, 1200},
                            {"pboxNumer", QStringLiteral("Numer"), txtNumer, 1500},
                            {"pboxNazwa", QStringLiteral("Dotyczy"), txtDotyczy, 1500},
                            {"pboxKontrah", QStringLiteral("Symb. kontrahenta"), txtNazkon, 1500},
                            {"pboxIndvat", QStringLiteral("St.VAT"), cmbIndvat, 1000},
                            {"pboxIndwyr", QStringLiteral("Wyróżnik"), cmbIndwyr, 1500}},
                           {cmdWybierz, cmdZamknij}, 2500));

    // The text boxes have no connection of their own: typed text takes effect at the next refresh,
    // by button, Enter, F5 or a change in one of the three lists.
    const auto refresh = [this] { KarRefresh(false); };
    for (controls::OrvCombo *list : {cmbDokum, cmbIndvat, cmbIndwyr})
        connect(list, &controls::OrvCombo::ValueChanged, this, refresh);
    connect(cmdWybierz, &QPushButton::clicked, this, refresh);
    connect(cmdZamknij, &QPushButton::clicked, this, [this] { masterdata::closeRegister(this); });
    // The window sees Enter and Esc first: "Wybierz" and "Z&amknij".
    for (const auto &[key, button] : {std::pair{Qt::Key_Return, cmdWybierz}, std::pair{Qt::Key_Enter, cmdWybierz},
                                      std::pair{Qt::Key_Escape, cmdZamknij}}) {
        // The context limits the key to focus inside this window, so several open windows can each
        // have their own Enter and Esc. Going through click() means that a disabled button also
        // disables its key.
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
}

// BaseChange calls this too, so a change of database rebuilds the filter lists along with the
// rows.
void karZAPOZ::open(const db::Database &database)
{
    ui::HourglassGuard hourglass;
    fillKinds(cmbDokum);
    bindFilterLists({cmbIndvat, cmbIndwyr}, database);
    load(database);
}

void karZAPOZ::BaseChange()
{
    open(connection::BaseCurrent());
}

void karZAPOZ::RejestrChange()
{
    // The kinds are refilled before the refresh because filter() reads this list's value and text.
    // The sums come last, after the rows have been refreshed.
    fillKinds(cmbDokum);
    KarRefresh(false);
    KarSumuj(sumShown());
}

void karZAPOZ::MonthChange()
{
    KarRefresh(false);
}

LineFilter karZAPOZ::filter() const
{
    // Both the value and the text of each list are copied, so the result can be used without going
    // back to the controls.
    LineFilter f;
    f.setCurrent(shell::PrgStan());
    f.numer = txtNumer->text();
    f.dotyczy = txtDotyczy->text();
    f.symbol = txtNazkon->text();
    f.dokum = cmbDokum->Value();
    f.dokumText = cmbDokum->Text();
    f.indvat = cmbIndvat->Value();
    f.indvatText = cmbIndvat->Text();
    f.indwyr = cmbIndwyr->Value();
    f.indwyrText = cmbIndwyr->Text();
    return f;
}

QString karZAPOZ::quickFilter() const
{
    return masterdata::conditionsOf(lineFilters(filter()));
}

QString karZAPOZ::quickFilterDescription() const
{
    return masterdata::descriptionOf(lineFilters(filter()));
}

bool karZAPOZ::gridKey(QKeyEvent *event)
{
    // A list of lines: no editing keys, only the refresh.
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        KarRefresh(false);
        return true;
    }
    return false;
}

void karZAPOZ::activationChanged(bool active)
{
    // Losing activation changes nothing here: the register box is shown on activation and is not
    // hidden again by this window.
    if (shell::mdiMenu *main = shell::mdiMenu::instance(); main && active)
        main->showRegisterBox(true);
}

} // namespace purchases

/*
 * Runs a two-pane window: the register's documents above and the lines of the current document
 * below. The filter boxes and the program state's register, month and year feed filters(), which
 * gives the base class its condition and the description of it; KarRefresh rereads the documents
 * and then PozRefresh the lines. Moving to another row goes through Reposition to followRows and
 * PozRefresh, so buttons and lines follow the grid. Rights and column visibility are cached in
 * m_mayEdit and m_lineShown, and have to be renewed when the register or database changes.
 * Changing and deleting look the document up in the database first, since the grid may show a row
 * that is no longer stored.
 */
#include "sales/karFADOK.h"

#include "connection/Connection.h"
#include "connection/Rights.h"
#include "framework/RecordHelpers.h"
#include "framework/WindowManagement.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/Twips.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "registers/RegisterGuards.h"
#include "sales/DocumentDelete.h"
#include "sales/Install.h"
#include "sales/Lookups.h"
#include "sales/PaymentRoutines.h"
#include "sales/RegisterBands.h"
#include "sales/SalesLayout.h"
#include "sales/SalesRegisters.h"
#include "sales/dokFADOK.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"
#include "shell/mdiMenu.h"
#include "takeover/StoredDocument.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace sales {

namespace {

using Column = framework::RegisterWindowBase::Setup::Column;

// Serves both as the window's caption and as its section name in the constructor, so a change here
// changes both.
const QString kCaption = QStringLiteral("Dokumenty sprzedaży");
const QString kMoney = QStringLiteral("#,##0.00");
const QString kShortDate = QStringLiteral("Short Date");

// Width 0: the column starts hidden. The currency columns follow the register.
const QList<Column> kColumns = {
    {QStringLiteral("Rejestr"), 0},
    {QStringLiteral("Dokument"), 900},
    {QStringLiteral("Numer"), 1400},
    {QStringLiteral("Data wyst."), 1100, kShortDate},
    {QStringLiteral("Data sprz."), 1100, kShortDate},
    {QStringLiteral("Nr kontrahenta"), 0},
    {QStringLiteral("Symbol kontrahenta"), 0},
    {QStringLiteral("NIP"), 0},
    {QStringLiteral("Nazwa kontrahenta"), 3000},
    {QStringLiteral("Adres kontrahenta"), 0},
    {QStringLiteral("Wartość netto"), 1300, kMoney},
    {QStringLiteral("Wartość VAT"), 1300, kMoney},
    {QStringLiteral("Wartość brutto"), 1300, kMoney},
    {QStringLiteral("Waluta"), 700},
    {QStringLiteral("Netto-waluta"), 1300, kMoney},
    {QStringLiteral("VAT-waluta"), 1300, kMoney},
    {QStringLiteral("Brutto-waluta"), 1300, kMoney},
    {QStringLiteral("Waluta"), 700},
    {QStringLiteral("Kurs"), 0, QStringLiteral("#0.0000")},
    {QStringLiteral("Zapłacono"), 1300, kMoney},
    {QStringLiteral("Do zapłaty"), 0, kMoney},
    {QStringLiteral("Termin-dni"), 900},
    {QStringLiteral("Termin płatności"), 1500},
    {QStringLiteral("Po terminie"), 1000},
    {QStringLiteral("Forma płatności"), 1500},
    {QStringLiteral("Termin-data"), 1100, kShortDate},
    {QStringLiteral("Data zapłaty"), 1100, kShortDate},
    {QStringLiteral("Podstawa wystawienia"), 2000},
    {QStringLiteral("Wydane wg dokumentu"), 2000},
    {QStringLiteral("Uwagi"), 3000},
    {QStringLiteral("Nr stopki"), 0},
    {QStringLiteral("Miesiac"), 0},
    {QStringLiteral("Rok"), 0},
    {QStringLiteral("Wprowadził"), 1000},
    {QStringLiteral("Zamknięty"), 1000, QStringLiteral("Yes/No")},
    {QStringLiteral("Nr rachunku"), 0},
};

// The lines pane, one for one with the lines query; "Korekta" shows for corrections only.
const QList<Column> kLineColumns = {
    {QStringLiteral("Pozycja"), 800},
    {QStringLiteral("Korekta"), 0},
    {QStringLiteral("Nr produktu"), 0},
    {QStringLiteral("Symbol"), 1400},
    {QStringLiteral("Nazwa towaru / usługi"), 4000},
    {QStringLiteral("Ilość"), 900, QStringLiteral("General Number")},
    {QStringLiteral("J.m."), 700},
    {QStringLiteral("Cena netto"), 1300, kLinePriceMask},
    {QStringLiteral("Wartość netto"), 1300, kMoney},
    {QStringLiteral("Cena brutto"), 1300, kLinePriceMask},
    {QStringLiteral("St.VAT"), 700},
    {QStringLiteral("Wartość brutto"), 1300, kMoney},
    {QStringLiteral("Kwota VAT"), 1300, kMoney},
    {QStringLiteral("Klasyfikacja"), 1200},
    {QStringLiteral("Symbol klasyfjikacji"), 1400},
    {QStringLiteral("Wyróznik księgowy"), 1400},
};
// An index into kLineColumns and m_lineShown alike; it has to move with "Korekta" if the columns
// are reordered.
constexpr int kKorektaColumn = 1;

// Accepts the main Return and the keypad Enter. The modifier is tested as a bit, so
// Ctrl+Shift+Enter counts too.
bool ctrlEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & Qt::ControlModifier);
}

} // namespace

// Builds the widgets and wires them. The payment form list gets its database later, in fillLists,
// which open() calls before loading the rows.
karFADOK::karFADOK(QWidget *parent)
    : RegisterWindowBase({.name = QStringLiteral("karFADOK"),
                          .caption = kCaption,
                          .section = kCaption,
                          .baseQuery = documentsSelect(),
                          .sortOrder = kDocumentsOrder,
                          .standardOrder = kDocumentsStandardOrder,
                          .popupKind = QStringLiteral("kardok"),
                          .columns = kColumns,
                          .numberField = QStringLiteral("Numer"),
                          .defaultSortColumn = doc::Numer,
                          .sumFields = documentSums(),
                          .record = QStringLiteral("Dokument")},
                         parent)
{
    grid()->setObjectName(QStringLiteral("gridFADOK"));
    cmbDokum = kindsList(this);
    txtNumer = controls::named(new QLineEdit(this), QStringLiteral("txtNumer"));
    txtNazwa = controls::named(new QLineEdit(this), QStringLiteral("txtNazwa"));
    cmbForma = filterList(this, QStringLiteral("cmbForma"),
                          QStringLiteral("SELECT indfpl, nazwa FROM swfpl ORDER BY nazwa"), QStringLiteral("SWFPL"));
    cmdWybierz = controls::pushButton(this, QStringLiteral("cmdWybierz"), QStringLiteral("Wybierz"));
    cmdNowy = controls::pushButton(this, QStringLiteral("cmdNowy"), QStringLiteral("&Nowy"));
    cmdPopraw = controls::pushButton(this, QStringLiteral("cmdPopraw"), QStringLiteral("&Popraw"));
    cmdUsun = controls::pushButton(this, QStringLiteral("cmdUsun"), QStringLiteral("&Usuń"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));
    setBandBar(filterBar(this, QStringLiteral("coolFADOK"),
                         {{QStringLiteral("pboxDokum"), QStringLiteral("&Dokument"), cmbDokum, 1200},
                          {QStringLiteral("pboxNumer"), QStringLiteral("Numer"), txtNumer, 1500},
                          {QStringLiteral("pboxNazwa"), QStringLiteral("Nazwa, nip kontrahenta"), txtNazwa, 2500},
                          {QStringLiteral("pboxForma"), QStringLiteral("Forma płatności"), cmbForma, 2000}},
                         {cmdWybierz, cmdNowy, cmdPopraw, cmdUsun, cmdZamknij}));

    dataFAPOZ = new controls::DataControl(this);
    gridFAPOZ = controls::named(new controls::DataGrid(this), QStringLiteral("gridFAPOZ"));
    gridFAPOZ->setDataControl(dataFAPOZ);
    gridFAPOZ->setEditTriggers(QAbstractItemView::NoEditTriggers);
    controls::describe(gridFAPOZ, QStringLiteral("Pozycje dokumentu"));
    // One flag per line column at the same index, true where the width is above 0. At the start
    // "Korekta" and "Nr produktu" are therefore off and the others on; KarUstawKolumny and
    // PozRefresh change the flags later.
    for (const Column &column : kLineColumns)
        m_lineShown << (column.twips > 0);
    // The documents above, the lines of the current one below, as 7 to 3.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    m_panes = controls::named(new QSplitter(Qt::Vertical, this), QStringLiteral("CoolOkno"));
    // The splitter takes the grid pane's place in the layout. The index has to be read while the
    // pane is still in the layout: addWidget below moves the pane into the splitter, after which
    // indexOf would give -1 and the splitter would go to the end.
    layout->insertWidget(layout->indexOf(gridPane()), m_panes, 1);
    m_panes->addWidget(gridPane());
    m_panes->addWidget(gridFAPOZ);
    m_panes->setStretchFactor(0, 7);
    m_panes->setStretchFactor(1, 3);

    // Choosing in a list filters at once, while the two text boxes wait for Enter or "Wybierz", so
    // typing does not query the database at each key.
    connect(cmbDokum, &controls::OrvCombo::ValueChanged, this, [this] { KarRefresh(false); });
    // The kinds are filled again from the current register, and the rows are reread because this
    // box's value is part of the filter.
    connect(cmbDokum, &controls::OrvCombo::ListRequest, this, [this] {
        fillKinds(*cmbDokum, shell::PrgStan().SpRejestr.Dokumenty);
        KarRefresh(false);
    });
    connect(cmbForma, &controls::OrvCombo::ValueChanged, this, [this] { KarRefresh(false); });
    for (QLineEdit *box : {txtNumer, txtNazwa})
        connect(box, &QLineEdit::returnPressed, this, [this] { KarRefresh(false); });
    connect(cmdWybierz, &QPushButton::clicked, this, [this] { KarRefresh(false); });
    connect(cmdNowy, &QPushButton::clicked, this, &karFADOK::cmdNowy_Click);
    connect(cmdPopraw, &QPushButton::clicked, this, &karFADOK::cmdPopraw_Click);
    connect(cmdUsun, &QPushButton::clicked, this, &karFADOK::cmdUsun_Click);
    // Inside the main window the dialog sits in an MDI frame, and closing the frame takes both
    // away. Without a frame the window closes itself.
    connect(cmdZamknij, &QPushButton::clicked, this, [this] {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->close();
        else
            close();
    });
    // The buttons follow each move, but the lines wait while KarRefresh runs, because it reads
    // them once itself at its end.
    connect(DataSource(), &controls::DataControl::Reposition, this, [this] {
        followRows();
        if (!m_refreshing)
            PozRefresh();
    });
}

// Reads the user's right to the current register into m_mayEdit and sets the buttons by it. With
// offerRegister, passed as true by open() alone, "&Nowy" is enabled even without a register
// (Indrsp 0 or less). The right is not read again on a row change, so this must run whenever the
// register or database changes.
void karFADOK::applyRights(bool offerRegister)
{
    const qint32 indrsp = shell::PrgStan().SpRejestr.Indrsp;
    m_mayEdit = !connection::UprReadOnly(QStringLiteral("swrsp"), indrsp);
    cmdNowy->setEnabled(m_mayEdit);
    // Without a register "&Nowy" offers to define one.
    if (offerRegister && indrsp <= 0)
        cmdNowy->setEnabled(true);
    // Has to come after m_mayEdit is set, since it enables the buttons by that flag.
    followRows();
}

// A negative bookmark means no current row; row 0 is a valid one.
void karFADOK::followRows()
{
    const bool current = grid()->Bookmark() >= 0;
    for (QPushButton *button : {cmdPopraw, cmdUsun})
        button->setEnabled(m_mayEdit && current);
}

// Points the lines pane and the payment form list at the database and fills both filter lists. It
// runs before load(), so the boxes already hold the new database's entries when the rows are read.
void karFADOK::fillLists(const db::Database &database)
{
    dataFAPOZ->setDatabase(database);
    // The block is held while the list is filled and cleared, so that this does not count as a
    // user's choice, which would refresh the register too early. A failure in between is skipped,
    // so the block is still lifted afterwards.
    cmbForma->setBlockClick(true);
    cmbForma->setDatabase(database);
    // An empty list filters nothing.
    shell::skipFailure([&] {
        cmbForma->Refresh();
        cmbForma->setValue(QVariant());
    });
    cmbForma->setBlockClick(false);
    fillKinds(*cmbDokum, shell::PrgStan().SpRejestr.Dokumenty);
}

void karFADOK::open(const db::Database &database)
{
    ui::HourglassGuard hourglass;
    applyRights(true);
    fillLists(database);
    load(database);
    KarUstawKolumny();
}

// Repeats the steps of open() for the newly current database, but does not enable "&Nowy" for want
// of a register.
void karFADOK::BaseChange()
{
    ui::HourglassGuard hourglass;
    applyRights(false);
    const db::Database &database = connection::BaseCurrent();
    fillLists(database);
    load(database);
    KarUstawKolumny();
}

// The database stays the same, so the payment forms are kept and only the document kinds are
// refilled. The columns are set for the new register before its rows are read.
void karFADOK::RejestrChange()
{
    applyRights(false);
    fillKinds(*cmbDokum, shell::PrgStan().SpRejestr.Dokumenty);
    KarSumuj(false);
    KarUstawKolumny();
    KarRefresh(false);
}

// filters() takes the month and year from the program state at each call, so rereading the rows is
// enough to apply the new period.
void karFADOK::MonthChange()
{
    KarRefresh(false);
}

// Fits both grids to the register: the caption and format of the sale date column, the currency
// columns by document kinds, and the line columns by VAT basis and method. The line rules go into
// m_lineShown first, so that PozRefresh can apply them again after each reading.
void karFADOK::KarUstawKolumny()
{
    const shell::ProgramState &state = shell::PrgStan();
    const shell::SalesRegister &reg = state.SpRejestr;
    const DeliveryColumn delivery = deliveryColumn(reg, state.MiesiacFormat);
    setColumn(doc::Datasprz, delivery.caption, delivery.format);
    for (const ColumnRule &rule : documentCurrencyColumns(reg.Dokumenty)) {
        // The column is shown before its width is tested, because Qt reports width 0 for a hidden
        // column. Tested the other way round, a width set by the user would be replaced by the
        // default.
        grid()->setColumnHidden(rule.column, !rule.shown);
        if (rule.shown && grid()->columnWidth(rule.column) <= 0)
            controls::setColumnWidthTwips(*grid(), rule.column, kColumns[rule.column].twips);
    }
    for (const ColumnRule &rule : documentLineColumns(reg.PodstawaVAT, reg.SposobVAT))
        m_lineShown[rule.column] = rule.shown;
    showLineColumns();
}

// The one source of the quick filters: the condition and its description are both made from this
// list, so they cannot disagree. The lists give both their value and their text.
QList<masterdata::QuickFilter> karFADOK::filters() const
{
    const shell::ProgramState &state = shell::PrgStan();
    return documentFilters({
        .indrsp = state.SpRejestr.Indrsp,
        .numer = txtNumer->text(),
        .nazwa = txtNazwa->text(),
        .inddok = cmbDokum->Value(),
        .inddokText = cmbDokum->Text(),
        .indfpl = cmbForma->Value(),
        .indfplText = cmbForma->Text(),
        .month = state.OkresMiesiac,
        .year = state.OkresRok,
    });
}

QString karFADOK::quickFilter() const
{
    return masterdata::conditionsOf(filters());
}

QString karFADOK::quickFilterDescription() const
{
    return masterdata::descriptionOf(filters());
}

// Reading the rows can move the current row several times. The flag holds back the lines during
// that, and a single PozRefresh then reads them for the row that is current at the end.
void karFADOK::KarRefresh(bool UseFilter, const QString &Query, const QString &QueryHaving, const QString &opisFiltr,
                          const QString &nazwaFiltr)
{
    m_refreshing = true;
    RegisterWindowBase::KarRefresh(UseFilter, Query, QueryHaving, opisFiltr, nazwaFiltr);
    m_refreshing = false;
    PozRefresh();
}

// Returns an empty value when the rows are not open or no row is current. Callers test it with
// isNull or convert it, which gives an empty text, an invalid date or false.
QVariant karFADOK::currentValue(const QString &field)
{
    db::Recordset &rows = DataSource()->Recordset();
    const int row = grid()->Bookmark();
    if (!rows.isOpen() || row < 0)
        return {};
    return rows.valueAt(row, rows.fieldIndex(field));
}

// Reads the current document's lines into the lower grid; without a current document the source
// becomes an empty text. It runs from a signal handler, and Qt does not support exceptions leaving
// a slot, so a failure is reported here and goes no further.
void karFADOK::PozRefresh()
{
    try {
        ui::HourglassGuard hourglass;
        const QVariant numer = currentValue(QStringLiteral("Numer"));
        // Kinds whose symbol begins with "KF" are taken as corrections and show the "Korekta"
        // column. Without a current document the flag keeps its last state.
        if (!numer.isNull())
            m_lineShown[kKorektaColumn] =
                textOf(currentValue(QStringLiteral("Inddok"))).startsWith(QLatin1String("KF"));
        // One document's lines, found by the lines' key.
        dataFAPOZ->setRecordSource(
            numer.isNull() ? QString() : documentLinesQuery(shell::PrgStan().SpRejestr.Indrsp, numer.toString()));
        dataFAPOZ->Refresh();
        // Captions, formats and visibility are applied once more after the reading, with the flag
        // just set for this document.
        showLineColumns();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":PozRefresh"));
    }
}

// Applies m_lineShown to the lower grid. A shown column without a width gets its default from
// kLineColumns; one listed with 0, such as "Korekta", gets 1200 twips, which is 5/6 of an inch at
// 1440 twips to the inch.
void karFADOK::showLineColumns()
{
    for (int column = 0; column < kLineColumns.size(); ++column) {
        const Column &spec = kLineColumns[column];
        gridFAPOZ->setCaption(column, spec.caption);
        gridFAPOZ->setColumnFormat(column, spec.format);
        gridFAPOZ->setColumnHidden(column, !m_lineShown[column]);
        if (m_lineShown[column] && gridFAPOZ->columnWidth(column) <= 0)
            controls::setColumnWidthTwips(*gridFAPOZ, column, spec.twips > 0 ? spec.twips : 1200);
    }
}

// The base class deals with the documents grid first; the lines pane then copies its fonts, so the
// order matters.
void karFADOK::GridRefresh()
{
    RegisterWindowBase::GridRefresh();
    gridFAPOZ->setFont(grid()->font());
    gridFAPOZ->horizontalHeader()->setFont(grid()->horizontalHeader()->font());
}

// Follows the "&Nowy" button instead of m_mayEdit, so it is also true when open() enabled the
// button for want of a register.
bool karFADOK::editingAllowed() const
{
    return cmdNowy->isEnabled();
}

// The button's state is checked here as well, because this public method can be called without a
// click.
void karFADOK::cmdNowy_Click()
{
    if (!cmdNowy->isEnabled() || !registers::SpRejestrJest())
        return;
    ui::HourglassGuard hourglass;
    dokFADOK *editor = showNewDocument();
    editor->KarParent = this;
}

// Also reached by Ctrl+Enter, by double click and from the delete questions, so it checks the
// button's state itself. The header is read from the database, not from the grid row, so the
// editor gets what is stored now.
void karFADOK::cmdPopraw_Click()
{
    if (!cmdPopraw->isEnabled() || refuseDeletedRow())
        return;
    const QVariant numer = currentValue(QStringLiteral("Numer"));
    if (numer.isNull())
        return;
    ui::HourglassGuard hourglass;
    db::Recordset header;
    try {
        header = takeover::storedHeader(connection::BaseCurrent(), shell::PrgStan().SpRejestr.Indrsp, numer.toString());
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":PoprawClick"));
        return;
    }
    // Read before the editor opens: an editor without its document would save a new one.
    if (header.eof()) {
        header.close();
        tellRecordGone();
        return;
    }
    // The editor is tagged, linked to this register and shown before the document is handed to it.
    // OtworzDokument also closes the header opened above.
    auto *editor = new dokFADOK(shell::mdiMenu::instance());
    shell::setWindowTag(editor, QStringLiteral("Popraw"));
    editor->KarParent = this;
    editor->showNormal();
    OtworzDokument(*editor, header, numer.toString());
}

// Reads the lines and hands them to the editor with the header, then closes both recordsets, so
// the caller must not use the header afterwards. If the lines cannot be read, the editor still
// gets the header with an unopened line set.
void karFADOK::OtworzDokument(dokFADOK &editor, db::Recordset &header, const QString &numer)
{
    db::Recordset lines;
    // Each step that fails is passed over.
    shell::skipFailure(
        [&] { lines = takeover::storedLines(connection::BaseCurrent(), shell::PrgStan().SpRejestr.Indrsp, numer); });
    shell::skipFailure([&] { editor.PoprawFADOK(header, lines); });
    header.close();
    lines.close();
}

// Deletes in stages: confirm that the document is still stored, ask the user, delete, then
// refresh. Leaving at an earlier stage changes nothing in the grid.
void karFADOK::cmdUsun_Click()
{
    if (!cmdUsun->isEnabled() || refuseDeletedRow())
        return;
    db::Recordset &rows = DataSource()->Recordset();
    const int row = grid()->Bookmark();
    if (!rows.isOpen() || row < 0)
        return;
    // A field that cannot be read leaves its value empty; the questions then decide.
    QString numer;
    QDate issued;
    bool closed = false;
    shell::skipFailure([&] {
        numer = textOf(currentValue(QStringLiteral("Numer")));
        issued = currentValue(QStringLiteral("Datawyst")).toDate();
        closed = currentValue(QStringLiteral("Wskzam")).toBool();
    });
    const DocumentDeletion document = currentDeletion(shell::PrgStan().SpRejestr.Indrsp, numer, issued, closed);
    db::Database base = DataSource()->database();
    bool stored = false;
    try {
        // Checked before the questions, so the user is not asked about a document that has already
        // gone.
        stored = DokumentZapisany(base, document);
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":UsunClick"));
        return;
    }
    if (!stored) {
        tellRecordGone();
        return;
    }
    switch (UsunPytania(this, document)) {
    case DeleteAnswer::Stop:
        return;
    case DeleteAnswer::Edit:
        // The user chose to change the document instead, so nothing is deleted.
        cmdPopraw_Click();
        return;
    case DeleteAnswer::Delete:
        break;
    }
    try {
        // Taken before the deletion, while the row still has its place among the others; the
        // refresh below uses it to choose the row to stand on.
        const QVariant neighbour = framework::RstNeighbourValue(rows, QStringLiteral("Numer"));
        switch (UsunDokument(this, base, document)) {
        case DeleteOutcome::Deleted:
            break;
        case DeleteOutcome::Kept:
            return;
        case DeleteOutcome::Gone:
            tellRecordGone();
            return;
        }
        // An empty number is passed when there was no neighbour, as after deleting the only row
        // shown.
        KarRefreshRow(QStringLiteral("Usun"), framework::isNullOrEmpty(neighbour) ? QString() : neighbour.toString(),
                      issued);
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":UsunClick"));
        return;
    }
    // Reached only after a deletion: open "karFAPOZ" windows reread their rows, and then the
    // balance is refreshed.
    shell::callEach(shell::namesIn({QStringLiteral("karFAPOZ")}),
                    [](shell::RegisterWindow &lines) { lines.KarRefresh(true); });
    registers::BilansOdswiez();
}

// The PoprawDwuklik setting decides: "1" opens the editor, any other value the payment dialog.
void karFADOK::gridDoubleClicked()
{
    if (shell::settings().PoprawDwuklik == QLatin1String("1")) {
        cmdPopraw_Click();
        return;
    }
    if (refuseDeletedRow())
        return;
    // The opener may be unset, and no column may be current; a double click then does nothing.
    const PaymentDialogOpener &payment = ZaplataSpOkno();
    const int column = grid()->currentIndex().column();
    if (!payment || column < 0)
        return;
    // The dialog gets the column's caption, not its position, so rewording a caption changes what
    // it receives. Both "Waluta" columns pass the same text.
    payment(grid()->model()->headerData(column, Qt::Horizontal).toString(),
            textOf(currentValue(QStringLiteral("Inddok"))), textOf(currentValue(QStringLiteral("Numer"))));
}

// Ctrl+Enter counts as handled even if the document could not be opened; other keys go to the base
// class.
bool karFADOK::gridKey(QKeyEvent *event)
{
    if (ctrlEnter(event)) {
        cmdPopraw_Click();
        return true;
    }
    return RegisterWindowBase::gridKey(event);
}

// Does nothing on deactivation or when there is no main window.
void karFADOK::activationChanged(bool active)
{
    if (shell::mdiMenu *main = shell::mdiMenu::instance(); main && active)
        main->showRegisterBox(false);
}

} // namespace sales

/*
 * Runs the list of purchase documents and its lower pane of VAT lines, and starts creating,
 * editing, settling and deleting from the current row. The current register isn't kept in the
 * window: it is read from the shared program state whenever it is needed. Moving to another row
 * emits Reposition, which updates the buttons and then loads the pane's lines. The filter boxes
 * feed a filter object that the base class asks for as conditions and as a description. A change
 * of database or register sets the rights first, then the lists, and loads the pane through
 * KolumnyUstaw.
 */
#include "purchases/karZADOK.h"

#include "connection/BasePar.h"
#include "connection/Connection.h"
#include "connection/Rights.h"
#include "framework/ColumnWidths.h"
#include "framework/RecordHelpers.h"
#include "masterdata/MasterWindows.h"
#include "payments/Openers.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "purchases/Install.h"
#include "purchases/RegisterBands.h"
#include "registers/Numbering.h"
#include "registers/RegisterGuards.h"
#include "shell/BandBar.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "shell/mdiMenu.h"
#include "shell/SkipFailure.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

using shell::skipFailure;

namespace purchases {

namespace {

using Column = framework::RegisterWindowBase::Setup::Column;

// These constants must stand before kColumns: objects at this level are initialised in the order
// they are written, and kColumns copies kDate, kMoney and kYesNo.
const QString kCaption = QStringLiteral("Dokumenty zakupu");
const QString kMoney = QStringLiteral("#,##0.00");
const QString kDate = QStringLiteral("Short Date");
const QString kYesNo = QStringLiteral("Yes/No");
const QString kTitle = QStringLiteral("Komunikat");

// Order matters: gridDoubleClicked reads the registration date as field 2 and the document kind as
// field 8, counted from 0 as in this list. The captions matter too, because the double click hands
// the clicked column's caption to the settlement dialog. Insert or rename a column only together
// with that method and the query.
const QList<Column> kColumns = {
    {QStringLiteral("Indrza"), 0},
    {QStringLiteral("Lp. rejestru"), 1200},
    {QStringLiteral("Data rejestr."), 1100, kDate},
    {QStringLiteral("Ksiega"), 0, kYesNo},
    {QStringLiteral("Rej.VAT"), 0, kYesNo},
    {QStringLiteral("Mies.VAT"), 0},
    {QStringLiteral("W.#1"), 600},
    {QStringLiteral("W.#2"), 600},
    {QStringLiteral("Dokument"), 900},
    {QStringLiteral("Nr dokumentu"), 1500},
    {QStringLiteral("Data wyst."), 1100, kDate},
    {QStringLiteral("Data sprz."), 1100, kDate},
    {QStringLiteral("Dotyczy"), 2500},
    {QStringLiteral("Wartość netto"), 1300, kMoney},
    {QStringLiteral("Kwota VAT"), 1200, kMoney},
    {QStringLiteral("Wartość brutto"), 1300, kMoney},
    {QStringLiteral("Waluta"), 700},
    {QStringLiteral("Nr kontrahenta"), 0},
    {QStringLiteral("Symbol kontrahenta"), 0},
    {QStringLiteral("Nazwa kontrahenta"), 2500},
    {QStringLiteral("Zapłacono"), 1300, kMoney},
    {QStringLiteral("Do zapłaty"), 1300, kMoney},
    {QStringLiteral("Termin płatności"), 1100, kDate},
    {QStringLiteral("Po terminie"), 900},
    {QStringLiteral("Forma płatności"), 1400},
    {QStringLiteral("Data zapłaty"), 1100, kDate},
    {QStringLiteral("Przekazano do"), 1500},
    {QStringLiteral("Zatw.merytorycznie"), 1800},
    {QStringLiteral("Zatw.do zapłaty"), 1800},
    {QStringLiteral("Uwagi"), 2500},
    {QStringLiteral("Miesiąc"), 700},
    {QStringLiteral("Rok"), 600},
    {QStringLiteral("Wprowadził"), 900},
    {QStringLiteral("Zamkniety"), 900, kYesNo},
};

// A reference into the shared state, not a copy, so a change of register is seen at the next call.
const shell::PurchaseRegister &reg()
{
    return shell::PrgStan().ZakRejestr;
}

} // namespace

// The designated initialisers must keep the order in which Setup declares its fields.
karZADOK::karZADOK(QWidget *parent)
    : RegisterWindowBase({.name = QStringLiteral("karZADOK"),
                          .caption = kCaption,
                          .section = kCaption,
                          .baseQuery = QString::fromUtf8(DocumentListSelect),
                          .sortOrder = QStringLiteral("1"),
                          .popupKind = QStringLiteral("kardok"),
                          .columns = kColumns,
                          .numberField = QStringLiteral("Numer"),
                          .defaultSortColumn = DocumentNumberColumn,
                          .defaultOrder = QString::fromUtf8(DocumentNumberOrder),
                          .sumFields = documentListSums(),
                          .record = QStringLiteral("Dokument")},
                         parent)
{
    buildBands();
    gridZAPOZ.setObjectName(QStringLiteral("gridZAPOZ"));
    controls::describe(&gridZAPOZ, QStringLiteral("Kwoty według stawek VAT"));
    // Both objects are members, not heap children. The grid is declared after its data control, so
    // it is destroyed first and doesn't outlive its source.
    gridZAPOZ.setDataControl(&dataZAPOZ);
    gridZAPOZ.setColumnFormat(0, kMoney);
    gridZAPOZ.setColumnFormat(2, kMoney);
    gridZAPOZ.setColumnFormat(3, kMoney);
    // Relies on the base class having set a QVBoxLayout; the static cast doesn't check it.
    auto *column = static_cast<QVBoxLayout *>(layout());
    const int gridAt = column->indexOf(gridPane());
    // The pane goes directly below the main grid, and the stretch factors 3 and 7 share the free
    // height 30 to 70 while both are shown.
    column->insertWidget(gridAt + 1, &gridZAPOZ, 3);
    column->setStretchFactor(gridPane(), 7);
    // followRows comes first so that the buttons match the new row even if loading its lines takes
    // time or fails.
    connect(DataSource(), &controls::DataControl::Reposition, this, [this] {
        followRows();
        PozRefresh();
    });
}

// Creates the filter boxes and buttons, places them in the bar and connects them. It has to run
// before anything that touches these pointers, such as setRights, bindLists or filter, which don't
// test them for null.
void karZADOK::buildBands()
{
    // The kinds list is filled by fillKinds, not by bindFilterLists, because RejestrChange has to
    // refill it on its own.
    cmbDokum = filterList("cmbDokum", QString(), QStringLiteral("SWDZA"));
    txtNumdok = controls::named<QLineEdit>("txtNumdok", nullptr);
    txtNazwa = controls::named<QLineEdit>("txtNazwa", nullptr);
    txtDotyczy = controls::named<QLineEdit>("txtDotyczy", nullptr);
    cmbForma = filterList("cmbForma", QStringLiteral("SELECT indfpl, nazwa FROM swfpl ORDER BY nazwa"),
                          QStringLiteral("SWFPL"));
    cmbIndkom = filterList("cmbIndkom", QStringLiteral("SELECT indkom, nazwa FROM swkom ORDER BY nazwa"),
                           QStringLiteral("SWKOM"));
    cmdNowy = controls::pushButton(this, QStringLiteral("cmdNowy"), QStringLiteral("&Nowy"));
    cmdPopraw = controls::pushButton(this, QStringLiteral("cmdPopraw"), QStringLiteral("&Popraw"));
    cmdUsun = controls::pushButton(this, QStringLiteral("cmdUsun"), QStringLiteral("&Usuń"));
    cmdWybierz = controls::pushButton(this, QStringLiteral("cmdWybierz"), QStringLiteral("Wybierz"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));

    setBandBar(registerBar(this, QStringLiteral("coolZADOK"),
                           {{"pboxDokum", QStringLiteral("&Dokument"), cmbDokum, 1200},
                            {"pboxNumdok", QStringLiteral("Numer dokumentu"), txtNumdok, 1500},
                            {"pboxNazwa", QStringLiteral("Nazwa, nip kontrahenta"), txtNazwa, 2000},
                            {"pboxNIP", QStringLiteral("Dotyczy"), txtDotyczy, 1500},
                            {"pboxForma", QStringLiteral("Forma płatności"), cmbForma, 1500},
                            {"pboxIndkom", QStringLiteral("Przekazano do"), cmbIndkom, 1500}},
                           {cmdNowy, cmdPopraw, cmdUsun, cmdWybierz, cmdZamknij}, 5000));

    // The text boxes reload the rows on Enter, not on each keystroke; the lists reload as soon as
    // their value changes. The cmdWybierz button applies typed text without Enter.
    const auto refresh = [this] { KarRefresh(false); };
    for (QLineEdit *box : {txtNumdok, txtNazwa, txtDotyczy})
        connect(box, &QLineEdit::returnPressed, this, refresh);
    for (controls::OrvCombo *list : {cmbDokum, cmbForma, cmbIndkom})
        connect(list, &controls::OrvCombo::ValueChanged, this, refresh);
    connect(cmbDokum, &controls::OrvCombo::ListRequest, this, [this] {
        fillKinds(cmbDokum);
        KarRefresh(false);
    });
    connect(cmdWybierz, &QPushButton::clicked, this, refresh);
    connect(cmdNowy, &QPushButton::clicked, this, &karZADOK::cmdNowy_Click);
    connect(cmdPopraw, &QPushButton::clicked, this, &karZADOK::cmdPopraw_Click);
    connect(cmdUsun, &QPushButton::clicked, this, &karZADOK::cmdUsun_Click);
    connect(cmdZamknij, &QPushButton::clicked, this, [this] { masterdata::closeRegister(this); });
}

// Reads the right to the current register once and keeps it in m_mayEdit for followRows. With the
// flag set and no register chosen (Indrza below 1), New is enabled even if the rights refuse it,
// while Edit and Delete still follow m_mayEdit. cmdNowy_Click then checks for a register itself.
void karZADOK::setRights(bool registerMissingAllowsNew)
{
    m_mayEdit = !connection::UprReadOnly(QStringLiteral("swrza"), reg().Indrza);
    cmdNowy->setEnabled(m_mayEdit);
    if (registerMissingAllowsNew && reg().Indrza < 1)
        cmdNowy->setEnabled(true);
    followRows();
}

void karZADOK::followRows()
{
    // A negative bookmark means there is no current row.
    const bool current = grid()->Bookmark() >= 0;
    for (QPushButton *button : {cmdPopraw, cmdUsun})
        button->setEnabled(m_mayEdit && current);
}

void karZADOK::bindLists(const db::Database &database)
{
    bindFilterLists({cmbForma, cmbIndkom}, database);
    fillKinds(cmbDokum);
}

// The pane's data control gets its database before load, because loading can move the current row
// and so query the VAT lines. The currency fill comes last, as it may reload the rows and needs
// the window ready.
void karZADOK::open(const db::Database &database)
{
    ui::HourglassGuard hourglass;
    setRights(true);
    dataZAPOZ.setDatabase(database);
    bindLists(database);
    load(database);
    KolumnyUstaw();
    AktWalutyUzupelnij();
}

// Unlike open, it passes false, so New follows the rights even without a register.
void karZADOK::BaseChange()
{
    ui::HourglassGuard hourglass;
    setRights(false);
    dataZAPOZ.setDatabase(connection::BaseCurrent());
    bindLists(connection::BaseCurrent());
    load(connection::BaseCurrent());
    KolumnyUstaw();
}

// The kinds and the columns depend on the register, so both are set before the rows are read
// again.
void karZADOK::RejestrChange()
{
    setRights(false);
    fillKinds(cmbDokum);
    KolumnyUstaw();
    KarRefresh(false);
}

void karZADOK::MonthChange()
{
    KarRefresh(false);
}

void karZADOK::GridRefresh()
{
    RegisterWindowBase::GridRefresh();
    framework::GridFontSet(gridZAPOZ, false);
}

// Built anew from the boxes at each call. The conditions and their description both come from this
// result, so they describe the same filter. setCurrent brings in the program state first, then the
// boxes fill their own fields.
DocumentFilter karZADOK::filter() const
{
    DocumentFilter f;
    f.setCurrent(shell::PrgStan());
    f.numdok = txtNumdok->text();
    f.nazwa = txtNazwa->text();
    f.dotyczy = txtDotyczy->text();
    f.dokum = cmbDokum->Value();
    f.dokumText = cmbDokum->Text();
    f.forma = cmbForma->Value();
    f.formaText = cmbForma->Text();
    f.indkom = cmbIndkom->Value();
    f.indkomText = cmbIndkom->Text();
    return f;
}

QString karZADOK::quickFilter() const
{
    return masterdata::conditionsOf(documentFilters(filter()));
}

QString karZADOK::quickFilterDescription() const
{
    return masterdata::descriptionOf(documentFilters(filter()));
}

// Follows the New button, so it is also true in the case where setRights enables New without a
// register.
bool karZADOK::editingAllowed() const
{
    return cmdNowy->isEnabled();
}

// Asks for the pane's own hidden flag, not isVisible, which would be false while the window itself
// isn't shown yet and would leave the lines unloaded during opening.
bool karZADOK::paneShown() const
{
    return !gridZAPOZ.isHidden();
}

void karZADOK::KolumnyUstaw()
{
    const DocumentColumns columns = documentColumns(reg());
    if (columns.knownKind) {
        // A register with a pane can't show the sum at the same time, so the sum is turned off.
        // The base version is called because the override would also set the pane and load the
        // lines, which the steps below do.
        if (columns.pane && sumShown()) {
            RegisterWindowBase::KarSumuj(false);
            setFocus();
        }
        // For an unknown kind the pane stays as it was, and the user is warned only if a register
        // is chosen.
        gridZAPOZ.setVisible(columns.pane && !sumShown());
    } else if (reg().Indrza > 0) {
        ui::message(this, QStringLiteral("Błędny rodzaj rejestru zakupów. Progam może działać niepoprawnie"),
                    ui::Icon::Critical);
    }
    // Hiding comes second, so a column named in both lists ends up hidden.
    for (int column : columns.shown)
        grid()->setColumnHidden(column, false);
    for (int column : columns.hidden)
        grid()->setColumnHidden(column, true);
    skipFailure([&] { framework::ColumnsSetWidth(*grid(), kCaption); });
    if (paneShown())
        PozRefresh();
}

// The pane gives way to the sum and returns with it off, if the register has one. Repainting is
// held back so both changes appear together. The lines are loaded afterwards because PozRefresh
// does nothing while the pane is hidden, so row moves made meanwhile were not followed.
void karZADOK::KarSumuj(bool wsk_suma)
{
    setUpdatesEnabled(false);
    gridZAPOZ.setVisible(!wsk_suma && documentColumns(reg()).pane);
    RegisterWindowBase::KarSumuj(wsk_suma);
    setUpdatesEnabled(true);
    if (paneShown())
        PozRefresh();
}

QString karZADOK::currentNumber()
{
    db::Recordset &rows = DataSource()->Recordset();
    const int row = grid()->Bookmark();
    if (!rows.isOpen() || row < 0)
        return {};
    const QVariant number = rows.valueAt(row, rows.fieldIndex(QStringLiteral("Numer")));
    return number.isNull() ? QString() : number.toString();
}

// Returns at once for a hidden pane, so whoever shows the pane must call this afterwards. Errors
// are reported here and not passed on, since it also runs from the Reposition signal.
void karZADOK::PozRefresh()
{
    if (!paneShown())
        return;
    try {
        ui::HourglassGuard hourglass;
        dataZAPOZ.setRecordSource(documentLinesQuery(reg().Indrza, currentNumber()));
        dataZAPOZ.Refresh();
        // Set again after each refresh, in the order of the query's columns. Columns 0, 2 and 3
        // are the amounts that the constructor gave the money format; column 1 is the rate.
        const QStringList captions{QStringLiteral("Wartość netto"), QStringLiteral("Stawka VAT"),
                                   QStringLiteral("Kwota VAT"), QStringLiteral("Wartość brutto"),
                                   QStringLiteral("Uwagi")};
        for (int column = 0; column < captions.size(); ++column)
            gridZAPOZ.setCaption(column, captions[column]);
    } catch (const std::exception &error) {
        shell::ErrorReport(shell::errInfo(error), windowTitle() + QStringLiteral(":PozRefresh"));
    }
}

void karZADOK::activationChanged(bool active)
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    if (!main)
        return;
    // "&Rozlicz" follows the window with the other register commands.
    if (active)
        main->showRegisterBox(true);
}

void karZADOK::cmdNowy_Click()
{
    if (!registers::ZakRejestrJest())
        return;
    // Defined VAT rates are required only if the register uses them. Answering Yes below opens the
    // rates and ends here; the user has to choose New again.
    if (registers::RekordIstnieje(QStringLiteral("swvat"), QString()) || !reg().StawkiVAT) {
        ui::HourglassGuard hourglass;
        openNewDocument(this);
        return;
    }
    if (ui::ask(this,
                QStringLiteral("Aby wprowadzić dane dokumentu niezbędne jest zdefiniowanie stawek VAT. Chcesz "
                               "zdefiniować stawki VAT teraz?"),
                ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
        shell::runCommand(QStringLiteral("mnuSloStawkiVAT"));
}

// Reads the whole document afresh by register and number, as the list may be older than the
// database. A failed read leaves gone false, so it isn't announced as a missing document.
void karZADOK::cmdPopraw_Click()
{
    if (grid()->Bookmark() < 0 || refuseDeletedRow())
        return;
    const QString number = currentNumber();
    ui::HourglassGuard hourglass;
    bool gone = false;
    skipFailure([&] {
        db::Recordset row = connection::BaseCurrent().openRecordset(
            QStringLiteral("SELECT * FROM zadok WHERE Indrza = ? AND Numer = ?"), db::RecordsetType::Snapshot,
            {reg().Indrza, number});
        gone = row.eof();
        if (!gone)
            openStoredDocument(this, row);
    });
    if (gone)
        tellRecordGone();
}

void karZADOK::gridDoubleClicked()
{
    if (shell::settings().PoprawDwuklik == QLatin1String("1")) {
        cmdPopraw_Click();
        return;
    }
    const int row = grid()->Bookmark();
    const int column = grid()->currentIndex().column();
    db::Recordset &rows = DataSource()->Recordset();
    if (row < 0 || column < 0 || !rows.isOpen() || refuseDeletedRow())
        return;
    const QString caption = grid()->model()->headerData(column, Qt::Horizontal).toString();
    const QVariant kind = rows.valueAt(row, 8);
    payments::ZaplataZakOkno(caption, kind.isNull() ? QString() : kind.toString(), currentNumber(),
                             rows.valueAt(row, 2).toDate());
}

// Goes from refusal to questions: a closed month refuses, then the number is compared with the
// register's last one, then comes the final question. If the last number is 15 and the row holds
// 14, a register without number editing only offers to correct the document and returns false; one
// with it asks an extra question first. If the last number can't be read, last stays empty and a
// numbered document is treated as not the last.
bool karZADOK::confirmDelete(const QVariantMap &row)
{
    const QString number = row.value(QStringLiteral("Numer")).toString();
    if (row.value(QStringLiteral("Wskzam")).toInt() != 0) {
        ui::message(this,
                    QStringLiteral("Dokument należy do zamkniętego miesiąca. Otwórz miesiąc (menu Narzędzia, polecenie "
                                   "Zamknięcie miesiąca) i spróbuj ponownie."),
                    ui::Icon::Exclamation, kTitle);
        return false;
    }
    QString last;
    skipFailure([&] {
        qint32 counter = 0;
        QDate lastDate;
        last = registers::NumerOstatni(QStringLiteral("zadok"), QStringLiteral("swrza"), QStringLiteral("data"),
                                       reg().Indrza, row.value(QStringLiteral("Data")).toDate(), counter, lastDate);
    });
    if (last != number) {
        if (!reg().NumEdycja) {
            if (ui::ask(this,
                        QStringLiteral("Usunięty może zostać tylko ostatni dokument. Możesz poprawić dokument z "
                                       "niezamkniętego miesiąca. Chcesz poprawić dokument teraz?"),
                        ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No, kTitle) == ui::Answer::Yes)
                cmdPopraw_Click();
            return false;
        }
        if (ui::ask(this,
                    QStringLiteral("Ustawiona jest opcja edycji numeru przez użytkownika. Program nie może stwierdzić "
                                   "czy usuwany dokument jest ostatnim dokumentem w rejestrze. Usunąć dokument?"),
                    ui::Buttons::YesNo, ui::Icon::Information, ui::Answer::No, kTitle) != ui::Answer::Yes)
            return false;
    }
    return ui::ask(this, QStringLiteral("Dokument: ") + number + QStringLiteral(" zostanie usunięty. Usunąć dokument?"),
                   ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::Yes, kTitle) == ui::Answer::Yes;
}

void karZADOK::cmdUsun_Click()
{
    // The rights are read again here, because m_mayEdit holds them only as last read.
    if (connection::UprReadOnly(QStringLiteral("swrza"), reg().Indrza) || refuseDeletedRow())
        return;
    db::Recordset &rows = DataSource()->Recordset();
    const int current = grid()->Bookmark();
    if (!rows.isOpen() || current < 0)
        return;
    // The values are copied out of the row set, so the later steps don't depend on the current row
    // staying where it is.
    QVariantMap row;
    for (const char *field : {"Numer", "Data", "Wskzam"})
        skipFailure(
            [&] { row.insert(QLatin1String(field), rows.valueAt(current, rows.fieldIndex(QLatin1String(field)))); });
    db::Database database = connection::BaseCurrent();
    bool stored = false;
    try {
        // Checked before any question, so the user isn't asked about a document that has already
        // gone.
        stored = documentStored(database, reg(), row.value(QStringLiteral("Numer")).toString());
    } catch (const std::exception &error) {
        shell::ErrorReport(shell::errInfo(error), windowTitle() + QStringLiteral(":UsunClick"));
        return;
    }
    if (!stored) {
        tellRecordGone();
        return;
    }
    if (!confirmDelete(row))
        return;
    // The neighbour's number has to be taken before the delete, while the row still has its place
    // in the set; KarRefreshRow receives it afterwards.
    QString neighbour;
    skipFailure([&] {
        rows.setAbsolutePosition(current);
        const QVariant next = framework::RstNeighbourValue(rows, QStringLiteral("Numer"));
        neighbour = framework::isNullOrEmpty(next) ? QString() : next.toString();
    });
    try {
        // Only Deleted goes on to the refreshes. Kept ends without a message here, and Gone tells
        // the user.
        switch (deleteDocument(database, reg(), row.value(QStringLiteral("Numer")).toString())) {
        case framework::DeleteOutcome::Deleted:
            break;
        case framework::DeleteOutcome::Kept:
            return;
        case framework::DeleteOutcome::Gone:
            tellRecordGone();
            return;
        }
    } catch (const std::exception &error) {
        shell::ErrorReport(shell::errInfo(error), windowTitle() + QStringLiteral(":UsunClick"));
        return;
    }
    KarRefreshRow(QStringLiteral("Usun"), neighbour, row.value(QStringLiteral("Data")).toDate());
    // The document is already deleted, so a failure in refreshing the other windows is passed over
    // and doesn't look like a failed delete. A window that isn't open gives a null pointer and is
    // skipped.
    skipFailure([] {
        if (auto *lines = dynamic_cast<shell::RegisterWindow *>(shell::findWindow(QStringLiteral("karZAPOZ"))))
            lines->KarRefresh(true);
    });
    skipFailure([] { registers::BilansOdswiezZak(); });
}

// Runs once per database, marked by the AktWaluty parameter. The mark is saved after the update,
// so a failure in between leaves it at 0 and the fill is repeated; that does no harm, as it
// touches only rows whose currency is null. The list is reloaded only when the mark was saved.
void karZADOK::AktWalutyUzupelnij()
{
    ui::HourglassGuard hourglass;
    try {
        db::Database database = connection::BaseCurrent();
        if (connection::BaseParRead(database, QStringLiteral("AktWaluty"), QStringLiteral("0")) != QLatin1String("0"))
            return;
        database.execute(QStringLiteral("UPDATE zadok SET Indwal = 'PLN' WHERE Indwal Is Null"));
        if (connection::BaseParSave(database, QStringLiteral("AktWaluty"), QStringLiteral("1")))
            KarRefresh(false);
    } catch (...) {
        // Tried again at the next opening.
        shell::recordSkipped(std::source_location::current(), "step failed, passed over");
    }
}

} // namespace purchases

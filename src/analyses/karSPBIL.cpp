/*
 * Builds a window that turns four boxes into one balance query and shows its rows in a read-only
 * grid. The constructor just assembles the widgets; open gives them their database, fills the
 * lists and runs the first query. Box changes, the choose button, header clicks and changes of
 * database or month lead to KarRefresh, which appends m_sortText to the text from balanceQuery,
 * lets showRows run it and then has ZaznaczSumy mark the totals. The sort text is shared by the
 * header clicks, the stored setting and the SQL, so a stored one is checked before use.
 */
#include "analyses/karSPBIL.h"

#include "analyses/WindowParts.h"
#include "framework/ColumnWidths.h"
#include "framework/CommandState.h"
#include "framework/GridPopup.h"
#include "framework/RowCommands.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/Twips.h"
#include "platform/ui/Ui.h"
#include "shell/BandBar.h"
#include "shell/DatabaseLink.h"
#include "shell/Settings.h"
#include "shell/mdiMenu.h"

#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QVBoxLayout>

namespace analyses {

const QString karSPBIL::kCaption = QStringLiteral("Bilans sprzedaż - zakupy");

namespace {

// One grid column as designed. The place in kColumns must match the field order of the balance
// query, because captions, formats and widths are all assigned by index; a sort position is that
// index plus one.
struct Column {
    const char *caption;
    int twips;
    const char *format;
};

const Column kColumns[] = {{"Sekcja", 705, ""},
                           {"Nazwa pozycji", 4995, ""},
                           {"Znak", 495, ""},
                           {"Wartość netto", 1500, "#,##0.00"},
                           {"Kwota VAT", 1500, "#,##0.00"},
                           {"Wartość brutto", 1500, "#,##0.00"},
                           {"Uwagi", 7995, ""}};
constexpr int kColumnCount = int(std::size(kColumns));

// The first field is the value, the second the text with a two-digit month: 3 and 2024 give
// "3.2024" and "03.2024", while 12 gives "012.2024", cut by Right to "12.2024". The order is
// newest first, and UstawOkres relies on that when it picks months by list index.
const QString kMonthSource = QStringLiteral(
    "SELECT miesiac & '.' & rok, Right('0' & miesiac & '.' & rok,7) FROM dboko ORDER BY rok DESC, miesiac DESC");

QString orderKey()
{
    return QStringLiteral("Order ") + karSPBIL::kCaption;
}

// A sort text the window could have written: positions of its seven columns only.
bool sortTextValid(const QString &sortText)
{
    if (!framework::SortOrderValid(sortText, QStringLiteral("1")))
        return false;
    // Each run of digits must be a position from 1 to 7, as the text ends up behind ORDER BY: "8"
    // is refused. A number too long for an int converts to 0 and is refused as well.
    static const QRegularExpression position(QStringLiteral("\\d+"));
    for (const QRegularExpressionMatch &match : position.globalMatch(sortText))
        if (match.captured().toInt() < 1 || match.captured().toInt() > kColumnCount)
            return false;
    return true;
}

// The box gets its statement here but no database; open has to set that before the list can be
// loaded.
controls::OrvCombo *monthBox(const char *name)
{
    auto *box = controls::named(new controls::OrvCombo, QString::fromLatin1(name));
    box->setSql(kMonthSource);
    box->setSlownik(QStringLiteral("DBOKO"));
    return box;
}

} // namespace

karSPBIL::karSPBIL(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("karSPBIL"));
    setWindowTitle(QStringLiteral("Bilans"));
    shell::setWindowTag(this, QStringLiteral("bilans"));
    buildBands();
    gridSPBIL.setObjectName(QStringLiteral("gridSPBIL"));
    controls::describe(&gridSPBIL, kCaption);
    gridSPBIL.setDataControl(&dataSPBIL);
    for (int column = 0; column < kColumnCount; ++column)
        gridSPBIL.setColumnFormat(column, QString::fromLatin1(kColumns[column].format));
    gridSPBIL.setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridSPBIL.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&gridSPBIL, &QWidget::customContextMenuRequested, this, [this](const QPoint &pointer) {
        framework::GridPopupMenu(QStringLiteral("bilans"), 2, pointer, this, gridSPBIL, false, false);
    });
    // Header sections count from 0 and sort positions from 1, so a click on "Nazwa pozycji",
    // section 1, arrives as position 2.
    connect(gridSPBIL.horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { headerClicked(column + 1); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(coolSPBIL);
    // The layout makes the grid a child of the window although it is a member. That works because
    // members are destroyed before the QWidget base deletes its children, and the grid, declared
    // after dataSPBIL, goes before its data source.
    layout->addWidget(&gridSPBIL);
    // The window sees these keys before its controls do.
    auto *toGrid = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    // Restricts the shortcut to times when the focus is in this window or one of its children.
    toGrid->setContext(Qt::WidgetWithChildrenShortcut);
    connect(toGrid, &QShortcut::activated, this, [this] { gridSPBIL.setFocus(Qt::ShortcutFocusReason); });
    auto *toKind = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    toKind->setContext(Qt::WidgetWithChildrenShortcut);
    connect(toKind, &QShortcut::activated, this, [this] { cmbRodzaj->setFocus(Qt::ShortcutFocusReason); });
    m_activation = new ActivationWatch(*this, &karSPBIL::followActivation);
}

karSPBIL::~karSPBIL()
{
    // The commands go with the window, before its grid does.
    delete m_activation;
}

void karSPBIL::buildBands()
{
    coolSPBIL = new shell::BandBar(QStringLiteral("coolSPBIL"), this);
    cmbRodzaj = controls::named(new controls::OrvCombo, QStringLiteral("cmbRodzaj"));
    cmbRodzaj->setSql(balanceKindList());
    cmbGrupa = controls::named(new controls::OrvCombo, QStringLiteral("cmbGrupa"));
    cmbMiesod = monthBox("cmbMiesod");
    cmbMiesdo = monthBox("cmbMiesdo");
    addListBands(*coolSPBIL, {{"pboxRodzaj", "&Rodzaj", cmbRodzaj, 1305},
                              {"pboxGrupa", "&Grupuj wg", cmbGrupa, 1995},
                              {"pboxDataod", "Od miesiąca", cmbMiesod, 1305},
                              {"pboxDatado", "Do miesiąca", cmbMiesdo, 1305}});
    addButtonBand(*coolSPBIL, buttonBand(this, cmdWybierz, cmdZamknij), 2100);
    // The grouping list depends on the kind, so it is reloaded before the query reads both boxes.
    // The other three boxes have nothing depending on them and refresh directly.
    connect(cmbRodzaj, &controls::OrvCombo::ValueChanged, this, [this] {
        UstawGrupy();
        KarRefresh(false);
    });
    for (controls::OrvCombo *box : {cmbGrupa, cmbMiesod, cmbMiesdo})
        connect(box, &controls::OrvCombo::ValueChanged, this, [this] { KarRefresh(false); });
    connect(cmdWybierz, &QPushButton::clicked, this, [this] { KarRefresh(false); });
}

// Also runs again from BaseChange, so each step must bear repeating on a window in use. The stored
// sort text is read anew each time, which replaces an order the user clicked but did not save.
void karSPBIL::open(const db::Database &database)
{
    wentThroughOrReported(*this, "Form_Load", [&] {
        ui::HourglassGuard hourglass;
        shell::BarsSetWidth(*coolSPBIL, kCaption, 1);
        // The stored order goes into the query: only an order the window itself could have written.
        const QString stored = shell::RegParProgRead(orderKey(), QStringLiteral("1"));
        m_sortText = sortTextValid(stored) ? stored : QStringLiteral("1");
        dataSPBIL.setDatabase(database);
        // The kinds must be loaded before UstawGrupy reads the chosen one, and the months before
        // UstawOkres selects among them.
        for (controls::OrvCombo *box : {cmbMiesod, cmbMiesdo, cmbRodzaj}) {
            box->setDatabase(database);
            reloadFromDatabase(*box);
        }
        UstawGrupy();
        UstawOkres();
    });
    KarRefresh(false);
    GridRefresh();
}

void karSPBIL::UstawGrupy()
{
    reloadList(*cmbGrupa, balanceGroupingList(cmbRodzaj->Value().toString()));
}

// Sets both ends of the range to the main window's period, or to the whole list if there is none.
// Clicks are blocked meanwhile so that no refresh runs with one new month and one old; both
// callers refresh once afterwards.
void karSPBIL::UstawOkres()
{
    for (controls::OrvCombo *box : {cmbMiesod, cmbMiesdo})
        box->setBlockClick(true);
    const shell::mdiMenu *main = shell::mdiMenu::instance();
    const QVariant period = main ? main->cmbOkres()->value() : QVariant();
    if (!period.toString().isEmpty()) {
        cmbMiesod->setValue(period);
        cmbMiesdo->setValue(period);
    } else {
        // With the newest month first, index 0 is the end of the range and the last index its
        // start: 30 months give 0 and 29. An empty list gives -1 for both, meaning no selection.
        cmbMiesdo->setListIndex(cmbMiesdo->ListCount() > 0 ? 0 : -1);
        cmbMiesod->setListIndex(cmbMiesod->ListCount() - 1);
    }
    for (controls::OrvCombo *box : {cmbMiesod, cmbMiesdo})
        box->setBlockClick(false);
}

BalanceChoice karSPBIL::choice() const
{
    return {cmbRodzaj->Value().toString(), cmbGrupa->Value().toString(), cmbMiesod->Value(), cmbMiesdo->Value()};
}

QString karSPBIL::printHeading() const
{
    return QStringLiteral("Rodzaj: ") + cmbRodzaj->Text() + QStringLiteral(" wg: ") + cmbGrupa->Text();
}

// The four texts are ignored, since this window has no filter. UseFilter just tells whether to
// leave the window title alone, as a header click does.
void karSPBIL::KarRefresh(bool UseFilter, const QString &, const QString &, const QString &, const QString &)
{
    wentThroughOrReported(*this, "KarRefresh", [&] {
        ui::HourglassGuard hourglass;
        // Cleared before the query is built, so that the early return below leaves an empty
        // description while the grid keeps its rows.
        m_filtrOpis.clear();
        const QString query = balanceQuery(choice());
        if (query.isEmpty())
            return;
        m_filtrOpis = QStringLiteral("Za okres: ") + cmbMiesod->Text() + QStringLiteral(" - ") + cmbMiesdo->Text();
        if (!UseFilter)
            setWindowTitle(kCaption);
        // balanceQuery must return a statement without an ORDER BY of its own. The totals are
        // marked afterwards because they are looked up in the new rows.
        showRows(query + QStringLiteral(" ORDER BY ") + m_sortText);
        ZaznaczSumy();
        framework::FiltrStatusShow(QString(), this);
    });
}

void karSPBIL::showRows(const QString &source)
{
    QList<int> widths;
    // A hidden column is noted as width 0, so one list carries both facts: 705, 0, 495 means that
    // the second column is hidden again after the refresh.
    for (int column = 0; column < gridSPBIL.horizontalHeader()->count(); ++column)
        widths << (gridSPBIL.isColumnHidden(column) ? 0 : gridSPBIL.ColWidth(column));
    const int leftColumn = gridSPBIL.LeftCol();
    const QString previous = dataSPBIL.RecordSource();
    dataSPBIL.setRecordSource(source);
    try {
        dataSPBIL.Refresh();
    } catch (...) {
        // A failed statement must not stay behind as the record source. The old one is put back
        // and the error goes on to KarRefresh for reporting.
        dataSPBIL.setRecordSource(previous);
        throw;
    }
    for (int column = 0; column < kColumnCount; ++column)
        gridSPBIL.setCaption(column, QString::fromUtf8(kColumns[column].caption));
    // Remembered widths fit by index only while the number of columns is unchanged. On the first
    // fill, or after any change in that number, the designed widths are used instead.
    if (widths.size() != gridSPBIL.horizontalHeader()->count()) {
        applyDesignedWidths();
        return;
    }
    for (int column = 0; column < widths.size(); ++column) {
        gridSPBIL.setColumnHidden(column, widths[column] == 0);
        if (widths[column] > 0)
            gridSPBIL.setColWidth(column, widths[column]);
    }
    if (leftColumn > 0)
        gridSPBIL.setLeftCol(leftColumn);
}

void karSPBIL::applyDesignedWidths()
{
    // The designed widths come first, so that the widths kept under kCaption can override them.
    for (int column = 0; column < kColumnCount; ++column)
        controls::setColumnWidthTwips(gridSPBIL, column, kColumns[column].twips);
    framework::ColumnsSetWidth(gridSPBIL, kCaption);
}

void karSPBIL::ZaznaczSumy()
{
    // Old marks are cleared even if the new choice has no totals to mark.
    gridSPBIL.clearSelBookmarks();
    if (!marksTotals(cmbRodzaj->Value().toString(), cmbGrupa->Value().toString()))
        return;
    db::Recordset &rows = dataSPBIL.Recordset();
    // A section without a row is skipped. Each one found also becomes the current row, so the last
    // found, E if present, stays current.
    for (const char *section : {"A", "C", "E"}) {
        rows.findFirst(QStringLiteral("Sekcja = '%1' ").arg(QLatin1String(section)));
        if (rows.noMatch())
            continue;
        const int row = int(rows.absolutePosition());
        dataSPBIL.setCurrentRow(row);
        gridSPBIL.setBookmark(row);
        gridSPBIL.addSelBookmark(row);
    }
}

void karSPBIL::headerClicked(int position)
{
    m_sortText = SortujKolumne(m_sortText, position);
    KarRefresh(true);
}

void karSPBIL::KarSaveParam(const QString &opcja)
{
    wentThroughOrReported(*this, "KarSaveParam", [&] {
        if (opcja == QLatin1String("0")) {
            // Option "0" restores the standard order. Starting from a fixed text makes the outcome
            // independent of the user's last sorting, and headerClicked also reruns the query, so
            // the grid shows the order that is saved below.
            m_sortText = QStringLiteral("1 DESC");
            headerClicked(2);
            ui::message(
                this,
                QStringLiteral("Standardowa szerokość kolumn tablicy zostanie ustawiona po ponownym otwarciu okna."),
                ui::Icon::Information);
        }
        shell::RegParProgSave(orderKey(), m_sortText);
        shell::BarsSaveWidth(*coolSPBIL, kCaption);
        framework::ColumnsSaveWidth(gridSPBIL, kCaption, opcja);
    });
}

void karSPBIL::BaseChange()
{
    ui::HourglassGuard hourglass;
    open(shell::databaseLink().current());
}

void karSPBIL::MonthChange()
{
    // Overwrites months the user picked in the boxes, then queries once for the new range.
    UstawOkres();
    KarRefresh(false);
}

void karSPBIL::GridRefresh()
{
    framework::GridFontSet(gridSPBIL);
}

// Works on the main window's shared menus, hence static. On deactivation just KarMenuEnable is
// called; the filter and sum commands are left as they stand.
void karSPBIL::followActivation(bool active)
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    if (!main)
        return;
    framework::KarMenuEnable(active, false);
    if (!active)
        return;
    main->showRegisterBox(false);
    framework::MenuFiltrEnable(false);
    framework::MenuSumujEnable(false, false);
    framework::FiltrStatusShow(QString());
}

} // namespace analyses

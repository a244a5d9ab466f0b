/*
 * Drives a register window: a grid bound to a data control and filled by one SELECT put together
 * from the setup's base query, a quick filter, a kept filter add-on and a sort order. load() must
 * come first, as it gives the data control its database; later reloads go through KarRefresh(),
 * which stores the filter, runs the query and then the sums if their bar is shown. A separate card
 * adds or corrects a row, and while it is visible the user's moves in the grid are copied into its
 * key box; m_programMoves holds that back while the program itself moves. Becoming the active MDI
 * window takes over the shared register commands, and losing that place gives them up.
 */
#include "framework/RegisterWindowBase.h"

#include "framework/ButtonKeys.h"
#include "framework/ColumnWidths.h"
#include "framework/CommandState.h"
#include "framework/Commands.h"
#include "framework/GridPopup.h"
#include "framework/RecordHelpers.h"
#include "framework/RowCommands.h"
#include "framework/SumBar.h"
#include "framework/WindowManagement.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/Twips.h"
#include "platform/db/Database.h"
#include "platform/dberror/DbError.h"
#include "platform/ui/Ui.h"
#include "shell/DatabaseLink.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/Settings.h"
#include "shell/Twips.h"
#include "shell/mdiMenu.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <exception>

namespace framework {

namespace {

// The engine's number for a Like pattern it cannot read. The program's own patterns are sound, so
// such a pattern is what the user typed into a filter.
constexpr int kUnreadablePattern = 93;

// A failing member reports under the window's caption and the operation, but for a filter pattern
// the engine cannot read, which is told to the user; the caller never sees it.
template <typename Body>
void reportedOrPatternTold(const QWidget &window, const char *operation, Body body)
{
    try {
        body();
    } catch (const db::DbError &error) {
        // The wait pointer goes off first, so that the user does not face a message box under an
        // hourglass.
        ui::hourglass(false);
        if (error.number() == kUnreadablePattern)
            ui::message(const_cast<QWidget *>(&window), QString::fromUtf8(kPatternMessage), ui::Icon::Information);
        else
            shell::ErrorReport(shell::errInfo(error),
                               window.windowTitle() + QLatin1Char(':') + QLatin1String(operation));
    } catch (const std::exception &error) {
        ui::hourglass(false);
        shell::ErrorReport(shell::errInfo(error), window.windowTitle() + QLatin1Char(':') + QLatin1String(operation));
    }
}

// Counts a move the program makes while it lasts.
class ProgramMove {
public:
    // A count and not a flag, so that moves may nest: with two alive, the end of the inner one
    // takes 2 to 1 and followCurrentRow() still holds back. The destructor also runs when a query
    // throws, so a failure cannot leave the count raised.
    explicit ProgramMove(int &count) : m_count(count) { ++m_count; }
    ~ProgramMove() { --m_count; }
    // A copy would count down without having counted up.
    ProgramMove(const ProgramMove &) = delete;
    ProgramMove &operator=(const ProgramMove &) = delete;

private:
    int &m_count;
};

// The first control of the card's tab order that takes the focus.
void focusFirstField(QWidget &card)
{
    // The focus chain is a ring, so meeting the card again ends the search; the focus then stays
    // where it was.
    for (QWidget *next = card.nextInFocusChain(); next && next != &card; next = next->nextInFocusChain()) {
        // The chain also runs through widgets outside the card, hence the ancestor test. The
        // policy is tested by its bit: Qt::StrongFocus contains Qt::TabFocus and passes,
        // Qt::ClickFocus does not.
        if (card.isAncestorOf(next) && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace

RegisterWindowBase::RegisterWindowBase(Setup setup, QWidget *parent) : QWidget(parent), m_setup(std::move(setup))
{
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);
    shell::setWindowTag(this, m_setup.tag);
    m_grid.setObjectName(QStringLiteral("grid"));
    controls::describe(&m_grid, m_setup.caption);
    m_grid.setDataControl(&m_data);
    for (int column = 0; column < m_setup.columns.size(); ++column)
        if (!m_setup.columns[column].format.isEmpty())
            m_grid.setColumnFormat(column, m_setup.columns[column].format);
    m_grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_grid, &QWidget::customContextMenuRequested, this, &RegisterWindowBase::showPopup);
    connect(m_grid.horizontalHeader(), &QHeaderView::sectionClicked, this, &RegisterWindowBase::sortByHeader);
    connect(&m_grid, &QAbstractItemView::doubleClicked, this, [this] { gridDoubleClicked(); });
    // Reposition also comes from moves the program makes, which is why followCurrentRow() looks at
    // m_programMoves.
    connect(&m_data, &controls::DataControl::Reposition, this, &RegisterWindowBase::followCurrentRow);
    m_grid.installEventFilter(this);
    // The window sees these keys before its controls do.
    auto *toGrid = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    // The key works only while the focus is in this window. With Qt's default context, two
    // registers open in one main window would both claim it, and Qt would treat the key as
    // ambiguous.
    toGrid->setContext(Qt::WidgetWithChildrenShortcut);
    connect(toGrid, &QShortcut::activated, &m_grid, [this] { m_grid.setFocus(Qt::ShortcutFocusReason); });
    auto *toBands = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    toBands->setContext(Qt::WidgetWithChildrenShortcut);
    connect(toBands, &QShortcut::activated, this, &RegisterWindowBase::focusBands);
    buttonKeysFirst(*this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Without sum fields m_sumBar stays null; sumShown() and KarSumuj() rely on that to do
    // nothing.
    if (m_setup.sumFields.isEmpty()) {
        layout->addWidget(&m_grid);
        return;
    }
    // The sum bar stays right under the grid wherever a window places the grid, even in a pane
    // that it shares with other parts.
    m_gridPane = new QWidget(this);
    m_gridPane->setObjectName(QStringLiteral("pboxGrid"));
    auto *pane = new QVBoxLayout(m_gridPane);
    pane->setContentsMargins(0, 0, 0, 0);
    pane->setSpacing(0);
    pane->addWidget(&m_grid);
    m_sumBar = new SumBar(m_grid, m_gridPane);
    pane->addWidget(m_sumBar);
    layout->addWidget(m_gridPane);
}

// The first bar given is kept; null or a second bar is ignored. It goes to place 0, above the
// grid.
void RegisterWindowBase::setBandBar(shell::BandBar *bands)
{
    if (m_bands || !bands)
        return;
    m_bands = bands;
    // The cast holds because the constructor installs a QVBoxLayout; a window that puts another
    // kind of layout in its place must not call this.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, bands);
}

RegisterWindowBase::~RegisterWindowBase()
{
    // The card's Qt parent is whatever cardOwner() gave, so the end of this window does not by
    // itself have to take the card along.
    unloadCard();
}

void RegisterWindowBase::cmdNowy_Click()
{
    openCard(QStringLiteral("Nowy"), QString());
}

// Three refusals come before the card opens, in this order: a row already known as deleted, no
// current key (silently), and a key that a fresh query no longer finds in the table. A window
// whose setup names no table skips the last one.
void RegisterWindowBase::cmdPopraw_Click()
{
    if (refuseDeletedRow())
        return;
    const QVariant key = currentKey();
    if (isNullOrEmpty(key))
        return;
    // A row shown as read before another workstation deleted it: the card would show nothing to correct.
    if (!m_setup.table.isEmpty() && !stored(key)) {
        tellRecordGone();
        return;
    }
    openCard(QStringLiteral("Popraw"), key.toString());
}

bool RegisterWindowBase::stored(const QVariant &key)
{
    db::Database base = m_data.database();
    // The key travels as a parameter, so a text key needs no quoting. The table and field names go
    // into the statement as they are and must therefore come from the setup, not from input.
    db::Recordset row =
        base.openRecordset(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?").arg(m_setup.table, m_setup.keyField),
                           db::RecordsetType::Snapshot, {key});
    const bool found = !row.eof();
    row.close();
    return found;
}

// Mode "Nowy" comes with an empty key and "Popraw" with the row's key as text. The card is looked
// for in three places: the one kept from an earlier opening, one already loaded under cardName,
// and last createCard(), whose null ends the call quietly.
void RegisterWindowBase::openCard(const QString &mode, const QString &key)
{
    ui::HourglassGuard hourglass;
    if (!m_card && !m_setup.cardName.isEmpty()) {
        QWidget *loaded = nullptr;
        if (FormIsLoaded(m_setup.cardName, loaded))
            m_card = loaded;
    }
    if (!m_card) {
        m_card = createCard();
        if (!m_card)
            return;
    }
    // Owned by its last opener's owner, so it stays in front of it, yet a window of its own.
    if (QWidget *owner = cardOwner(); m_card->parentWidget() != owner)
        m_card->setParent(owner, m_card->windowFlags() | Qt::Window);
    // Set at each opening, because a card found already loaded may still point to the register
    // that opened it before.
    if (auto *recordCard = dynamic_cast<shell::RecordCard *>(m_card.data()))
        recordCard->KarParent = this;
    // The mode is set before the key, so anything that reacts to the key box's text change already
    // finds the right mode. followCurrentRow() keeps the same order.
    shell::setWindowTag(m_card, mode);
    if (auto *box = m_card->findChild<QLineEdit *>(m_setup.keyBox))
        box->setText(key);
    const bool isNew = mode == QLatin1String("Nowy");
    if (isNew)
        prepareNewCard(m_card);
    m_card->showNormal();
    m_card->raise();
    if (!isNew)
        return;
    // Only a new record gets its focus placed. An empty cardFocus, or a name no child of the card
    // bears, falls back to the first field of the tab order.
    if (QWidget *first = m_setup.cardFocus.isEmpty() ? nullptr : m_card->findChild<QWidget *>(m_setup.cardFocus))
        first->setFocus(Qt::OtherFocusReason);
    else
        focusFirstField(*m_card);
}

// Gives a null QVariant when the rows are not open, no row is current (a negative Bookmark) or the
// setup has no key field; callers test the result with isNullOrEmpty(). The value is read by grid
// row, which counts the same as the recordset's position, as findRow() also assumes.
QVariant RegisterWindowBase::currentKey()
{
    db::Recordset &rows = m_data.Recordset();
    const int row = m_grid.Bookmark();
    if (!rows.isOpen() || row < 0 || m_setup.keyField.isEmpty())
        return {};
    return rows.valueAt(row, rows.fieldIndex(m_setup.keyField));
}

QWidget *RegisterWindowBase::visibleCard() const
{
    return m_card && m_card->isVisible() ? m_card.data() : nullptr;
}

// During a program move the card keeps its mode and key, so reloading the list does not switch it
// to another record. A row without a key leaves the card as it is too.
void RegisterWindowBase::followCurrentRow()
{
    QWidget *shown = visibleCard();
    if (!shown || m_programMoves > 0)
        return;
    reportedOrPatternTold(*this, "KarRefresh", [&] {
        const QVariant key = currentKey();
        if (isNullOrEmpty(key))
            return;
        // A card opened for a new record turns into a correcting one as soon as the user moves to
        // a row.
        shell::setWindowTag(shown, QStringLiteral("Popraw"));
        if (auto *box = shown->findChild<QLineEdit *>(m_setup.keyBox))
            box->setText(key.toString());
    });
}

void RegisterWindowBase::focusBands()
{
    // The count is tested first because band 1 is asked for without any further check.
    if (!m_bands || m_bands->bandCount() == 0)
        return;
    QWidget *band = m_bands->band(1);
    // The children come in the order of the object tree, which need not be the tab order. If none
    // takes the focus, the band itself gets it.
    for (QWidget *each : band->findChildren<QWidget *>())
        if (each->isEnabled() && (each->focusPolicy() & Qt::TabFocus)) {
            each->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    band->setFocus(Qt::ShortcutFocusReason);
}

bool RegisterWindowBase::gridKey(QKeyEvent *event)
{
    // Keys with Ctrl, Alt or Shift are left to the grid. The keypad modifier is not in the mask,
    // so Delete on the keypad works like the other one.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_F4:
        cmdPopraw_Click();
        return true;
    case Qt::Key_Delete:
        cmdUsun_Click();
        return true;
    case Qt::Key_F5:
        // F5 drops the kept filter, because keepFilter() clears it when UseFilter is false. The
        // quick filter stays, as buildQuery() asks for it anew each time.
        KarRefresh(false);
        return true;
    default:
        return false;
    }
}

bool RegisterWindowBase::eventFilter(QObject *watched, QEvent *event)
{
    // The type test must stand before the cast: only a key event may be read as a QKeyEvent.
    // Returning true keeps the handled key from the grid.
    if (watched == &m_grid && event->type() == QEvent::KeyPress && gridKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void RegisterWindowBase::unloadCard()
{
    delete m_card.data();
}

// The order matters: the sort order has to be settled before the query uses it, and the column
// layout comes after, since a new query resets the header.
void RegisterWindowBase::load(const db::Database &database)
{
    m_data.setDatabase(database);
    // A stored order that the window could not have written is a damaged setting: the default.
    const QString stored = shell::RegParProgRead(sortKey(), m_setup.sortOrder);
    m_sortOrder = SortOrderValid(stored, headerDefaultOrder()) ? stored : m_setup.sortOrder;
    if (m_bands)
        BarsSetWidth(*m_bands, m_setup.caption, m_setup.picker ? 2 : 1);
    KarRefresh(false);
    applyColumnLayout();
    // KarRefresh() reports a failure without passing it on, so the grid may have no columns here.
    // The layout is then put off until refreshKeepingLayout() first finds some.
    m_layoutPending = m_grid.horizontalHeader()->count() == 0;
    GridRefresh();
}

void RegisterWindowBase::applyColumnLayout()
{
    QList<int> amounts;
    for (int column = 0; column < m_setup.columns.size(); ++column) {
        const Setup::Column &shown = m_setup.columns[column];
        m_grid.setColumnHidden(column, shown.twips <= 0);
        if (shown.twips <= 0)
            continue;
        controls::setColumnWidthTwips(m_grid, column, shown.twips);
        // The format's first character tells amounts from the rest: "#,##0.00" and "0.00" count as
        // numbers, "dd.mm.yyyy" or an empty format do not. Hidden columns never get this far.
        if (shown.format.startsWith(QLatin1Char('#')) || shown.format.startsWith(QLatin1Char('0')))
            amounts << column;
    }
    // An amount is never cut: a column of numbers widens to every value that comes into view, at the
    // cost of the rows shown, never of the whole list.
    m_grid.widenToValuesInView(amounts);
    // Last, so that any width it sets wins over the setup's widths above.
    ColumnsSetWidth(m_grid, m_setup.caption);
}

QString RegisterWindowBase::FiltrOpis() const
{
    return quickFilterDescription() + m_filterDescription;
}

// "1" stores the present sort order; any other option goes back to the standard order, stores that
// and reloads with the filter kept. A failing reload is reported inside KarRefresh(), so the
// message and the saving of widths still follow.
void RegisterWindowBase::KarSaveParam(const QString &opcja)
{
    reportedOrPatternTold(*this, "KarSaveParam", [&] {
        if (opcja == QLatin1String("1")) {
            shell::RegParProgSave(sortKey(), m_sortOrder);
        } else {
            m_sortOrder = m_setup.standardOrder.isEmpty() ? m_setup.sortOrder : m_setup.standardOrder;
            shell::RegParProgSave(sortKey(), m_sortOrder);
            KarRefresh(true);
            ui::message(
                this,
                QStringLiteral("Standardowa szerokość kolumn tablicy zostanie ustawiona po ponownym otwarciu okna."),
                ui::Icon::Information);
        }
        if (m_bands)
            BarsSaveWidth(*m_bands, m_setup.caption);
        ColumnsSaveWidth(m_grid, m_setup.caption, opcja);
    });
}

// An empty text means "leave as it was": a call with UseFilter true, a new Query and an empty
// opisFiltr changes the filter and keeps the old description. With UseFilter false the kept filter
// goes, even a Query passed in the same call. A picker keeps only the query and leaves its caption
// alone.
void RegisterWindowBase::keepFilter(bool UseFilter, const QString &Query, const QString &opisFiltr,
                                    const QString &nazwaFiltr)
{
    if (!Query.isEmpty())
        m_filterQuery = Query;
    if (!m_setup.picker) {
        if (!opisFiltr.isEmpty())
            m_filterDescription = opisFiltr;
        if (!nazwaFiltr.isEmpty())
            m_filterName = nazwaFiltr;
    }
    if (UseFilter)
        return;
    m_filterQuery.clear();
    if (!m_setup.picker) {
        m_filterDescription.clear();
        m_filterName.clear();
        setWindowTitle(m_setup.caption);
    }
}

// The base query must end where a WHERE can follow, and the quick filter must not begin with
// "And". With no quick filter, an add-on " And x > 5" and the order "2" the end reads " WHERE 1 =
// 1 And x > 5 ORDER BY 2".
QString RegisterWindowBase::buildQuery(bool ordered) const
{
    // The saved add-on begins with its own " And", so the WHERE clause always has a first term.
    const QString quick = quickFilter();
    QString sql = m_setup.baseQuery + QStringLiteral(" WHERE ") + (quick.isEmpty() ? QStringLiteral("1 = 1") : quick) +
                  m_filterQuery;
    if (ordered && !m_sortOrder.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_sortOrder;
    return sql;
}

void RegisterWindowBase::refreshKeepingLayout()
{
    // A new query resets the header: the user's widths, hidden columns and the first visible
    // column stay.
    QList<int> widths;
    QList<bool> hidden;
    for (int column = 0; column < m_grid.horizontalHeader()->count(); ++column) {
        widths << m_grid.ColWidth(column);
        hidden << m_grid.isColumnHidden(column);
    }
    const int leftColumn = m_grid.LeftCol();
    m_data.Refresh();
    // The captions are lost with the old header as well, so they are written again from the setup;
    // setColumn() therefore has to change the setup too.
    for (int column = 0; column < m_setup.columns.size(); ++column)
        m_grid.setCaption(column, m_setup.columns[column].caption);
    // Widths are put back only if the number of columns is the same. On the first load it goes
    // from 0 to the query's count, and there is nothing to restore.
    if (widths.size() == m_grid.horizontalHeader()->count()) {
        for (int column = 0; column < widths.size(); ++column) {
            m_grid.setColumnHidden(column, hidden[column]);
            if (!hidden[column])
                m_grid.setColWidth(column, widths[column]);
        }
        if (leftColumn > 0)
            m_grid.setLeftCol(leftColumn);
    }
    if (m_layoutPending && m_grid.horizontalHeader()->count() > 0) {
        m_layoutPending = false;
        applyColumnLayout();
    }
}

// keepFilter() must run before runQuery(), because buildQuery() reads the fields it sets. A
// failure is told to the user here and does not reach the caller; the sums and the filter status
// are then left as they were.
void RegisterWindowBase::KarRefresh(bool UseFilter, const QString &Query, const QString &QueryHaving,
                                    const QString &opisFiltr, const QString &nazwaFiltr)
{
    (void)QueryHaving; // no window groups its rows
    reportedOrPatternTold(*this, "KarRefresh", [&] {
        ui::HourglassGuard hourglass;
        const ProgramMove moving(m_programMoves);
        keepFilter(UseFilter, Query, opisFiltr, nazwaFiltr);
        runQuery();
        if (sumShown())
            runSums();
        if (!m_setup.picker)
            FiltrStatusShow(m_filterName, this);
    });
}

void RegisterWindowBase::runQuery()
{
    // A query the engine refuses (a filter text that is no pattern) leaves the list as it was.
    const QString previous = m_data.RecordSource();
    try {
        m_data.setRecordSource(buildQuery());
        try {
            refreshKeepingLayout();
        } catch (const db::DbError &error) {
            // A stored sort order the engine refuses gives way to the first column, silently.
            if (error.number() != 3138 || m_sortOrder == QLatin1String("1"))
                throw;
            // The replacement stays in m_sortOrder, so later refreshes use it and
            // KarSaveParam("1") would store it.
            m_sortOrder = QStringLiteral("1");
            m_data.setRecordSource(buildQuery());
            refreshKeepingLayout();
        }
    } catch (...) {
        // This also catches a failure of the second attempt. The error is thrown on so that
        // KarRefresh() can tell the user.
        m_data.setRecordSource(previous);
        throw;
    }
}

// Gives the row, or -1 when the rows are not open or nothing matches; the grid's row is then left
// alone. On a match the data control and the grid are set to the same position, so that
// currentKey() reads the row found.
int RegisterWindowBase::findRow(const QString &criteria)
{
    db::Recordset &rows = m_data.Recordset();
    if (!rows.isOpen())
        return -1;
    rows.findFirst(criteria);
    if (rows.noMatch())
        return -1;
    const int row = int(rows.absolutePosition());
    m_data.setCurrentRow(row);
    m_grid.setBookmark(row);
    return row;
}

int RegisterWindowBase::findKey(qint32 key)
{
    if (m_setup.keyField.isEmpty())
        return -1;
    return findRow(m_setup.keyField + QStringLiteral(" = ") + QString::number(key));
}

void RegisterWindowBase::refreshOnRow(const QString &opcja, const QString &criteria)
{
    // Taken before the reload, which may move both values. With row 57 current and row 50 on top
    // it is 7; if the record is then found at row 60, the top row becomes 53, and if at row 4,
    // qMax() stops it at 0. A negative value leaves the scrolling alone.
    const int screenLine = m_grid.Bookmark() - m_grid.FirstRow();
    KarRefresh(true);
    reportedOrPatternTold(*this, "KarRefresh", [&] {
        const ProgramMove moving(m_programMoves);
        const int row = findRow(criteria);
        // A changed row stays on the screen line the user saw it on; a new one goes where it falls.
        if (row >= 0 && opcja != QLatin1String("Nowy") && screenLine >= 0)
            m_grid.setFirstRow(qMax(0, row - screenLine));
    });
}

void RegisterWindowBase::KarRefreshRow(const QString &opcja, qint32 key)
{
    if (m_setup.keyField.isEmpty())
        return KarRefresh(true);
    refreshOnRow(opcja, m_setup.keyField + QStringLiteral(" = ") + QString::number(key));
}

void RegisterWindowBase::KarRefreshRow(const QString &opcja, const QString &ost_numer, const QDate &ost_data)
{
    if (m_setup.numberField.isEmpty())
        return KarRefresh(true);
    const shell::ProgramState &state = shell::PrgStan();
    // A record dated outside the chosen month would not appear in a list limited to it. With month
    // 3 of 2024 chosen, a document of 5 April 2024 lifts the limit; an invalid date or no chosen
    // month changes nothing.
    if (state.OkresMiesiac > 0 && ost_data.isValid() &&
        (ost_data.month() != state.OkresMiesiac || ost_data.year() != state.OkresRok)) {
        if (shell::mdiMenu *main = shell::mdiMenu::instance()) {
            // As if the user chose all periods: every open register follows the period.
            main->cmbOkres()->setValue(QVariant());
            // Comes before refreshOnRow(), so that listeners called directly have let go of the
            // period by the time the number is searched for.
            emit main->cmbOkres()->valueChanged();
        }
    }
    // The number is data: as a literal it stays one text in the criterion.
    refreshOnRow(opcja, m_setup.numberField + QStringLiteral(" = ") + db::textLiteral(ost_numer) + QStringLiteral(" "));
}

// Searches only the rows already loaded, without a new query. A key of 0 or less is ignored, and
// one that is not found leaves the current row.
void RegisterWindowBase::KarSetRow(qint32 key)
{
    if (key <= 0)
        return;
    reportedOrPatternTold(*this, "KarSetRow", [&] {
        const ProgramMove moving(m_programMoves);
        findKey(key);
    });
}

void RegisterWindowBase::BaseChange()
{
    // The card goes first, as it was opened on the old database. load() then reads the sort order
    // again and starts without the kept filter.
    unloadCard();
    load(shell::databaseLink().current());
}

bool RegisterWindowBase::sumShown() const
{
    // isHidden() and not isVisible(): the latter is also false while the window itself is not yet
    // shown, and the sums of a first load would be skipped.
    return m_sumBar && !m_sumBar->isHidden();
}

// Wraps the list's own query without its order, so the totals cover just the filtered rows. A
// blank field becomes Null to hold its place: "Sum(a)", "" and "Sum(b)" give "SELECT Sum(a), Null,
// Sum(b) FROM (...)".
QString RegisterWindowBase::sumQuery() const
{
    QStringList totals;
    for (const QString &field : m_setup.sumFields)
        totals << (field.trimmed().isEmpty() ? QStringLiteral("Null") : field);
    return QStringLiteral("SELECT ") + totals.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
           buildQuery(false) + QStringLiteral(")");
}

void RegisterWindowBase::runSums()
{
    db::Database base = m_data.database();
    GridSumExecute(sumQuery(), base, *m_sumBar);
}

void RegisterWindowBase::KarSumuj(bool wsk_suma)
{
    if (!m_sumBar)
        return;
    reportedOrPatternTold(*this, "KarSumuj", [&] {
        // The bar is switched first, since sumShown() reads its state. Refreshes made while it was
        // hidden ran no sums, so they are run now.
        GridSumActivate(wsk_suma, *m_sumBar);
        if (sumShown())
            runSums();
    });
}

void RegisterWindowBase::sortByHeader(int column)
{
    reportedOrPatternTold(*this, "KarRefresh", [&] {
        // No result is taken here: the new order has to come back in m_sortOrder, which
        // buildQuery() reads during the refresh.
        GridSortOrder(m_sortOrder, column, column, column, m_setup.defaultSortColumn,
                      m_setup.defaultSortColumn >= 0 ? headerDefaultOrder() : QString());
        KarRefresh(true);
    });
}

QString RegisterWindowBase::headerDefaultOrder() const
{
    return m_setup.defaultOrder.isEmpty() ? m_setup.sortOrder : m_setup.defaultOrder;
}

void RegisterWindowBase::setColumn(int column, const QString &caption, const QString &format)
{
    if (column < 0 || column >= m_setup.columns.size())
        return;
    m_setup.columns[column].caption = caption;
    m_setup.columns[column].format = format;
    m_grid.setCaption(column, caption);
    m_grid.setColumnFormat(column, format);
}

void RegisterWindowBase::tellRecordGone()
{
    tellDeletedRow(*this, m_setup.record);
}

bool RegisterWindowBase::refuseDeletedRow()
{
    // The namespace is needed, because the member of the same name hides the free function.
    return framework::refuseDeletedRow(*this, m_setup.record);
}

void RegisterWindowBase::GridRefresh()
{
    GridFontSet(m_grid, m_setup.dictionaryFont);
}

// The MDI subwindow is the parent only once the window has been placed in the area, so the link is
// made on showing and not in the constructor. m_followsArea lets it happen once; a window shown
// outside an area tries again at its next show.
void RegisterWindowBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_followsArea)
        return;
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    m_followsArea = true;
    if (shell::mdiMenu *main = shell::mdiMenu::instance())
        followKartotekaMenu(*main);
    connect(area, &QMdiArea::subWindowActivated, this, &RegisterWindowBase::followActivation);
    // The activation may have come before the connection was made, so it is made up for by hand.
    if (area->activeSubWindow() == sub)
        followActivation(sub);
}

// The area sends null when no subwindow is active, which counts as losing the place. Calls that do
// not change m_active are dropped, so the commands are taken and released in turn.
void RegisterWindowBase::followActivation(QMdiSubWindow *activated)
{
    const bool mine = activated && activated == parentWidget();
    if (mine == m_active)
        return;
    m_active = mine;
    if (mine)
        takeRegisterCommands(this);
    // On a loss, a false result from releaseRegisterCommands() leaves the menu as it is. That
    // matters when the next register has handled the same signal first and already set the menu
    // for itself.
    if (mine || releaseRegisterCommands(this))
        KarMenuEnable(mine, sumShown());
    activationChanged(mine);
}

void RegisterWindowBase::showPopup(const QPoint &pointer)
{
    // The sum bar's state and the right to edit are asked at each opening, so the menu follows
    // changes made since the last one.
    GridPopupMenu(m_setup.popupKind, 2, pointer, this, m_grid, sumShown(), editingAllowed());
}

} // namespace framework

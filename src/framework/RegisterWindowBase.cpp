#include "framework/RegisterWindowBase.h"

#include "framework/ColumnWidths.h"
#include "framework/CommandState.h"
#include "framework/GridPopup.h"
#include "platform/ui/Ui.h"
#include "shell/DatabaseLink.h"
#include "platform/db/DbError.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"

#include "framework/RecordHelpers.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <exception>

namespace framework {

namespace {

// A failing member reports under the window's caption and the operation; the caller never sees it.
template<typename Body>
void reported(const QWidget &window, const char *operation, Body body)
{
    try {
        body();
    } catch (const std::exception &error) {
        ui::hourglass(false);
        shell::ErrorReport(shell::errInfo(error), window.windowTitle() + QLatin1Char(':') + QLatin1String(operation));
    }
}

// The first control of the card's tab order that takes the focus.
void focusFirstField(QWidget &card)
{
    for (QWidget *next = card.nextInFocusChain(); next && next != &card; next = next->nextInFocusChain()) {
        if (card.isAncestorOf(next) && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace

RegisterWindowBase::RegisterWindowBase(Setup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup))
{
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);
    shell::setWindowTag(this, m_setup.tag);
    m_grid.setObjectName(QStringLiteral("grid"));
    m_grid.setAccessibleName(QStringLiteral("grid"));
    m_grid.setDataControl(&m_data);
    m_grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_grid, &QWidget::customContextMenuRequested, this, &RegisterWindowBase::showPopup);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&m_grid);
}

RegisterWindowBase::~RegisterWindowBase()
{
    unloadCard();
}

void RegisterWindowBase::cmdNowy_Click()
{
    openCard(QStringLiteral("Nowy"), QString());
}

void RegisterWindowBase::cmdPopraw_Click()
{
    db::Recordset &rows = m_data.Recordset();
    const int row = m_grid.Bookmark();
    if (!rows.isOpen() || row < 0)
        return;
    const QVariant key = rows.valueAt(row, rows.fieldIndex(m_setup.keyField));
    if (!isNullOrEmpty(key))
        openCard(QStringLiteral("Popraw"), key.toString());
}

void RegisterWindowBase::openCard(const QString &mode, const QString &key)
{
    if (!m_card) {
        m_card = createCard();
        if (!m_card)
            return;
        // Owned by the main window, so it stays in front of it, yet a window of its own.
        m_card->setParent(window(), Qt::Window);
    }
    if (auto *recordCard = dynamic_cast<shell::RecordCard *>(m_card.data()))
        recordCard->KarParent = this;
    shell::setWindowTag(m_card, mode);
    if (auto *box = m_card->findChild<QLineEdit *>(m_setup.keyBox))
        box->setText(key);
    m_card->showNormal();
    if (mode == QLatin1String("Nowy"))
        focusFirstField(*m_card);
}

void RegisterWindowBase::unloadCard()
{
    delete m_card.data();
}

void RegisterWindowBase::load(const db::Database &database)
{
    m_data.setDatabase(database);
    m_sortOrder = shell::RegParProgRead(sortKey(), m_setup.sortOrder);
    KarRefresh(false);
    ColumnsSetWidth(m_grid, m_setup.caption);
    GridRefresh();
}

QString RegisterWindowBase::FiltrOpis() const
{
    return quickFilterDescription() + m_filterDescription;
}

void RegisterWindowBase::KarSaveParam(const QString &opcja)
{
    reported(*this, "KarSaveParam", [&] {
        if (opcja == QLatin1String("1")) {
            shell::RegParProgSave(sortKey(), m_sortOrder);
        } else {
            m_sortOrder = m_setup.sortOrder;
            shell::RegParProgSave(sortKey(), m_sortOrder);
            KarRefresh(true);
            ui::message(this, QStringLiteral("Standardowa szerokość kolumn tablicy zostanie ustawiona po ponownym otwarciu okna."),
                        ui::Icon::Information);
        }
        ColumnsSaveWidth(m_grid, m_setup.caption, opcja);
    });
}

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

QString RegisterWindowBase::buildQuery() const
{
    // The saved add-on begins with its own " And", so the WHERE clause always has a first term.
    const QString quick = quickFilter();
    QString sql = m_setup.baseQuery + QStringLiteral(" WHERE ") + (quick.isEmpty() ? QStringLiteral("1 = 1") : quick)
                  + m_filterQuery;
    if (!m_sortOrder.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_sortOrder;
    return sql;
}

void RegisterWindowBase::refreshKeepingLayout()
{
    // A new query resets the header: the user's widths and the first visible column stay.
    QList<int> widths;
    for (int column = 0; column < m_grid.horizontalHeader()->count(); ++column)
        widths << m_grid.ColWidth(column);
    const int leftColumn = m_grid.LeftCol();
    m_data.Refresh();
    if (widths.size() == m_grid.horizontalHeader()->count()) {
        for (int column = 0; column < widths.size(); ++column)
            m_grid.setColWidth(column, widths[column]);
        if (leftColumn > 0)
            m_grid.setLeftCol(leftColumn);
    }
}

void RegisterWindowBase::KarRefresh(bool UseFilter, const QString &Query, const QString &QueryHaving,
                                    const QString &opisFiltr, const QString &nazwaFiltr)
{
    (void)QueryHaving; // no window groups its rows
    reported(*this, "KarRefresh", [&] {
        ui::HourglassGuard hourglass;
        keepFilter(UseFilter, Query, opisFiltr, nazwaFiltr);
        runQuery();
        if (!m_setup.picker)
            FiltrStatusShow(m_filterName, this);
    });
}

void RegisterWindowBase::runQuery()
{
    m_data.setRecordSource(buildQuery());
    try {
        refreshKeepingLayout();
    } catch (const db::DbError &error) {
        // A stored sort order the engine refuses gives way to the first column, silently.
        if (error.number() != 3138 || m_sortOrder == QLatin1String("1"))
            throw;
        m_sortOrder = QStringLiteral("1");
        m_data.setRecordSource(buildQuery());
        refreshKeepingLayout();
    }
}

int RegisterWindowBase::findKey(qint32 key)
{
    db::Recordset &rows = m_data.Recordset();
    if (!rows.isOpen() || m_setup.keyField.isEmpty())
        return -1;
    rows.findFirst(m_setup.keyField + QStringLiteral(" = ") + QString::number(key));
    if (rows.noMatch())
        return -1;
    const int row = int(rows.absolutePosition());
    m_data.setCurrentRow(row);
    m_grid.setBookmark(row);
    return row;
}

void RegisterWindowBase::KarRefreshRow(const QString &opcja, qint32 key)
{
    const int screenLine = m_grid.Bookmark() - m_grid.FirstRow();
    KarRefresh(true);
    reported(*this, "KarRefresh", [&] {
        const int row = findKey(key);
        // A changed row stays on the screen line the user saw it on; a new one goes where it falls.
        if (row >= 0 && opcja != QLatin1String("Nowy") && screenLine >= 0)
            m_grid.setFirstRow(qMax(0, row - screenLine));
    });
}

void RegisterWindowBase::KarSetRow(qint32 key)
{
    if (key <= 0)
        return;
    reported(*this, "KarSetRow", [&] { findKey(key); });
}

void RegisterWindowBase::BaseChange()
{
    unloadCard();
    load(shell::databaseLink().current());
}

void RegisterWindowBase::GridRefresh()
{
    const qint64 size = shell::settingNumber(shell::settings().CzcionkaKartoteki, 0);
    if (size <= 0)
        return;
    QFont font = m_grid.font();
    font.setPointSize(int(qMin<qint64>(size, 200)));
    m_grid.setFont(font);
    m_grid.horizontalHeader()->setFont(font);
    m_grid.viewport()->update();
}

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
    connect(area, &QMdiArea::subWindowActivated, this, &RegisterWindowBase::followActivation);
    if (area->activeSubWindow() == sub)
        followActivation(sub);
}

void RegisterWindowBase::followActivation(QMdiSubWindow *activated)
{
    const bool mine = activated && activated == parentWidget();
    if (mine == m_active)
        return;
    m_active = mine;
    KarMenuEnable(mine, m_sumShown);
}

void RegisterWindowBase::showPopup(const QPoint &pointer)
{
    GridPopupMenu(m_setup.popupKind, 2, pointer, this, m_grid, m_sumShown, editingAllowed());
}

} // namespace framework

#include "platform/db/RecordsetImpl.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Finder.h"
#include "platform/db/Structure.h"
#include "platform/db/Values.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <limits>

namespace db::detail {

namespace {

const QString &kSource = kSourceRecordset;
// The first rows come at once: a grid's first screen, and the whole of a small result.
constexpr qint64 kFirstRows = 100;
// A later read takes at least so many rows, so that a loop over the rows does not begin a read
// for each of them.
constexpr qint64 kReadOnRows = 100;

// "fadok" or "[Pozycje faktur]": a source that names a table rather than a query.
std::optional<QString> tableNameOf(const QString &source)
{
    static const QRegularExpression bare(QStringLiteral("^\\s*(?:\\[([^\\]]+)\\]|([^\\s\\[\\];]+))\\s*$"));
    const auto m = bare.match(source);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
}

QString columnText(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Two fields of one name (a join of tables with the same field) are told
// apart by their tables: "fadok.Numer" and "zadok.Numer".
void nameDuplicates(QList<Column> &columns)
{
    QHash<QString, int> seen;
    for (const Column &c : columns)
        ++seen[foldName(c.name)];
    for (Column &c : columns)
        if (seen.value(foldName(c.name)) > 1 && !c.table.isEmpty())
            c.name = c.table + u'.' + c.origin;
}

bool isNull(const StoredValue &value)
{
    return std::holds_alternative<std::monostate>(value);
}

Sorting planSorting(sqlite3 *handle, const QString &sql)
{
    const QByteArray explained = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    sqlite3_stmt *plan = nullptr;
    Sorting sorting = Sorting::None;
    if (sqlite3_prepare_v2(handle, explained.constData(), -1, &plan, nullptr) == SQLITE_OK)
        while (sqlite3_step(plan) == SQLITE_ROW) {
            const QByteArray step(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
            if (step == "USE TEMP B-TREE FOR ORDER BY")
                sorting = Sorting::All;
            else if (step.startsWith("USE TEMP B-TREE FOR ") && step.endsWith("ORDER BY"))
                sorting = std::max(sorting, Sorting::Part);
        }
    sqlite3_finalize(plan);
    return sorting;
}

} // namespace

RecordsetImpl::RecordsetImpl(std::shared_ptr<Connection> connection, RecordsetType type)
    : m_connection(std::move(connection)), m_type(type)
{
    m_connection->attach(this);
}

RecordsetImpl::~RecordsetImpl()
{
    close();
}

std::shared_ptr<RecordsetImpl> RecordsetImpl::open(const std::shared_ptr<Connection> &connection, const QString &source,
                                                   RecordsetType type, const QVariantList &params)
{
    auto impl = std::make_shared<RecordsetImpl>(connection, type);
    impl->m_source = source;
    for (const QVariant &p : params)
        impl->m_params << parameterToStorage(p);
    const std::optional<QString> table = tableNameOf(source);
    if (table) {
        if (!connection->metadata().exists(*table))
            raise(err::NoSuchObject, kSourceDatabase, *table);
        impl->m_sql = QStringLiteral("SELECT * FROM ") + quoteName(*table);
        if (type == RecordsetType::Table)
            impl->m_exactCount =
                queryValue(connection->handle(), QStringLiteral("SELECT count(*) FROM ") + quoteName(*table))
                    .toLongLong();
    } else {
        impl->m_sql = connection->translate(source);
    }
    impl->prepare();
    impl->start();
    return impl;
}

void RecordsetImpl::prepare()
{
    m_connection->metadata().refresh();
    const bool mayUpdate =
        (m_type == RecordsetType::Dynaset || m_type == RecordsetType::Table) && !m_connection->readOnly();
    m_queryKey = (mayUpdate ? u'u' : u'r') + m_sql;
    if (std::optional<PreparedQuery> kept = m_connection->takeQuery(m_queryKey))
        adopt(std::move(*kept));
    else
        prepareAnew(mayUpdate);
    checkParameterCount(m_parameters, m_params.size(), kSourceDatabase);
    m_exhausted = false;
    m_queryRows = 0;
    m_lastKey.clear();
    m_written.clear();
    m_pendingError.reset();
}

void RecordsetImpl::prepareAnew(bool mayUpdate)
{
    m_generation = m_connection->metadata().generation();
    StatementTables tables;
    Statement plain = m_connection->prepare(m_sql, &tables, kSourceDatabase);
    m_parameters = plain.parameterCount();
    m_readTables = tables.read;
    describeColumns(plain);
    QStringList names;
    for (int i = 0; i < plain.columnCount(); ++i)
        names << columnText(sqlite3_column_name(plain.get(), i));
    choosePlan(names, std::move(plain));

    QSet<QString> origins;
    bool computed = false;
    for (const Column &c : m_columns) {
        computed = computed || c.table.isEmpty();
        origins.insert(foldName(c.table));
    }
    m_table.clear();
    m_rowidColumn.reset();
    if (mayUpdate && !computed && origins.size() == 1) {
        m_rowidColumn = m_plan.rowidColumn(*origins.begin());
        if (m_rowidColumn)
            m_table = m_columns.first().table;
    }
    m_updatable = m_rowidColumn.has_value();
}

void RecordsetImpl::choosePlan(const QStringList &names, Statement plain)
{
    m_stmt = std::move(plain);
    m_sorts = false;
    const ReadPlan byRowids = ReadPlan::of(m_sql, names);
    m_plan = byRowids;
    if (byRowids.hiddenColumns() == 0)
        return;
    std::optional<Statement> first = preparePlan(byRowids);
    if (!first) { // a table without a rowid (a view): the rows as the query gives them
        m_plan = ReadPlan::skipping(m_sql, static_cast<int>(names.size()));
        return;
    }
    Sorting sorting = byRowids.mode() == ReadPlan::Mode::Keyed ? sortingOf(byRowids) : Sorting::None;
    if (sorting != Sorting::None) {
        // An index of the first table's key may give the order where its rowids cannot.
        const ReadPlan byKey = ReadPlan::of(m_sql, names, [this](const QString &table) {
            const std::optional<TableDef> def = m_connection->metadata().table(table);
            for (const IndexDef &index : def ? def->indexes : QList<IndexDef>())
                if (index.primary && std::all_of(index.fields.begin(), index.fields.end(),
                                                 [&](const QString &field) { return def->field(field); }))
                    return index.fields;
            return QStringList();
        });
        if (byKey.byTableKey())
            if (const Sorting keyed = sortingOf(byKey); keyed < sorting)
                if (std::optional<Statement> statement = preparePlan(byKey)) {
                    m_plan = byKey;
                    first = std::move(statement);
                    sorting = keyed;
                }
    }
    m_sorts = sorting != Sorting::None;
    m_stmt = std::move(*first);
}

std::optional<Statement> RecordsetImpl::preparePlan(const ReadPlan &plan)
{
    try {
        Statement planned = m_connection->prepare(plan.sql(), nullptr, kSourceDatabase);
        if (planned.columnCount() == plan.columns() + plan.hiddenColumns())
            return planned;
    } catch (const DbError &) {
        // not to be read this way
    }
    return std::nullopt;
}

Sorting RecordsetImpl::sortingOf(const ReadPlan &plan) const
{
    return std::max(
        planSorting(m_connection->handle(), plan.sql()),
        planSorting(m_connection->handle(), plan.after(QList<bool>(plan.keys().size(), false), m_parameters)));
}

void RecordsetImpl::adopt(PreparedQuery query)
{
    m_stmt = std::move(query.stmt);
    m_readTables = std::move(query.readTables);
    m_columns = std::move(query.columns);
    m_plan = std::move(query.plan);
    m_sorts = query.sorts;
    m_parameters = query.parameters;
    m_updatable = query.updatable;
    m_table = std::move(query.table);
    m_rowidColumn = query.rowidColumn;
    m_generation = query.generation;
}

Statement &RecordsetImpl::firstStatement()
{
    if (!m_stmt) {
        std::optional<PreparedQuery> kept = m_connection->takeQuery(m_queryKey);
        m_stmt = kept ? std::move(kept->stmt) : m_connection->prepare(m_plan.sql(), nullptr, kSourceDatabase);
    }
    return m_stmt;
}

void RecordsetImpl::releaseStatement()
{
    if (m_stmt)
        m_connection->keepQuery(m_queryKey,
                                PreparedQuery{std::move(m_stmt), m_readTables, m_columns, m_plan, m_sorts, m_parameters,
                                              m_updatable, m_table, m_rowidColumn, m_generation});
    m_stmt.reset(nullptr);
}

void RecordsetImpl::describeColumns(const Statement &stmt)
{
    m_columns.clear();
    sqlite3_stmt *s = stmt.get();
    for (int i = 0; i < stmt.columnCount(); ++i) {
        Column c;
        c.name = columnText(sqlite3_column_name(s, i));
        c.table = columnText(sqlite3_column_table_name(s, i));
        c.origin = columnText(sqlite3_column_origin_name(s, i));
        if (!c.table.isEmpty()) {
            if (const FieldDef *def = m_connection->metadata().field(c.table, c.origin)) {
                c.def = *def;
                c.type = def->type;
            } else {
                c.type = typeFromDeclaration(columnText(sqlite3_column_decltype(s, i)));
            }
        }
        m_columns << c;
    }
    nameDuplicates(m_columns);
}

void RecordsetImpl::start()
{
    m_maxVisited = -1;
    m_visibleCount = 0;
    m_noMatch = false;
    m_lastModified.reset();
    m_editMode = EditMode::None;
    fetchUntil(kFirstRows - 1);
    if (fetchUntil(0))
        placeAt(0);
    else
        m_bof = m_eof = true;
}

// ---- reading ----

void RecordsetImpl::fetchRows(qint64 count)
{
    if (m_exhausted)
        return;
    if (m_shownInWindow)
        m_connection->noteListRead();
    if (m_queryRows > 0) // a read that goes on: at least a few rows, and as many again when it skips
        count = std::max(count,
                         m_plan.mode() == ReadPlan::Mode::Skipping ? std::max(kReadOnRows, m_queryRows) : kReadOnRows);
    if (m_queryRows == 0 || m_plan.mode() == ReadPlan::Mode::Skipping)
        readFirst(count);
    else
        readOn(count);
    // A keyed read goes on with statements of its own; the first one goes back for the next opening.
    if (m_exhausted || m_plan.mode() == ReadPlan::Mode::Keyed)
        releaseStatement();
}

void RecordsetImpl::readFirst(qint64 count)
{
    Statement &stmt = firstStatement();
    const auto endRead = qScopeGuard([&] { sqlite3_reset(stmt.get()); });
    stmt.bindAll(m_params);
    for (qint64 passed = 0; passed < m_queryRows; ++passed) {
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_DONE) { // fewer rows than before: none after them
            m_exhausted = true;
            return;
        }
        if (rc != SQLITE_ROW)
            failRead(rc);
    }
    if (!readRows(stmt, count))
        m_exhausted = true;
}

void RecordsetImpl::readOn(qint64 count)
{
    QList<bool> nulls;
    for (const StoredValue &value : m_lastKey)
        nulls << isNull(value);
    const auto read = [&](const QString &sql, bool bindKey) {
        StatementLease lease = m_connection->lease(sql, kSource);
        Statement &stmt = lease.statement();
        stmt.bindAll(m_params);
        for (int key = 0; bindKey && key < static_cast<int>(m_lastKey.size()); ++key)
            if (!nulls.at(key))
                stmt.bind(ReadPlan::keyParameter(m_parameters, key), toVariant(m_lastKey[static_cast<size_t>(key)]));
        return readRows(stmt, count);
    };
    const QString after = m_plan.after(nulls, m_parameters);
    if (!after.isEmpty() && read(after, true))
        return;
    // Descending, the rows whose first key is Null come last.
    if (m_plan.keys().first().descending && !nulls.first() && read(m_plan.nullTail(), false))
        return;
    m_exhausted = true;
}

bool RecordsetImpl::readRows(Statement &stmt, qint64 &count)
{
    const int shown = m_columns.size();
    while (count > 0) {
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_DONE)
            return false;
        if (rc != SQLITE_ROW)
            failRead(rc);
        ++m_queryRows;
        const qint64 rowid = m_rowidColumn ? sqlite3_column_int64(stmt.get(), *m_rowidColumn) : 0;
        if (!m_written.isEmpty() && m_written.contains(rowid))
            continue; // written here, and shown where it was read or added
        Row &row = m_rows.emplace_back();
        row.values.reserve(static_cast<size_t>(shown));
        for (int i = 0; i < shown; ++i)
            row.values.push_back(stmt.storedColumn(i));
        row.rowid = rowid;
        --count;
    }
    if (m_plan.mode() == ReadPlan::Mode::Keyed) {
        m_lastKey.clear();
        for (const ReadPlan::Key &key : m_plan.keys())
            m_lastKey.push_back(stmt.storedColumn(key.column));
    }
    return true;
}

void RecordsetImpl::failRead(int rc)
{
    m_exhausted = true;
    raiseSqlite(m_connection->handle(), rc, kSource, m_sql, m_connection->fieldLabel());
}

bool RecordsetImpl::fetchUntil(qint64 index)
{
    if (fetchedEnd() <= index && !m_exhausted)
        fetchRows(index + 1 - fetchedEnd());
    if (fetchedEnd() <= index && m_pendingError) {
        const DbError error = *m_pendingError;
        m_pendingError.reset();
        throw error;
    }
    return index < fetchedEnd();
}

void RecordsetImpl::drain() noexcept
{
    try {
        if (!m_exhausted)
            fetchRows(std::numeric_limits<qint64>::max());
    } catch (const DbError &e) {
        m_pendingError = e;
    } catch (...) {
        m_pendingError = DbError(err::ReservedError, errorText(err::ReservedError), kSource);
    }
}

Row &RecordsetImpl::rowAt(qint64 index)
{
    return m_rows[static_cast<size_t>(index - m_dropped)];
}

const Row &RecordsetImpl::rowAt(qint64 index) const
{
    return m_rows[static_cast<size_t>(index - m_dropped)];
}

std::optional<qint64> RecordsetImpl::nextLive(qint64 from)
{
    for (qint64 i = std::max(from, m_dropped); fetchUntil(i); ++i)
        if (!rowAt(i).deleted)
            return i;
    return std::nullopt;
}

std::optional<qint64> RecordsetImpl::previousLive(qint64 from)
{
    for (qint64 i = std::min(from, fetchedEnd() - 1); i >= m_dropped; --i)
        if (!rowAt(i).deleted)
            return i;
    return std::nullopt;
}

// ---- the cursor ----

void RecordsetImpl::visit(qint64 index)
{
    for (qint64 j = m_maxVisited + 1; j <= index; ++j) {
        const Row &row = rowAt(j);
        if (!row.deleted && !row.added)
            ++m_visibleCount;
    }
    m_maxVisited = std::max(m_maxVisited, index);
}

void RecordsetImpl::placeAt(qint64 index)
{
    m_editMode = EditMode::None;
    m_pos = index;
    m_bof = m_eof = false;
    visit(index);
    dropPassedRows();
}

void RecordsetImpl::placeAtEof()
{
    m_editMode = EditMode::None;
    m_pos = fetchedEnd();
    m_eof = true;
    // With every row deleted there is nothing before the end either.
    m_bof = m_type != RecordsetType::ForwardOnly && !previousLive(fetchedEnd() - 1).has_value();
}

void RecordsetImpl::placeAtBof()
{
    m_editMode = EditMode::None;
    m_pos = -1;
    m_bof = true;
    m_eof = !nextLive(0).has_value();
}

void RecordsetImpl::dropPassedRows()
{
    if (m_type != RecordsetType::ForwardOnly)
        return;
    while (m_dropped < m_pos && !m_rows.empty()) {
        m_rows.pop_front();
        ++m_dropped;
    }
}

void RecordsetImpl::requireOpen() const
{
    if (m_closed)
        raise(err::ObjectClosed, kSource);
}

void RecordsetImpl::requireCurrent() const
{
    currentRow();
}

const Row &RecordsetImpl::currentRow() const
{
    requireOpen();
    if (m_bof || m_eof)
        raise(err::NoCurrentRecord, kSource);
    const Row &row = rowAt(m_pos);
    if (row.deleted)
        raise(err::RecordDeleted, kSource);
    return row;
}

void RecordsetImpl::requireBackward() const
{
    requireOpen();
    if (m_type == RecordsetType::ForwardOnly)
        raise(err::NotSupportedForType, kSource);
}

void RecordsetImpl::moveFirst()
{
    requireOpen();
    if (m_type == RecordsetType::ForwardOnly && (m_dropped > 0 || m_pos > 0))
        raise(err::NotSupportedForType, kSource);
    const auto first = nextLive(0);
    if (!first)
        raise(err::NoCurrentRecord, kSource);
    placeAt(*first);
}

void RecordsetImpl::moveLast()
{
    requireBackward();
    fetchUntil(std::numeric_limits<qint64>::max() - 1);
    const auto last = previousLive(fetchedEnd() - 1);
    if (!last)
        raise(err::NoCurrentRecord, kSource);
    placeAt(*last);
}

void RecordsetImpl::moveNext()
{
    requireOpen();
    if (m_eof)
        raise(err::NoCurrentRecord, kSource);
    if (const auto next = nextLive(m_bof ? 0 : m_pos + 1))
        placeAt(*next);
    else
        placeAtEof();
}

void RecordsetImpl::movePrevious()
{
    requireBackward();
    if (m_bof)
        raise(err::NoCurrentRecord, kSource);
    if (const auto previous = previousLive(m_eof ? fetchedEnd() - 1 : m_pos - 1))
        placeAt(*previous);
    else
        placeAtBof();
}

void RecordsetImpl::move(qint64 rows)
{
    requireOpen();
    if (rows < 0)
        requireBackward();
    if ((rows > 0 && m_eof) || (rows < 0 && m_bof))
        raise(err::NoCurrentRecord, kSource);
    for (qint64 i = 0; i < rows && !m_eof; ++i)
        moveNext();
    for (qint64 i = 0; i > rows && !m_bof; --i)
        movePrevious();
}

qint64 RecordsetImpl::recordCount() const
{
    requireOpen();
    if (m_exactCount)
        return *m_exactCount;
    return m_visibleCount;
}

qint64 RecordsetImpl::absolutePosition() const
{
    requireOpen();
    return m_bof || m_eof ? -1 : m_pos;
}

void RecordsetImpl::setAbsolutePosition(qint64 position)
{
    requireBackward();
    if (position < 0 || !fetchUntil(position) || rowAt(position).deleted)
        raise(err::InvalidArgument, kSource);
    placeAt(position);
}

qint64 RecordsetImpl::fetch(qint64 rows)
{
    requireOpen();
    if (rows > 0)
        fetchUntil(rows - 1);
    return fetchedEnd();
}

QVariant RecordsetImpl::valueAt(qint64 position, int field)
{
    requireOpen();
    const Column &c = column(field);
    if (position < m_dropped || !fetchUntil(position))
        raise(err::NoCurrentRecord, kSource);
    return fromStorage(rowAt(position).values.at(static_cast<size_t>(field)), c.type);
}

Bookmark RecordsetImpl::bookmark() const
{
    requireBackward();
    requireCurrent();
    return m_pos;
}

void RecordsetImpl::setBookmark(Bookmark bookmark)
{
    requireBackward();
    if (bookmark < 0 || bookmark >= fetchedEnd() || rowAt(bookmark).deleted)
        raise(err::InvalidBookmark, kSource);
    placeAt(bookmark);
}

void RecordsetImpl::find(const QString &criteria, bool forward, bool fromEnd)
{
    requireBackward();
    Finder finder(*m_connection, m_columns, criteria);
    std::optional<qint64> hit;
    if (forward) {
        qint64 from = fromEnd ? 0 : (m_bof ? 0 : (m_eof ? fetchedEnd() : m_pos + 1));
        for (auto i = nextLive(from); i; i = nextLive(*i + 1))
            if (finder.matches(rowAt(*i).values)) {
                hit = i;
                break;
            }
    } else {
        if (fromEnd)
            fetchUntil(std::numeric_limits<qint64>::max() - 1);
        qint64 from = fromEnd || m_eof ? fetchedEnd() - 1 : m_pos - 1;
        for (auto i = m_bof && !fromEnd ? std::nullopt : previousLive(from); i; i = previousLive(*i - 1))
            if (finder.matches(rowAt(*i).values)) {
                hit = i;
                break;
            }
    }
    m_noMatch = !hit;
    if (hit)
        placeAt(*hit);
}

// ---- fields ----

const Column &RecordsetImpl::column(int index) const
{
    requireOpen();
    if (index < 0 || index >= m_columns.size())
        raise(err::ItemNotFound, kSourceField, QString::number(index));
    return m_columns.at(index);
}

int RecordsetImpl::fieldIndex(const QString &name) const
{
    const QString folded = foldName(name);
    for (int i = 0; i < m_columns.size(); ++i)
        if (foldName(m_columns.at(i).name) == folded)
            return i;
    // "table.field" also finds a field the query named plainly.
    for (int i = 0; i < m_columns.size(); ++i) {
        const Column &c = m_columns.at(i);
        if (!c.table.isEmpty() && foldName(c.table + u'.' + c.origin) == folded)
            return i;
    }
    return -1;
}

int RecordsetImpl::requireField(const QString &name) const
{
    requireOpen();
    const int index = fieldIndex(name);
    if (index < 0)
        raise(err::ItemNotFound, kSourceField, name);
    return index;
}

QVariant RecordsetImpl::value(int index)
{
    const Column &c = column(index);
    if (m_editMode != EditMode::None) {
        if (m_editMode == EditMode::Add && !m_dirty.at(index))
            return defaultOf(index);
        return fromStorage(m_buffer.at(index), c.type);
    }
    return fromStorage(currentRow().values.at(static_cast<size_t>(index)), c.type);
}

QVariant RecordsetImpl::sampleValue(int index)
{
    column(index);
    if (!m_bof && !m_eof && !rowAt(m_pos).deleted)
        return toVariant(rowAt(m_pos).values.at(static_cast<size_t>(index)));
    if (fetchUntil(m_dropped))
        return toVariant(rowAt(m_dropped).values.at(static_cast<size_t>(index)));
    return QVariant();
}

// A new record shows its fields' default values until they are set.
QVariant RecordsetImpl::defaultOf(int index)
{
    const Column &c = m_columns.at(index);
    if (!c.def || c.def->defaultValue.trimmed().isEmpty())
        return QVariant();
    if (!m_defaults.contains(index)) {
        TableDef owner;
        owner.name = c.table;
        const QString expression = defaultExpressionSql(*m_connection, owner, c.def->defaultValue);
        m_defaults.insert(index, queryValue(m_connection->handle(), QStringLiteral("SELECT ") + expression));
    }
    return fromStorage(m_defaults.value(index), c.type);
}

bool RecordsetImpl::isFieldUpdatable(int index) const
{
    const Column &c = column(index);
    return m_updatable && c.table.compare(m_table, Qt::CaseInsensitive) == 0;
}

void RecordsetImpl::setValue(int index, const QVariant &value)
{
    const Column &c = column(index);
    if (m_editMode == EditMode::None)
        raise(err::UpdateWithoutEdit, kSourceField);
    if (!isFieldUpdatable(index))
        raise(err::FieldCannotBeUpdated, kSourceField, c.name);
    m_buffer[index] = c.type ? toStorage(value, *c.type, c.name) : parameterToStorage(value);
    m_dirty[index] = true;
}

// ---- writing ----

void RecordsetImpl::requireUpdatable() const
{
    requireOpen();
    if (!m_updatable)
        raise(err::CannotUpdate, kSource);
}

void RecordsetImpl::addNew()
{
    requireUpdatable();
    m_buffer = QVariantList(m_columns.size());
    m_dirty = QList<bool>(m_columns.size(), false);
    m_editMode = EditMode::Add;
}

void RecordsetImpl::edit()
{
    requireUpdatable();
    requireCurrent();
    m_buffer = toVariants(rowAt(m_pos).values);
    m_dirty = QList<bool>(m_columns.size(), false);
    m_editMode = EditMode::Edit;
}

void RecordsetImpl::cancelUpdate()
{
    requireOpen();
    if (m_editMode == EditMode::None)
        raise(err::UpdateWithoutEdit, kSource);
    m_editMode = EditMode::None;
}

void RecordsetImpl::update()
{
    requireUpdatable();
    if (m_editMode == EditMode::None)
        raise(err::UpdateWithoutEdit, kSource);
    m_connection->beforeWrite(m_table);
    if (m_editMode == EditMode::Add)
        insertBuffer();
    else
        updateBuffer();
    m_editMode = EditMode::None;
}

void RecordsetImpl::insertBuffer()
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_dirty.at(i)) {
            names << quoteName(m_columns.at(i).origin);
            marks << QStringLiteral("?");
            values << m_buffer.at(i);
        }
    const QString sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(m_table))
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(quoteName(m_table), names.join(QStringLiteral(", ")),
                                                   marks.join(QStringLiteral(", ")));
    {
        StatementLease stmt = m_connection->lease(sql, kSource);
        stmt.statement().bindAll(values);
        if (const int rc = sqlite3_step(stmt.get()); rc != SQLITE_DONE)
            m_connection->fail(rc, kSource, sql);
    }
    Row row;
    row.rowid = sqlite3_last_insert_rowid(m_connection->handle());
    row.values = reload(row.rowid, StoredRow(static_cast<size_t>(m_columns.size())));
    row.added = true;
    // The new row follows the rows read so far; a later read passes over it.
    m_written.insert(row.rowid);
    const bool wasEmpty = m_bof && m_eof;
    m_rows.push_back(std::move(row));
    m_lastModified = fetchedEnd() - 1;
    ++m_visibleCount;
    if (m_exactCount)
        ++*m_exactCount;
    if (wasEmpty) {
        m_bof = m_eof = true;
        m_pos = -1;
    }
}

void RecordsetImpl::updateBuffer()
{
    Row &row = rowAt(m_pos);
    QStringList assignments;
    QVariantList values;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_dirty.at(i)) {
            assignments << quoteName(m_columns.at(i).origin) + QStringLiteral(" = ?");
            values << m_buffer.at(i);
        }
    if (assignments.isEmpty())
        return;
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                            .arg(quoteName(m_table), assignments.join(QStringLiteral(", ")));
    {
        StatementLease stmt = m_connection->lease(sql, kSource);
        values << row.rowid;
        stmt.statement().bindAll(values);
        if (const int rc = sqlite3_step(stmt.get()); rc != SQLITE_DONE)
            m_connection->fail(rc, kSource, sql);
    }
    row.values = reload(row.rowid, row.values);
    m_written.insert(row.rowid); // stays where it was read, whatever its new key
    m_lastModified = m_pos;
}

// The stored values of a row after a write (defaults, counters and the
// triggers' normalising are the table's, not the buffer's).
StoredRow RecordsetImpl::reload(qint64 rowid, StoredRow values)
{
    QStringList select;
    for (const Column &c : m_columns)
        select << (c.table.compare(m_table, Qt::CaseInsensitive) == 0 ? quoteName(c.origin) : QStringLiteral("NULL"));
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(select.join(QStringLiteral(", ")), quoteName(m_table));
    StatementLease stmt = m_connection->lease(sql, kSource);
    stmt.statement().bind(1, rowid);
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW)
        return values;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).table.compare(m_table, Qt::CaseInsensitive) == 0)
            values[static_cast<size_t>(i)] = stmt.statement().storedColumn(i);
    return values;
}

void RecordsetImpl::deleteRecord()
{
    requireUpdatable();
    requireCurrent();
    m_connection->beforeWrite(m_table);
    Row &row = rowAt(m_pos);
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteName(m_table));
    {
        StatementLease stmt = m_connection->lease(sql, kSource);
        stmt.statement().bind(1, row.rowid);
        if (const int rc = sqlite3_step(stmt.get()); rc != SQLITE_DONE)
            m_connection->fail(rc, kSource, sql);
    }
    row.deleted = true;
    --m_visibleCount;
    if (m_exactCount)
        --*m_exactCount;
    m_editMode = EditMode::None;
}

// ---- lifetime ----

void RecordsetImpl::requery()
{
    requireOpen();
    releaseStatement();
    if (m_exactCount)
        m_exactCount =
            queryValue(m_connection->handle(), QStringLiteral("SELECT count(*) FROM (%1)").arg(m_sql)).toLongLong();
    m_rows.clear();
    m_dropped = 0;
    prepare();
    start();
}

std::shared_ptr<RecordsetImpl> RecordsetImpl::clone()
{
    requireBackward();
    // The copy shows the rows read so far and reads on by itself from where they end.
    auto copy = std::make_shared<RecordsetImpl>(m_connection, m_type);
    copy->m_source = m_source;
    copy->m_sql = m_sql;
    copy->m_params = m_params;
    copy->m_plan = m_plan;
    copy->m_sorts = m_sorts;
    copy->m_parameters = m_parameters;
    copy->m_queryKey = m_queryKey;
    copy->m_generation = m_generation;
    copy->m_shownInWindow = m_shownInWindow;
    copy->m_exhausted = m_exhausted;
    copy->m_queryRows = m_queryRows;
    copy->m_lastKey = m_lastKey;
    copy->m_pendingError = m_pendingError;
    copy->m_readTables = m_readTables;
    copy->m_columns = m_columns;
    copy->m_updatable = m_updatable;
    copy->m_table = m_table;
    copy->m_rowidColumn = m_rowidColumn;
    copy->m_written = m_written;
    copy->m_rows = m_rows;
    copy->m_exactCount = m_exactCount;
    copy->start();
    return copy;
}

void RecordsetImpl::close()
{
    if (m_closed)
        return;
    releaseStatement();
    m_closed = true;
    m_rows.clear();
    if (m_connection)
        m_connection->detach(this);
}

void RecordsetImpl::invalidate()
{
    m_stmt.reset(nullptr);
    m_closed = true;
    m_rows.clear();
}

} // namespace db::detail

#include "platform/db/RecordsetImpl.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Finder.h"
#include "platform/db/Structure.h"
#include "platform/db/Values.h"

#include <sqlite3.h>

#include <QRegularExpression>

#include <limits>

namespace db::detail {

namespace {

const QString &kSource = kSourceRecordset;
constexpr qint64 kFirstRows = 100;
const QString kRowidColumn = QStringLiteral("vd_rowid");

// "fadok" or "[Pozycje faktur]": a source that names a table rather than a query.
std::optional<QString> tableNameOf(const QString &source)
{
    static const QRegularExpression bare(QStringLiteral("^\\s*(?:\\[([^\\]]+)\\]|([^\\s\\[\\];]+))\\s*$"));
    const auto m = bare.match(source);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
}

// Adding the rowid to the select list would change what these queries return.
bool rowidWouldChangeRows(const QString &sql)
{
    static const QRegularExpression distinct(QStringLiteral("^\\s*SELECT\\s+DISTINCT\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression grouped(QStringLiteral("\\bGROUP\\s+BY\\b|\\bUNION\\b|\\bHAVING\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return distinct.match(sql).hasMatch() || grouped.match(sql).hasMatch();
}

std::optional<QString> withRowid(const QString &sql, const QString &rowidExpression)
{
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT(\\s+ALL)?\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = select.match(sql);
    if (!m.hasMatch())
        return std::nullopt;
    QString result = sql;
    result.insert(m.capturedEnd(),
                  rowidExpression + QStringLiteral(" AS ") + quoteName(kRowidColumn) + QStringLiteral(", "));
    return result;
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
    checkParameterCount(m_stmt.parameterCount(), m_params.size(), kSourceDatabase);
    m_stmt.bindAll(m_params);
    m_mayReadApart = m_connection->mayReadApart() && m_connection->level() == 0 && m_type != RecordsetType::Table;
    m_exhausted = false;
    m_pendingError.reset();
    if (mayReadApart())
        readApartFromOpening();
}

void RecordsetImpl::readApartFromOpening()
{
    const QString sql = QString::fromUtf8(sqlite3_sql(m_stmt.get()));
    std::shared_ptr<Reader> reader;
    Statement stmt;
    try {
        reader = m_connection->readerForOpening();
        if (!reader)
            return; // no reader open yet: it reads here
        stmt = reader->take(sql);
        if (!stmt)
            stmt = prepareRaw(reader->handle(), sql, kSource);
        stmt.bindAll(m_params);
    } catch (const DbError &) {
        if (reader && stmt)
            reader->keep(sql, std::move(stmt));
        return; // no second connection to be had: it reads here
    }
    releaseStatement();
    m_stmt = std::move(stmt);
    m_reader = std::move(reader);
}

void RecordsetImpl::prepareAnew(bool mayUpdate)
{
    m_generation = m_connection->metadata().generation();
    StatementTables tables;
    Statement plain = m_connection->prepare(m_sql, &tables, kSourceDatabase);
    checkParameterCount(plain.parameterCount(), m_params.size(), kSourceDatabase);
    m_readTables = tables.read;
    describeColumns(plain, 0);
    m_firstColumn = 0;
    m_updatable = false;
    m_table.clear();

    QSet<QString> origins;
    bool computed = false;
    for (const Column &c : m_columns) {
        computed = computed || c.table.isEmpty();
        origins.insert(c.table);
    }
    const bool candidate = mayUpdate && !computed && origins.size() == 1 && !rowidWouldChangeRows(m_sql);
    if (!candidate || !tryRowidStatement(m_columns.first().table))
        m_stmt = std::move(plain);
}

void RecordsetImpl::adopt(PreparedQuery query)
{
    m_stmt = std::move(query.stmt);
    m_readTables = std::move(query.readTables);
    m_columns = std::move(query.columns);
    m_firstColumn = query.firstColumn;
    m_updatable = query.updatable;
    m_table = std::move(query.table);
    m_generation = query.generation;
}

void RecordsetImpl::releaseStatement()
{
    if (m_reader) { // a statement of the reader's: its read ends here
        if (m_stmt)
            m_reader->keep(QString::fromUtf8(sqlite3_sql(m_stmt.get())), std::move(m_stmt));
        m_stmt.reset(nullptr);
        releaseReader();
        return;
    }
    if (m_stmt)
        m_connection->keepQuery(m_queryKey, PreparedQuery{std::move(m_stmt), m_readTables, m_columns, m_firstColumn,
                                                          m_updatable, m_table, m_generation});
    m_stmt.reset(nullptr);
}

bool RecordsetImpl::tryRowidStatement(const QString &table)
{
    for (const QString &expression : {quoteName(table) + QStringLiteral(".rowid"), QStringLiteral("rowid")}) {
        const std::optional<QString> sql = withRowid(m_sql, expression);
        if (!sql)
            return false;
        try {
            StatementTables tables;
            Statement stmt = m_connection->prepare(*sql, &tables, kSourceDatabase);
            if (columnText(sqlite3_column_table_name(stmt.get(), 0)).compare(table, Qt::CaseInsensitive) != 0 ||
                stmt.columnCount() != m_columns.size() + 1)
                continue;
            m_stmt = std::move(stmt);
            m_firstColumn = 1;
            m_updatable = true;
            m_table = table;
            return true;
        } catch (const DbError &) {
            // not a simple query over the table: read-only
        }
    }
    return false;
}

void RecordsetImpl::describeColumns(const Statement &stmt, int first)
{
    m_columns.clear();
    sqlite3_stmt *s = stmt.get();
    for (int i = first; i < stmt.columnCount(); ++i) {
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
    // The first rows come at once: a grid's first screen, and the whole of a
    // small result, whose statement then ends and lets go of the file. Later
    // rows are read as the cursor reaches them.
    fetchUntil(kFirstRows - 1);
    if (fetchUntil(0))
        placeAt(0);
    else
        m_bof = m_eof = true;
}

// ---- reading ----

void RecordsetImpl::fetchRows(qint64 count)
{
    for (qint64 n = 0; n < count; ++n) {
        const int rc = sqlite3_step(m_stmt.get());
        if (rc == SQLITE_DONE) {
            releaseStatement();
            m_exhausted = true;
            return;
        }
        if (rc != SQLITE_ROW) {
            const DbError error = [&] {
                try {
                    raiseSqlite(readHandle(), rc, kSource, m_sql, m_connection->fieldLabel());
                } catch (const DbError &e) {
                    return e;
                }
            }();
            finishStatement();
            throw error;
        }
        Row &row = m_rows.emplace_back();
        row.values.reserve(static_cast<size_t>(m_columns.size()));
        for (int i = 0; i < m_columns.size(); ++i)
            row.values.push_back(m_stmt.storedColumn(i + m_firstColumn));
        if (m_firstColumn > 0)
            row.rowid = sqlite3_column_int64(m_stmt.get(), 0);
    }
}

void RecordsetImpl::finishStatement()
{
    m_stmt.reset(nullptr);
    releaseReader();
    m_exhausted = true;
}

void RecordsetImpl::releaseReader()
{
    if (m_reader)
        m_connection->releaseReader(m_reader);
}

sqlite3 *RecordsetImpl::readHandle() const
{
    return m_reader ? m_reader->handle() : m_connection->handle();
}

bool RecordsetImpl::readApart(const std::shared_ptr<Reader> &reader)
{
    if (!m_stmt || m_reader == reader || !mayReadApart())
        return false;
    const QString sql = QString::fromUtf8(sqlite3_sql(m_stmt.get()));
    Statement stmt = reader->take(sql);
    if (!stmt)
        stmt = prepareRaw(reader->handle(), sql, kSource);
    stmt.bindAll(m_params);
    const auto differs = [&] {
        for (qint64 i = 0; i < fetchedEnd(); ++i) {
            if (sqlite3_step(stmt.get()) != SQLITE_ROW)
                return true;
            if (i < m_dropped)
                continue;
            const StoredRow &had = rowAt(i).values;
            for (int c = 0; c < m_columns.size(); ++c)
                if (!(stmt.storedColumn(c + m_firstColumn) == had[static_cast<size_t>(c)]))
                    return true;
        }
        return false;
    };
    if (differs()) {
        reader->keep(sql, std::move(stmt));
        return false;
    }
    releaseStatement(); // the statement it read ends, and with it that read
    m_stmt = std::move(stmt);
    m_reader = reader;
    return true;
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
    // The new row follows every row of the query (the writes above have made
    // this recordset read them all).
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
    drain();
    auto copy = std::make_shared<RecordsetImpl>(m_connection, m_type);
    copy->m_source = m_source;
    copy->m_sql = m_sql;
    copy->m_params = m_params;
    copy->m_exhausted = true;
    copy->m_pendingError = m_pendingError;
    copy->m_readTables = m_readTables;
    copy->m_columns = m_columns;
    copy->m_firstColumn = m_firstColumn;
    copy->m_updatable = m_updatable;
    copy->m_table = m_table;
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
    m_reader.reset();
    m_closed = true;
    m_rows.clear();
}

} // namespace db::detail

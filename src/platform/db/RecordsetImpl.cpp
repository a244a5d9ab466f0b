/*
 * Keeps a cursor over the rows of a query and writes changes to its table. open() translates the
 * source, prepare() takes a kept query or describes a new one and sets up m_rows, and start() goes
 * to the first row. Moving and finding pass over deleted rows with nextLive() and previousLive(),
 * then place the cursor, which drops a pending edit. addNew() or edit() fills m_buffer and
 * m_dirty, setValue() changes them, and update() hands them to a TableWriter and reloads the row.
 * Statements return to the connection with their description, for the next recordset of the same
 * query.
 */
#include "platform/db/RecordsetImpl.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Finder.h"
#include "platform/db/Structure.h"
#include "platform/db/Values.h"

#include <sqlite3.h>

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace db::detail {

namespace {

const QString &kSource = kSourceRecordset;
constexpr qint64 kAll = std::numeric_limits<qint64>::max() - 1;

// "fadok" or "[Pozycje faktur]": a source that names a table rather than a query.
std::optional<QString> tableNameOf(const QString &source)
{
    // One bracketed name or one word, with spaces around it allowed: "[Pozycje faktur]" gives
    // group 1, "fadok" group 2. "SELECT 1" does not match for the space inside it, nor does
    // "fadok;", so both are read as queries.
    static const QRegularExpression bare(QStringLiteral("^\\s*(?:\\[([^\\]]+)\\]|([^\\s\\[\\];]+))\\s*$"));
    const auto m = bare.match(source);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
}

QString columnText(const char *text)
{
    // SQLite gives a null table and origin name for a column that is an expression; the empty
    // string made of it marks the column as computed.
    return text ? QString::fromUtf8(text) : QString();
}

// Two fields of one name (a join of tables with the same field) are told
// apart by their tables: "fadok.Numer" and "zadok.Numer".
void nameDuplicates(QList<Column> &columns)
{
    // Counting comes first, so that both of a pair are renamed and not just the later one.
    // Computed columns have no table and keep their name.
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
                                                   RecordsetType type, const QVariantList &params, bool list)
{
    auto impl = std::make_shared<RecordsetImpl>(connection, type);
    impl->m_source = source;
    impl->m_list = list;
    for (const QVariant &p : params)
        impl->m_params << parameterToStorage(p);
    const std::optional<QString> table = tableNameOf(source);
    if (table) {
        if (!connection->metadata().exists(*table))
            raise(err::NoSuchObject, kSourceDatabase, *table);
        impl->m_translation = connection->translation(QStringLiteral("SELECT * FROM [%1]").arg(*table));
        if (type == RecordsetType::Table)
            impl->m_exactCount =
                queryValue(connection->handle(), QStringLiteral("SELECT count(*) FROM ") + quoteName(*table))
                    .toLongLong();
    } else {
        impl->m_translation = connection->translation(source);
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
    // The same SQL is prepared differently by use, so the key carries it: "l" for a list, then "u"
    // or "r" for rows that may be changed or not. A list opened as a snapshot is kept under "lr"
    // and its SQL, apart from a procedure's recordset of the same text.
    m_queryKey = (m_list ? QStringLiteral("l") : QString()) + (mayUpdate ? u'u' : u'r') + m_translation.sql;
    if (std::optional<PreparedQuery> kept = m_connection->takeQuery(m_queryKey))
        adopt(std::move(*kept));
    else
        prepareAnew(mayUpdate);
    checkParameterCount(m_parameters, m_params.size(), kSourceDatabase);
    Statement stmt = std::move(m_prepared);
    if (m_plan.keyed()) {
        // The statement of a keyed list has only described its columns, so it goes back at once;
        // KeysetRows reads by the plan's other statements.
        keepStatement(std::move(stmt));
        // Opening with the first page alone pays only where the keys can be read apart and the
        // order does not cost a sort of all rows; otherwise the keys are read now.
        const auto opening = m_connection->readsKeysApart() && !m_plan.sortsEveryRow ? KeysetRows::Opening::FirstPage
                                                                                     : KeysetRows::Opening::KeysNow;
        auto list = std::make_unique<KeysetRows>(*m_connection, m_plan, m_params, m_parameters, m_rowidColumn, opening);
        list->whenCompleteFirst([this](qint64 at, qint64 moved) { rowsMoved(at, moved); });
        m_rows = std::move(list);
        return;
    }
    startReading(std::move(stmt));
    if (m_list) // a list without a key is read whole when it opens
        m_rows->readAll();
}

void RecordsetImpl::startReading(Statement stmt)
{
    // The hidden rowid columns lie after the first m_columns.size() ones. giveBack captures this
    // and files the statement under the present key and plan, so m_rows has to be reset while
    // these still describe it, as requery() and close() do.
    StatementRead read;
    read.stmt = std::move(stmt);
    read.params = m_params;
    read.shown = static_cast<int>(m_columns.size());
    read.rowidColumn = m_rowidColumn;
    read.sql = m_plan.sql;
    read.giveBack = [this](Statement done) { keepStatement(std::move(done)); };
    m_rows = std::make_unique<StatementRows>(*m_connection, std::move(read), m_type == RecordsetType::ForwardOnly);
}

void RecordsetImpl::prepareAnew(bool mayUpdate)
{
    m_generation = m_connection->metadata().generation();
    const ReadPlan::Use use = m_list ? ReadPlan::Use::List : mayUpdate ? ReadPlan::Use::Write : ReadPlan::Use::Read;
    // The plain statement is needed first, because the plan depends on its column count. It serves
    // for reading too when the plan leaves the SQL as it was; with hidden columns added, another
    // is prepared.
    Statement plain = m_connection->prepare(m_translation.sql, nullptr, kSourceDatabase);
    m_parameters = plain.parameterCount();
    describeColumns(plain);
    m_plan = ReadPlan::of(m_translation, use, static_cast<int>(m_columns.size()), m_connection->metadata());
    if (m_plan.keyed())
        m_plan.sortsEveryRow = ReadPlan::engineSortsEveryRow(m_connection->handle(), m_plan.keys);
    m_prepared = m_plan.sql == m_translation.sql ? std::move(plain)
                                                 : m_connection->prepare(m_plan.sql, nullptr, kSourceDatabase);

    // Rows can be written when no column is computed, all come from one table, and the plan reads
    // that table's rowid. Fields of fadok alone can qualify; a field of zadok or a sum beside them
    // makes the recordset read-only.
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

void RecordsetImpl::adopt(PreparedQuery query)
{
    // The counterpart of keepStatement(): what prepareAnew() works out must be stored there and
    // restored here, or a recordset that takes a kept query would lack it.
    m_prepared = std::move(query.stmt);
    m_columns = std::move(query.columns);
    m_plan = std::move(query.plan);
    m_parameters = query.parameters;
    m_updatable = query.updatable;
    m_table = std::move(query.table);
    m_rowidColumn = query.rowidColumn;
    m_generation = query.generation;
}

void RecordsetImpl::keepStatement(Statement stmt)
{
    if (stmt)
        m_connection->keepQuery(m_queryKey, PreparedQuery{std::move(stmt), m_columns, m_plan, m_parameters, m_updatable,
                                                          m_table, m_rowidColumn, m_generation});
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
        // Three cases: a field the metadata knows gets its definition and type, another table
        // column only a type from its declaration, a computed one neither.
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
    m_current = nullptr;
    m_maxVisited = -1;
    m_visibleCount = 0;
    m_noMatch = false;
    m_lastModified.reset();
    m_editMode = EditMode::None;
    if (reach(0))
        placeAt(0);
    else
        m_bof = m_eof = true;
}

// ---- reading ----

bool RecordsetImpl::reach(qint64 index)
{
    return m_rows->reach(index);
}

void RecordsetImpl::drain() noexcept
{
    if (m_rows)
        m_rows->finish();
}

void RecordsetImpl::readEnd()
{
    requireOpen();
    if (m_rows->readEnd() && m_current)
        standOnRow(); // the rows of the first page may have been read again
}

// The cursor stays on its row, the rows added and the last modified too.
void RecordsetImpl::rowsMoved(qint64 at, qint64 moved)
{
    // Say a list knows 100 rows at its start and 100 at its end, and turns out to have 1000: at is
    // 100 and moved is 800, so position 150 becomes 950 and position 40 stays.
    const auto follow = [&](qint64 &position) {
        if (position >= at)
            position += moved;
    };
    if (m_lastModified)
        follow(*m_lastModified);
    follow(m_maxVisited);
    if (m_bof || m_eof) {
        if (m_eof)
            m_pos = m_rows->known();
        return;
    }
    follow(m_pos);
    if (m_pos >= m_rows->known()) {
        placeAtEof();
        return;
    }
    standOnRow();
}

std::optional<qint64> RecordsetImpl::nextLive(qint64 from)
{
    // Starts no lower than first(), as a forward-only recordset has dropped the rows before it.
    // Reading goes on only as far as the first live row, or to the end when there is none.
    for (qint64 i = std::max(from, m_rows->first()); reach(i); ++i)
        if (!rowAt(i).deleted)
            return i;
    return std::nullopt;
}

std::optional<qint64> RecordsetImpl::previousLive(qint64 from)
{
    // Looks among the known rows and does not extend them, so a caller that wants the last row of
    // all has to call reach(kAll) first.
    for (qint64 i = std::min(from, m_rows->known() - 1); i >= m_rows->first(); --i)
        if (!rowAt(i).deleted)
            return i;
    return std::nullopt;
}

// ---- the cursor ----

// Rows count as they are first reached; the rows the recordset added are counted when added.
void RecordsetImpl::visit(qint64 index)
{
    // With 50 rows read and 2 added, known() is 52 and readEnd 50. Going from row 9 to row 51
    // counts rows 10 to 49, 40 in all; the two added were counted by update().
    const qint64 readEnd = m_rows->known() - m_rows->addedCount();
    const qint64 last = std::min(index, readEnd - 1);
    if (last > m_maxVisited)
        m_visibleCount += last - m_maxVisited;
    m_maxVisited = std::max(m_maxVisited, index);
}

void RecordsetImpl::placeAt(qint64 index)
{
    m_editMode = EditMode::None;
    m_pos = index;
    m_bof = m_eof = false;
    visit(index);
    if (m_type == RecordsetType::ForwardOnly)
        m_rows->dropBefore(m_pos);
    standOnRow();
}

void RecordsetImpl::standOnRow()
{
    // m_current points into m_rows, so it has to be taken anew whenever rows are added, moved or
    // read again.
    m_current = &rowAt(m_pos);
    m_rows->hold(m_pos);
}

void RecordsetImpl::placeAtEof()
{
    m_editMode = EditMode::None;
    m_current = nullptr;
    m_pos = m_rows->known();
    m_eof = true;
    // With every row deleted there is nothing before the end either.
    m_bof = m_type != RecordsetType::ForwardOnly && !previousLive(m_rows->known() - 1).has_value();
}

void RecordsetImpl::placeAtBof()
{
    m_editMode = EditMode::None;
    m_current = nullptr;
    m_pos = -1;
    m_bof = true;
    m_eof = !nextLive(0).has_value();
}

void RecordsetImpl::raiseClosed()
{
    raise(err::ObjectClosed, kSource);
}

void RecordsetImpl::requireCurrent() const
{
    currentRow();
}

const Row &RecordsetImpl::currentRow() const
{
    requireOpen();
    if (m_bof || m_eof || !m_current)
        raise(err::NoCurrentRecord, kSource);
    if (m_current->deleted)
        raise(err::RecordDeleted, kSource);
    return *m_current;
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
    // A forward-only recordset may go to its first row only while it has not left it: nothing
    // dropped and m_pos not above 0.
    if (m_type == RecordsetType::ForwardOnly && (m_rows->first() > 0 || m_pos > 0))
        raise(err::NotSupportedForType, kSource);
    const auto first = nextLive(0);
    if (!first)
        raise(err::NoCurrentRecord, kSource);
    placeAt(*first);
}

void RecordsetImpl::moveLast()
{
    requireBackward();
    reach(kAll);
    const auto last = previousLive(m_rows->known() - 1);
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
    if (const auto previous = previousLive(m_eof ? m_rows->known() - 1 : m_pos - 1))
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
    // Single steps, so deleted rows do not count: from row 2 with row 3 deleted, move(2) ends on
    // row 5. Running out of rows stops at EOF or BOF without an error; only a move that starts
    // there and goes further raises one.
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

// A deleted row may be stood on, as after deleteRecord(): its values then refuse with 3167.
void RecordsetImpl::setAbsolutePosition(qint64 position)
{
    requireBackward();
    if (position < 0 || !reach(position))
        raise(err::InvalidArgument, kSource);
    placeAt(position);
}

bool RecordsetImpl::isDeleted(qint64 position)
{
    requireOpen();
    const Row *row = m_rows->reached(position);
    return row && row->deleted;
}

qint64 RecordsetImpl::fetch(qint64 rows)
{
    requireOpen();
    if (rows > 0)
        reach(rows - 1);
    return m_rows->known();
}

QVariant RecordsetImpl::valueAt(qint64 position, int field)
{
    const Column &c = column(field);
    const Row *row = m_rows->reached(position);
    if (!row)
        raise(err::NoCurrentRecord, kSource);
    return fromStorage(row->values, field, c.type);
}

Bookmark RecordsetImpl::bookmark() const
{
    requireBackward();
    requireCurrent();
    // The bookmark is the plain position, which can serve because deleted rows keep their place
    // and added ones go to the end.
    return m_pos;
}

void RecordsetImpl::setBookmark(Bookmark bookmark)
{
    requireBackward();
    if (bookmark < 0 || bookmark >= m_rows->known() || !reach(bookmark) || rowAt(bookmark).deleted)
        raise(err::InvalidBookmark, kSource);
    placeAt(bookmark);
}

void RecordsetImpl::find(const QString &criteria, bool forward, bool fromEnd)
{
    requireBackward();
    Finder finder(*m_connection, m_columns, criteria);
    std::optional<qint64> hit;
    if (forward) {
        // fromEnd means the end where the direction starts: row 0 going forward, the last row
        // going back. Otherwise the search begins beside the current row, which is not tested
        // itself: from row 5, at 6 or at 4. At BOF going back there is nothing to search.
        qint64 from = fromEnd ? 0 : (m_bof ? 0 : (m_eof ? m_rows->known() : m_pos + 1));
        for (auto i = nextLive(from); i; i = nextLive(*i + 1))
            if (finder.matches(rowAt(*i).values)) {
                hit = i;
                break;
            }
    } else {
        if (fromEnd)
            reach(kAll);
        qint64 from = fromEnd || m_eof ? m_rows->known() - 1 : m_pos - 1;
        for (auto i = m_bof && !fromEnd ? std::nullopt : previousLive(from); i; i = previousLive(*i - 1))
            if (finder.matches(rowAt(*i).values)) {
                hit = i;
                break;
            }
    }
    // Without a hit the cursor and a pending edit are left alone; a hit goes through placeAt(),
    // which drops the edit.
    m_noMatch = !hit;
    if (hit)
        placeAt(*hit);
}

// ---- fields ----

void RecordsetImpl::raiseNoField(int index)
{
    raise(err::ItemNotFound, kSourceField, QString::number(index));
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
    // Only an open recordset on a live row with no edit pending passes; closed, deleted, empty and
    // out-of-range cases fall to the checks below, which raise the fitting error.
    if (!m_closed && m_editMode == EditMode::None && m_current && !m_current->deleted && index >= 0 &&
        index < m_columns.size()) // the usual read of the current row, checked at once
        return fromStorage(m_current->values, index, m_columns.at(index).type);
    const Column &c = column(index);
    if (m_editMode != EditMode::None) {
        // In a new record an unset field shows its default. The buffer keeps null there and
        // m_dirty false, so the writer can tell a default merely shown from a value the caller
        // set.
        if (m_editMode == EditMode::Add && !m_dirty.at(index))
            return defaultOf(index);
        return fromStorage(m_buffer.at(index), c.type);
    }
    return fromStorage(currentRow().values, index, c.type);
}

QVariant RecordsetImpl::sampleValue(int index)
{
    column(index);
    // The current row is preferred; at BOF, at EOF or on a deleted row the first row held serves,
    // read if need be, and an empty recordset gives null.
    if (!m_bof && !m_eof && !rowAt(m_pos).deleted)
        return toVariant(rowAt(m_pos).values.value(index));
    if (reach(m_rows->first()))
        return toVariant(rowAt(m_rows->first()).values.value(index));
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
    // Converted to storage form as it is set, so m_buffer has the same form as a row's values and
    // value() reads both alike. The field is marked even when the value equals the old one.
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
    // The buffer starts as a copy of the row with no field marked, so the row itself stays as read
    // until update() succeeds.
    m_buffer = toVariants(rowAt(m_pos).values.values());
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
    TableWriter writer(*m_connection, m_table, m_columns);
    if (m_editMode == EditMode::Add) {
        // A list learns its length before the row is written, which would else come in it too.
        if (m_rows->lengthPending())
            reach(kAll);
        // Taken before the row is added: an empty recordset stays without a current record, at BOF
        // and EOF both, and its new row is reached through lastModified().
        const bool wasEmpty = m_bof && m_eof;
        Row row;
        // The insert comes before the row is added and counted: if it throws, the counts stay and
        // the edit buffer remains for another try. The values are then reloaded by rowid, so
        // fields left unset show what the table holds and not the buffer's nulls.
        row.rowid = writer.insert(m_buffer, m_dirty);
        row.values = writer.reload(row.rowid, PackedRow::nulls(static_cast<int>(m_columns.size())));
        row.added = true;
        m_rows->add(std::move(row)); // after every row read
        if (m_bof || m_eof)
            m_current = nullptr;
        else
            standOnRow(); // the rows added may have moved
        m_lastModified = m_rows->known() - 1;
        ++m_visibleCount;
        if (m_exactCount)
            ++*m_exactCount;
        if (wasEmpty) {
            m_bof = m_eof = true;
            m_pos = -1;
        }
    } else {
        Row &row = rowAt(m_pos);
        writer.update(row.rowid, m_buffer, m_dirty);
        row.values = writer.reload(row.rowid, row.values); // stays where it was read, whatever its new key
        m_lastModified = m_pos;
    }
    m_editMode = EditMode::None;
}

void RecordsetImpl::deleteRecord()
{
    requireUpdatable();
    requireCurrent();
    Row &row = rowAt(m_pos);
    // The file comes first; a refusal leaves the row and the counts alone. The row keeps its place
    // and is only marked, so the positions and bookmarks of the others stay true.
    TableWriter(*m_connection, m_table, m_columns).remove(row.rowid);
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
    // Dropping the rows first ends the old read and returns its statement under the old key, where
    // prepare() can find it again. The parameters stay those of the opening.
    m_rows.reset();
    if (m_exactCount)
        m_exactCount =
            queryValue(m_connection->handle(), QStringLiteral("SELECT count(*) FROM (%1)").arg(m_translation.sql))
                .toLongLong();
    prepare();
    start();
}

std::shared_ptr<RecordsetImpl> RecordsetImpl::clone()
{
    requireBackward();
    // The copy shows the same rows from its own cursor.
    auto copy = std::make_shared<RecordsetImpl>(m_connection, m_type);
    // The description and the key are copied with the rows, so the copy needs no prepare(). A
    // pending edit, noMatch() and lastModified() are not carried over.
    copy->m_source = m_source;
    copy->m_translation = m_translation;
    copy->m_params = m_params;
    copy->m_list = m_list;
    copy->m_plan = m_plan;
    copy->m_parameters = m_parameters;
    copy->m_queryKey = m_queryKey;
    copy->m_generation = m_generation;
    copy->m_columns = m_columns;
    copy->m_updatable = m_updatable;
    copy->m_table = m_table;
    copy->m_rowidColumn = m_rowidColumn;
    copy->m_rows = m_rows->copy();
    copy->m_exactCount = m_exactCount;
    copy->start();
    return copy;
}

void RecordsetImpl::close()
{
    if (m_closed)
        return;
    // The rows go while the connection is still attached, since returning the statement uses it. A
    // second call returns at once, so the destructor may follow an explicit close().
    m_current = nullptr;
    m_rows.reset(); // its read ends and its statement goes back
    m_closed = true;
    if (m_connection)
        m_connection->detach(this);
}

void RecordsetImpl::invalidate()
{
    // Nothing is detached here; with m_closed set, a later close() or the destructor returns
    // before it touches the connection.
    m_current = nullptr;
    m_rows.reset();
    m_prepared.reset(nullptr);
    m_closed = true;
}

} // namespace db::detail

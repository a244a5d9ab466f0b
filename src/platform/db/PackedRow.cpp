/*
 * Packs a row's values into one block of bytes and turns them back into values on request. A
 * statement's row and a row of ready values both become cells first, which hold numbers themselves
 * but only point at texts and bytes. One packing step then measures the cells, takes room for the
 * exact total and copies them in, so whatever the cells point at must last until it returns. Rows
 * of a statement share a store's blocks, while the others have a block each.
 */
#include "platform/db/PackedRow.h"

#include "platform/os/Memory.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace db::detail {

RowStore::Room RowStore::own(size_t size)
{
    // The bytes start uninitialised, so the packing must write each one. A row of no values asks
    // for 0 bytes and still gets a block of one.
    std::shared_ptr<char[]> block = std::make_shared_for_overwrite<char[]>(std::max<size_t>(size, 1));
    return {block, block.get()};
}

RowStore::Room RowStore::take(size_t size)
{
    // A row larger than a quarter of the first block has its own, so a block is never mostly waste.
    if (size > kFirstBlock / 4)
        return own(size);
    // With 60000 of the first 65536 bytes used, a row of 6000 does not fit: the last 5536 stay
    // unused and a new block begins.
    if (!m_block || m_used + size > m_size) {
        m_size = m_block ? std::min(m_size * 2, os::kLargeBlock) : kFirstBlock;
        // This drops only the store's hold on the old block; rows packed there keep it through
        // their own owners.
        m_block = m_size >= os::kLargeBlock ? os::largeBlock(m_size) : std::make_shared_for_overwrite<char[]>(m_size);
        m_used = 0;
    }
    char *data = m_block.get() + m_used;
    m_used += size; // values are copied out of the block, never read in place
    // The owner stands for the whole block, so a single row kept from a long read keeps its
    // neighbours' bytes in memory too.
    return {m_block, data};
}

namespace {

// The fewest bytes whose two's complement, widened again, gives `value` (none for 0).
quint32 wholeLength(qlonglong value)
{
    if (value == 0)
        return 0;
    for (quint32 length = 1; length < 8; ++length) {
        // One byte reaches from -128 to 127, so 128 takes two: alone, its byte 0x80 would be
        // widened back to -128. The loop stops at seven because the reach of eight bytes, 2^63, is
        // more than a qlonglong holds.
        const qlonglong reach = qlonglong(1) << (8 * length - 1);
        if (value >= -reach && value < reach)
            return length;
    }
    return 8;
}

void putWhole(char *to, qlonglong value, quint32 length)
{
    // Unsigned, and lowest byte first on any machine, as integer() reads it: 300 (0x012C) is
    // written as 2C 01.
    auto bits = static_cast<quint64>(value);
    for (quint32 i = 0; i < length; ++i, bits >>= 8)
        to[i] = static_cast<char>(bits & 0xff);
}

bool isPlainZero(double value)
{
    // The bits are compared because -0.0 == 0.0 holds; -0.0 keeps its eight bytes and so its sign.
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == 0; // not -0.0
}

} // namespace

// The cells, each in its fewest bytes, in one block.
PackedRow PackedRow::packed(int count, const Cell *cells, RowStore *store)
{
    std::vector<quint32> wideLengths;
    quint32 lengths[64];
    quint32 *length = lengths;
    if (count > 64) {
        wideLengths.resize(static_cast<size_t>(count));
        length = wideLengths.data();
    }
    quint64 payload = 0;
    for (int i = 0; i < count; ++i) {
        const Cell &c = cells[i];
        length[i] = c.kind == Kind::Integer ? wholeLength(c.integer)
                    : c.kind == Kind::Real  ? (isPlainZero(c.real) ? 0 : sizeof(double))
                                            : c.length;
        payload += length[i];
    }
    PackedRow row;
    row.m_count = count;
    // The ends are running totals and the last equals the payload, so 65535 still fits two bytes
    // and 65536 makes every end take four.
    row.m_wide = payload > 0xffff;
    const size_t width = row.m_wide ? 4 : 2;
    const auto cellCount = static_cast<size_t>(count);
    // For 5, "ab" and Null: three kinds, six bytes of ends (1, 3, 3) and three of payload make 12.
    // place() relies on this same layout.
    const size_t size = cellCount * (1 + width) + payload;
    RowStore::Room room = store ? store->take(size) : RowStore::own(size);
    row.m_owner = std::move(room.owner);
    row.m_data = room.data;
    char *kinds = room.data;
    char *ends = kinds + cellCount;
    char *bytes = ends + cellCount * width;
    quint32 end = 0;
    for (int i = 0; i < count; ++i) {
        const Cell &c = cells[i];
        char *to = bytes + end;
        kinds[i] = static_cast<char>(c.kind);
        if (c.kind == Kind::Integer)
            putWhole(to, c.integer, length[i]);
        else if (c.kind == Kind::Real && length[i] > 0)
            std::memcpy(to, &c.real, sizeof c.real);
        else if (length[i] > 0)
            std::memcpy(to, c.data, length[i]);
        end += length[i];
        if (row.m_wide) {
            std::memcpy(ends + 4 * static_cast<size_t>(i), &end, 4);
        } else {
            const auto narrow = static_cast<quint16>(end);
            // The ends follow the kinds at any address, perhaps an odd one, so they are copied
            // bytewise rather than written through a quint16 pointer.
            std::memcpy(ends + 2 * static_cast<size_t>(i), &narrow, 2);
        }
    }
    return row;
}

PackedRow PackedRow::ofStatement(sqlite3_stmt *stmt, int columns, RowStore &store)
{
    // Most rows fit the stack's cells; a wider one takes cells of its own.
    constexpr int kOnStack = 64;
    Cell stackCells[kOnStack];
    std::vector<Cell> wideCells;
    Cell *cells = stackCells;
    if (columns > kOnStack) {
        wideCells.resize(static_cast<size_t>(columns));
        cells = wideCells.data();
    }
    for (int i = 0; i < columns; ++i) {
        Cell &c = cells[i];
        c = Cell{};
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            c.kind = Kind::Integer;
            c.integer = sqlite3_column_int64(stmt, i);
            break;
        case SQLITE_FLOAT:
            c.kind = Kind::Real;
            c.real = sqlite3_column_double(stmt, i);
            break;
        case SQLITE_TEXT:
            c.kind = Kind::Text;
            // The pointer belongs to the statement and lasts only until it is stepped, reset or
            // finalized. The length is asked for after the text, so that it counts the UTF-8
            // bytes.
            c.data = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            c.length = static_cast<quint32>(sqlite3_column_bytes(stmt, i));
            break;
        case SQLITE_BLOB:
            c.kind = Kind::Bytes;
            c.data = static_cast<const char *>(sqlite3_column_blob(stmt, i));
            c.length = static_cast<quint32>(sqlite3_column_bytes(stmt, i));
            break;
        default:
            break;
        }
    }
    return packed(columns, cells, &store);
}

PackedRow PackedRow::of(const StoredRow &values)
{
    const int count = static_cast<int>(values.size());
    std::vector<Cell> cells(values.size());
    // Keeps the UTF-8 made below alive while the cells point into it.
    std::vector<QByteArray> texts(values.size());
    for (int i = 0; i < count; ++i) {
        Cell &s = cells[static_cast<size_t>(i)];
        const StoredValue &v = values[static_cast<size_t>(i)];
        if (const auto *whole = std::get_if<qlonglong>(&v)) {
            s.kind = Kind::Integer;
            s.integer = *whole;
        } else if (const auto *number = std::get_if<double>(&v)) {
            s.kind = Kind::Real;
            s.real = *number;
        } else if (const auto *text = std::get_if<QString>(&v)) {
            s.kind = Kind::Text;
            texts[static_cast<size_t>(i)] = text->toUtf8();
        } else if (const auto *bytes = std::get_if<QByteArray>(&v)) {
            s.kind = Kind::Bytes;
            texts[static_cast<size_t>(i)] = *bytes;
        }
        if (s.kind == Kind::Text || s.kind == Kind::Bytes) {
            s.length = static_cast<quint32>(texts[static_cast<size_t>(i)].size());
            s.data = texts[static_cast<size_t>(i)].constData();
        }
    }
    return packed(count, cells.data(), nullptr);
}

PackedRow PackedRow::nulls(int count)
{
    return of(StoredRow(static_cast<size_t>(count)));
}

QByteArrayView PackedRow::bytes(int index) const
{
    // The view points into the row's block, so it must not outlast the last owner of that block.
    const Place p = place(index);
    return QByteArrayView(p.data, static_cast<qsizetype>(p.length));
}

StoredValue PackedRow::value(int index) const
{
    switch (kind(index)) {
    case Kind::Integer:
        return integer(index);
    case Kind::Real:
        return real(index);
    case Kind::Text:
        return QString::fromUtf8(bytes(index));
    case Kind::Bytes:
        // A copy, like the QString above, so the value may outlive the row.
        return bytes(index).toByteArray();
    case Kind::Null:
        break;
    }
    return std::monostate();
}

StoredRow PackedRow::values() const
{
    StoredRow row;
    row.reserve(static_cast<size_t>(m_count));
    for (int i = 0; i < m_count; ++i)
        row.push_back(value(i));
    return row;
}

} // namespace db::detail

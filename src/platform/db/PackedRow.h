#pragma once
// A row of stored values in one block, as small as its values allow: a byte of kind for each value,
// where each value's bytes end (two bytes each, four in a row of more than 64 KB), then the values'
// bytes - a whole number in as few bytes as hold it, a real number in eight (none for 0.0), texts
// (UTF-8) and bytes as the engine gave them. A text becomes a QString only when it is asked for, as a
// raw read of the engine makes it. The rows of one read share large blocks of a RowStore: a list of
// many rows allocates once for many rows, so its read does not depend on how scattered the free
// memory is. Copies share the block.
#include "platform/db/StoredValue.h"

#include <QByteArrayView>

#include <cstring>
#include <memory>

struct sqlite3_stmt;

namespace db::detail {

// The room a read's rows are packed into, a large block at a time.
class RowStore {
public:
    // A read's first block is small; each next one twice the last, up to a large page's worth.
    static constexpr size_t kFirstBlock = 64 * 1024;
    struct Room {
        std::shared_ptr<const char[]> owner;
        char *data = nullptr;
    };
    // `size` bytes, kept while the owner lives.
    Room take(size_t size);
    // A block of its own, for a row read alone.
    static Room own(size_t size);

private:
    std::shared_ptr<char[]> m_block;
    size_t m_size = 0;
    size_t m_used = 0;
};

class PackedRow {
public:
    enum class Kind : quint8 { Null, Integer, Real, Text, Bytes };

    PackedRow() = default;
    // The statement's current row, its first `columns` columns, packed into `store`.
    static PackedRow ofStatement(sqlite3_stmt *stmt, int columns, RowStore &store);
    static PackedRow of(const StoredRow &values);
    // `count` Nulls.
    static PackedRow nulls(int count);

    int size() const { return m_count; }
    Kind kind(int index) const { return static_cast<Kind>(m_data[index]); }
    qlonglong integer(int index) const
    {
        const Place p = place(index);
        quint64 bits = 0;
        for (quint32 i = 0; i < p.length; ++i)
            bits |= quint64(static_cast<unsigned char>(p.data[i])) << (8 * i);
        if (p.length > 0 && p.length < 8 && (bits >> (8 * p.length - 1)) & 1)
            bits |= ~quint64(0) << (8 * p.length); // the sign widened
        return static_cast<qlonglong>(bits);
    }
    double real(int index) const
    {
        const Place p = place(index);
        double value = 0;
        if (p.length == sizeof value)
            std::memcpy(&value, p.data, sizeof value);
        return value;
    }
    // A text's UTF-8 or the bytes.
    QByteArrayView bytes(int index) const;
    StoredValue value(int index) const;
    StoredRow values() const;

private:
    // A value as the engine gives it, before it is packed.
    struct Cell {
        Kind kind = Kind::Null;
        quint32 length = 0; // of the bytes
        qlonglong integer = 0;
        double real = 0;
        const char *data = nullptr;
    };
    // Where a packed value's bytes stand.
    struct Place {
        Kind kind;
        const char *data;
        quint32 length;
    };

    quint32 end(int index) const
    {
        const char *ends = m_data + m_count;
        if (m_wide) {
            quint32 wide = 0;
            std::memcpy(&wide, ends + 4 * static_cast<size_t>(index), 4);
            return wide;
        }
        quint16 narrow = 0;
        std::memcpy(&narrow, ends + 2 * static_cast<size_t>(index), 2);
        return narrow;
    }
    Place place(int index) const
    {
        const char *bytes = m_data + static_cast<size_t>(m_count) * (m_wide ? 5 : 3);
        const quint32 start = index == 0 ? 0 : end(index - 1);
        return {static_cast<Kind>(m_data[index]), bytes + start, end(index) - start};
    }
    static PackedRow packed(int count, const Cell *cells, RowStore *store);

    std::shared_ptr<const char[]> m_owner;
    const char *m_data = nullptr;
    int m_count = 0;
    bool m_wide = false; // the ends take four bytes
};

} // namespace db::detail

#pragma once
// A row of stored values in one block: a slot of 16 bytes for each value (its kind and its number,
// or where its bytes stand after the cells), then the texts' and bytes' own bytes as the engine gave
// them (texts in UTF-8). A text becomes a QString only when it is asked for, as a raw read of the
// engine makes it. The rows of one read share large blocks of a RowStore: a list of many rows keeps
// little and allocates once for many rows, so its read does not depend on how scattered the free
// memory is. Copies share the block.
#include "platform/db/StoredValue.h"

#include <QByteArrayView>

#include <memory>

struct sqlite3_stmt;

namespace db::detail {

// The room a read's rows are packed into, a large block at a time.
class RowStore {
public:
    struct Room {
        std::shared_ptr<const char[]> owner;
        char *data = nullptr;
    };
    // `size` bytes, kept while the owner lives.
    Room take(size_t size);
    // A block of its own, for a row read alone.
    static Room own(size_t size);

private:
    static constexpr size_t kBlock = 64 * 1024;
    std::shared_ptr<char[]> m_block;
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
    Kind kind(int index) const { return slot(index).kind; }
    qlonglong integer(int index) const { return slot(index).integer; }
    double real(int index) const { return slot(index).real; }
    // A text's UTF-8 or the bytes.
    QByteArrayView bytes(int index) const;
    StoredValue value(int index) const;
    StoredRow values() const;

private:
    struct Slot {
        Kind kind = Kind::Null;
        quint32 length = 0; // of the bytes
        union {
            qlonglong integer = 0;
            double real;
            quint64 offset; // of the bytes, from the block's start
        };
    };
    static_assert(sizeof(Slot) == 16);

    Slot slot(int index) const;
    static PackedRow packed(int count, const Slot *cells, const char *const *data, RowStore *store);

    std::shared_ptr<const char[]> m_owner;
    const char *m_data = nullptr;
    int m_count = 0;
};

} // namespace db::detail

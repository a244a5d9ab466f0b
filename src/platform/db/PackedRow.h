#pragma once
// A row of stored values in one block: a slot of 16 bytes for each value (its kind and its number,
// or where its bytes stand after the cells), then the texts' and bytes' own bytes as the engine gave
// them (texts in UTF-8). A list of many rows keeps little and allocates once a row, and a text
// becomes a QString only when it is asked for, as a raw read of the engine makes it. Copies share
// the block.
#include "platform/db/StoredValue.h"

#include <QByteArray>
#include <QByteArrayView>

struct sqlite3_stmt;

namespace db::detail {

class PackedRow {
public:
    enum class Kind : quint8 { Null, Integer, Real, Text, Bytes };

    PackedRow() = default;
    // The statement's current row, its first `columns` columns.
    static PackedRow ofStatement(sqlite3_stmt *stmt, int columns);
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
    static PackedRow packed(int count, const Slot *cells, const char *const *data);

    QByteArray m_block;
    int m_count = 0;
};

} // namespace db::detail

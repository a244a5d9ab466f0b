#pragma once
// Writing a long-binary field piece by piece, as a picture file is copied into the database: the
// value never has to be held whole in memory, and every piece goes straight to its place in the
// file.
//
//     db::LongBinaryWriter logo(database, "dbfir", "Logo", size);
//     while (...) logo.append(piece, length);   // pieces of at most LongBinaryChunk bytes
//     logo.finish();
//
// The writer works on the first row of the table (the row an unordered "SELECT * FROM table" meets
// first), which is how the program addresses its one-row tables. The whole write is one transaction
// (a savepoint inside an open one): until finish() the field's old value is what everybody else sees,
// and a writer that is dropped, or fails, leaves it whole.
#include "platform/db/Database.h"

#include <QString>
#include <QtGlobal>

#include <memory>

namespace db {

// The largest piece append() takes.
inline constexpr qint64 LongBinaryChunk = 16384;

class LongBinaryWriter {
public:
    // Makes room for `size` bytes in the field (which must be Binary or LongBinary: else 3421; an
    // unknown table or field: 3265; an empty table: 3021; a read-only database: 3027).
    LongBinaryWriter(Database &database, const QString &table, const QString &field, qint64 size);
    ~LongBinaryWriter();
    LongBinaryWriter(const LongBinaryWriter &) = delete;
    LongBinaryWriter &operator=(const LongBinaryWriter &) = delete;

    // The next piece, right after the last one. A piece larger than LongBinaryChunk, or one that
    // runs past the size given, is refused with 3219 and the writer is spoilt.
    void append(const char *data, qint64 length);
    qint64 written() const { return m_written; }
    // Makes the new value final; the pieces must fill the size given exactly (else 3219).
    void finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
    qint64 m_size = 0;
    qint64 m_written = 0;
};

} // namespace db

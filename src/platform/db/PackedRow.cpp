#include "platform/db/PackedRow.h"

#include <sqlite3.h>

#include <cstring>
#include <vector>

namespace db::detail {

PackedRow::Slot PackedRow::slot(int index) const
{
    Slot read;
    std::memcpy(static_cast<void *>(&read), m_block.constData() + sizeof(Slot) * static_cast<size_t>(index),
                sizeof(Slot));
    return read;
}

// The cells with their bytes (`data` for texts and bytes, where their lengths say) in one block.
PackedRow PackedRow::packed(int count, const Slot *cells, const char *const *data)
{
    size_t size = sizeof(Slot) * static_cast<size_t>(count);
    for (int i = 0; i < count; ++i)
        size += cells[i].length;
    PackedRow row;
    row.m_count = count;
    row.m_block.resize(static_cast<qsizetype>(size));
    char *block = row.m_block.data();
    size_t offset = sizeof(Slot) * static_cast<size_t>(count);
    for (int i = 0; i < count; ++i) {
        Slot placed = cells[i];
        if (placed.kind == Kind::Text || placed.kind == Kind::Bytes) {
            if (placed.length > 0)
                std::memcpy(block + offset, data[i], placed.length);
            placed.offset = offset;
            offset += placed.length;
        }
        std::memcpy(block + sizeof(Slot) * static_cast<size_t>(i), static_cast<const void *>(&placed), sizeof(Slot));
    }
    return row;
}

PackedRow PackedRow::ofStatement(sqlite3_stmt *stmt, int columns)
{
    // Most rows fit the stack's cells; a wider one takes cells of its own.
    constexpr int kOnStack = 64;
    Slot stackCells[kOnStack];
    const char *stackData[kOnStack];
    std::vector<Slot> wideCells;
    std::vector<const char *> wideData;
    Slot *cells = stackCells;
    const char **data = stackData;
    if (columns > kOnStack) {
        wideCells.resize(static_cast<size_t>(columns));
        wideData.resize(static_cast<size_t>(columns));
        cells = wideCells.data();
        data = wideData.data();
    }
    for (int i = 0; i < columns; ++i) {
        Slot &s = cells[i];
        s = Slot{};
        data[i] = nullptr;
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            s.kind = Kind::Integer;
            s.integer = sqlite3_column_int64(stmt, i);
            break;
        case SQLITE_FLOAT:
            s.kind = Kind::Real;
            s.real = sqlite3_column_double(stmt, i);
            break;
        case SQLITE_TEXT:
            s.kind = Kind::Text;
            data[i] = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            s.length = static_cast<quint32>(sqlite3_column_bytes(stmt, i));
            break;
        case SQLITE_BLOB:
            s.kind = Kind::Bytes;
            data[i] = static_cast<const char *>(sqlite3_column_blob(stmt, i));
            s.length = static_cast<quint32>(sqlite3_column_bytes(stmt, i));
            break;
        default:
            break;
        }
    }
    return packed(columns, cells, data);
}

PackedRow PackedRow::of(const StoredRow &values)
{
    const int count = static_cast<int>(values.size());
    std::vector<Slot> cells(values.size());
    std::vector<QByteArray> texts(values.size());
    std::vector<const char *> data(values.size(), nullptr);
    for (int i = 0; i < count; ++i) {
        Slot &s = cells[static_cast<size_t>(i)];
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
            data[static_cast<size_t>(i)] = texts[static_cast<size_t>(i)].constData();
        }
    }
    return packed(count, cells.data(), data.data());
}

PackedRow PackedRow::nulls(int count)
{
    return of(StoredRow(static_cast<size_t>(count)));
}

QByteArrayView PackedRow::bytes(int index) const
{
    const Slot s = slot(index);
    return QByteArrayView(m_block.constData() + s.offset, static_cast<qsizetype>(s.length));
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

#pragma once
// The rows of a query or table with a current record: moving, finding by a
// criterion, bookmarks, fields by name or index, and adding, editing and
// deleting rows of an updatable dynaset.
//
// Rows are read as the cursor reaches them (Database.h: openRecordset and
// openList); moveLast(), findLast() and the like read to the end.
// recordCount() counts the rows reached so far, as the program has always
// expected (exact after moveLast()). A row's values are those read when it was
// read (or written through this recordset); requery() reads them anew. A
// Recordset is a handle: copies share the cursor; clone() gives an independent
// cursor over the same rows whose bookmarks are interchangeable.
//
// Values are QVariant by the field's type: Null is a null QVariant; Boolean is
// bool; Byte, Integer, Long and Counter are int; Currency is num::Currency;
// Single is float; Double is double; Date is QDateTime; Text and Memo are
// QString; Binary and LongBinary are QByteArray. Computed columns give the
// engine's value as it comes (qlonglong, double, QString, QByteArray).
#include "platform/dberror/DbError.h"
#include "platform/dberror/Errors.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace db {

namespace detail {
class RecordsetImpl;
}

enum class RecordsetType {
    Table,       // a whole table, updatable, exact record count from the start
    Dynaset,     // updatable when every field comes from one table
    Snapshot,    // read-only
    ForwardOnly, // read-only, moving forward only
};

enum class EditMode { None, Edit, Add };

// A position in the recordset's rows, valid for its lifetime (and its clones')
// until requery().
using Bookmark = qint64;

class Recordset;

// One field of the current record (or of the edit buffer while adding or
// editing). Only valid while its recordset is.
class Field {
public:
    QString name() const;
    FieldType type() const;       // computed columns: by the engine's value
    bool hasDeclaredType() const; // false for computed columns
    int size() const;             // Text, Binary: the maximum length
    bool required() const;
    bool allowZeroLength() const;
    QString validationText() const;
    QString defaultValue() const;
    QString sourceTable() const; // empty for computed columns
    QString sourceField() const;
    bool isUpdatable() const;

    QVariant value() const;
    bool isNull() const { return value().isNull(); }
    void setValue(const QVariant &value);

private:
    friend class Recordset;
    Field(std::shared_ptr<detail::RecordsetImpl> impl, int index) : m_impl(std::move(impl)), m_index(index) {}
    std::shared_ptr<detail::RecordsetImpl> m_impl;
    int m_index;
};

class Recordset {
public:
    Recordset() = default; // a handle to nothing: isOpen() is false

    bool isOpen() const;
    void close();
    RecordsetType type() const;
    QString source() const; // the text it was opened with
    bool isUpdatable() const;

    // Moving. Moving past the last row sets eof(), before the first bof();
    // moving further, or any move on an empty recordset, throws 3021. A
    // forward-only recordset refuses every move back with 3251.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(qint64 rows);
    bool bof() const;
    bool eof() const;
    qint64 recordCount() const;

    // The 0-based position of the current record, -1 at BOF or EOF.
    qint64 absolutePosition() const;
    // Out of range: 3001. A deleted row may be stood on (its values refuse with 3167).
    void setAbsolutePosition(qint64 position);
    // Whether the row at the position is deleted: by this recordset, or (a list's row) gone from the
    // file since its key was read. None there: false.
    bool isDeleted(qint64 position) const;

    // Reading ahead without moving, for views that show rows by position.
    // Reads until `rows` are known or the rows end; returns the count known.
    // A list (Database::openList) knows its rows as it opens, or its first page
    // while it learns its length (lengthPending()); asking it for more rows
    // than it knows then learns the length at once.
    qint64 fetch(qint64 rows);
    bool allFetched() const;
    bool lengthPending() const;
    // `told` runs when a list learning its length knows it (never when it knows
    // it already), with the position where the rows learnt come in: the rows
    // before it keep their positions, the rows from it on (a last page read
    // before, by readEnd()) move down by `moved`. The recordset's own cursor
    // and last modified row follow.
    void whenAllFetched(std::function<void(qint64 at, qint64 moved)> told) const;
    // While a list learns its length: its last rows, read at the cost of a page,
    // known after the rows known before (until the length moves them down).
    void readEnd();
    QVariant valueAt(qint64 position, int field) const;

    // Finding: `criteria` is a Jet condition over the recordset's fields
    // ("Numer = '12' And Rok = 2024"). Without a match noMatch() is true and
    // the current record stays where it was.
    void findFirst(const QString &criteria);
    void findLast(const QString &criteria);
    void findNext(const QString &criteria);
    void findPrevious(const QString &criteria);
    bool noMatch() const;

    Bookmark bookmark() const;                    // of the current record; none: 3021
    void setBookmark(Bookmark bookmark);          // unknown or deleted: 3159
    std::optional<Bookmark> lastModified() const; // the row last added or edited

    // Fields. Names are case-insensitive; an unknown name or index gives 3265.
    int fieldCount() const;
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const; // -1 when missing
    Field field(int index) const;
    Field field(const QString &name) const;
    QVariant value(int index) const;
    QVariant value(const QString &name) const;
    void setValue(int index, const QVariant &value);
    void setValue(const QString &name, const QVariant &value);

    // Writing, for updatable recordsets (others: 3027). addNew() and edit()
    // fill an edit buffer that update() stores and cancelUpdate() drops; the
    // engine's refusals (3022, 3314, 3315, 3163...) leave the buffer in place.
    // After update() the current record is the one before addNew(); the added
    // row is reached through lastModified().
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    EditMode editMode() const;
    void deleteRecord(); // the current record becomes deleted until the next move

    void requery();
    Recordset clone() const;

    // Internal.
    explicit Recordset(std::shared_ptr<detail::RecordsetImpl> impl);

private:
    detail::RecordsetImpl &impl() const; // throws 3420 when closed
    std::shared_ptr<detail::RecordsetImpl> m_impl;
};

} // namespace db

/*
 * Passes calls on the public handles to the RecordsetImpl they share, adding little beyond
 * defaults for columns without a definition and the flags that turn one search into four.
 * Recordset goes through impl(), which refuses a handle to nothing or a closed recordset before
 * the call is made. A Field is the same shared pointer with a column index: it holds no value, so
 * it follows the cursor and shows the edit buffer while one is filled.
 */
#include "platform/db/Recordset.h"

#include "platform/db/ErrorMap.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/Values.h"

namespace db {

using detail::RecordsetImpl;

// ---- Field ----

QString Field::name() const
{
    return m_impl->column(m_index).name;
}

FieldType Field::type() const
{
    // A column without a declared type takes the type of the engine's value in the current row, or
    // in the first row when there is none to stand on, so the answer may differ from row to row
    // and may cause a read.
    const detail::Column &c = m_impl->column(m_index);
    return c.type ? *c.type : detail::typeOfStorage(m_impl->sampleValue(m_index));
}

bool Field::hasDeclaredType() const
{
    return m_impl->column(m_index).type.has_value();
}

int Field::size() const
{
    // A column may have a type and no definition (the type then comes from its declaration); its
    // size is 0. A definition with size 0 gives the default of its type.
    const detail::Column &c = m_impl->column(m_index);
    if (!c.def)
        return 0;
    return c.def->size > 0 ? c.def->size : detail::defaultSize(c.def->type);
}

bool Field::required() const
{
    const detail::Column &c = m_impl->column(m_index);
    return c.def && c.def->required;
}

bool Field::allowZeroLength() const
{
    const detail::Column &c = m_impl->column(m_index);
    return !c.def || c.def->allowZeroLength;
}

QString Field::validationText() const
{
    const detail::Column &c = m_impl->column(m_index);
    return c.def ? c.def->validationText : QString();
}

QString Field::defaultValue() const
{
    // The default as the table defines it, an expression's text; its computed value shows through
    // value() after addNew().
    const detail::Column &c = m_impl->column(m_index);
    return c.def ? c.def->defaultValue : QString();
}

QString Field::sourceTable() const
{
    return m_impl->column(m_index).table;
}

QString Field::sourceField() const
{
    return m_impl->column(m_index).origin;
}

bool Field::isUpdatable() const
{
    return m_impl->isFieldUpdatable(m_index);
}

QVariant Field::value() const
{
    return m_impl->value(m_index);
}

void Field::setValue(const QVariant &value)
{
    m_impl->setValue(m_index, value);
}

// ---- Recordset ----

Recordset::Recordset(std::shared_ptr<RecordsetImpl> impl) : m_impl(std::move(impl)) {}

RecordsetImpl &Recordset::impl() const
{
    // An empty handle is refused with the same error as a closed recordset, so callers have one
    // case to handle.
    if (!m_impl)
        detail::raise(err::ObjectClosed, detail::kSourceRecordset);
    m_impl->requireOpen();
    return *m_impl;
}

bool Recordset::isOpen() const
{
    return m_impl && m_impl->isOpen();
}

void Recordset::close()
{
    // Copies of the handle share the implementation, so this closes them all; on an empty handle
    // or a second time it does nothing.
    if (m_impl)
        m_impl->close();
}

RecordsetType Recordset::type() const
{
    return impl().type();
}
QString Recordset::source() const
{
    return impl().source();
}
bool Recordset::isUpdatable() const
{
    return impl().isUpdatable();
}
void Recordset::moveFirst()
{
    impl().moveFirst();
}
void Recordset::moveLast()
{
    impl().moveLast();
}
void Recordset::moveNext()
{
    impl().moveNext();
}
void Recordset::movePrevious()
{
    impl().movePrevious();
}
void Recordset::move(qint64 rows)
{
    impl().move(rows);
}
bool Recordset::bof() const
{
    return impl().bof();
}
bool Recordset::eof() const
{
    return impl().eof();
}
qint64 Recordset::recordCount() const
{
    return impl().recordCount();
}
qint64 Recordset::absolutePosition() const
{
    return impl().absolutePosition();
}
void Recordset::setAbsolutePosition(qint64 position)
{
    impl().setAbsolutePosition(position);
}
bool Recordset::isDeleted(qint64 position) const
{
    return impl().isDeleted(position);
}
qint64 Recordset::fetch(qint64 rows)
{
    return impl().fetch(rows);
}
bool Recordset::allFetched() const
{
    return impl().allFetched();
}
bool Recordset::lengthPending() const
{
    return impl().lengthPending();
}
void Recordset::whenAllFetched(std::function<void(qint64 at, qint64 moved)> told) const
{
    impl().whenAllFetched(std::move(told));
}
void Recordset::readEnd()
{
    impl().readEnd();
}
QVariant Recordset::valueAt(qint64 position, int field) const
{
    return impl().valueAt(position, field);
}

void Recordset::findFirst(const QString &criteria)
{
    // The flags are the direction (true: forward) and whether to start from the end where that
    // direction begins rather than beside the current record.
    impl().find(criteria, true, true);
}
void Recordset::findLast(const QString &criteria)
{
    impl().find(criteria, false, true);
}
void Recordset::findNext(const QString &criteria)
{
    impl().find(criteria, true, false);
}
void Recordset::findPrevious(const QString &criteria)
{
    impl().find(criteria, false, false);
}
bool Recordset::noMatch() const
{
    return impl().noMatch();
}

Bookmark Recordset::bookmark() const
{
    return impl().bookmark();
}
void Recordset::setBookmark(Bookmark bookmark)
{
    impl().setBookmark(bookmark);
}
std::optional<Bookmark> Recordset::lastModified() const
{
    return impl().lastModified();
}

int Recordset::fieldCount() const
{
    return impl().fieldCount();
}

QStringList Recordset::fieldNames() const
{
    QStringList names;
    RecordsetImpl &r = impl();
    for (int i = 0; i < r.fieldCount(); ++i)
        names << r.column(i).name;
    return names;
}

int Recordset::fieldIndex(const QString &name) const
{
    return impl().fieldIndex(name);
}

Field Recordset::field(int index) const
{
    // Called for its check alone: an unknown index is refused here, before a Field is made with
    // it.
    impl().column(index);
    return Field(m_impl, index);
}

Field Recordset::field(const QString &name) const
{
    return Field(m_impl, impl().requireField(name));
}

QVariant Recordset::value(int index) const
{
    return impl().value(index);
}
QVariant Recordset::value(const QString &name) const
{
    // The name is looked up among the columns at each call, so a loop over many rows is cheaper
    // with an index from fieldIndex().
    return impl().value(impl().requireField(name));
}
void Recordset::setValue(int index, const QVariant &value)
{
    impl().setValue(index, value);
}
void Recordset::setValue(const QString &name, const QVariant &value)
{
    impl().setValue(impl().requireField(name), value);
}

void Recordset::addNew()
{
    impl().addNew();
}
void Recordset::edit()
{
    impl().edit();
}
void Recordset::update()
{
    impl().update();
}
void Recordset::cancelUpdate()
{
    impl().cancelUpdate();
}
EditMode Recordset::editMode() const
{
    return impl().editMode();
}
void Recordset::deleteRecord()
{
    impl().deleteRecord();
}
void Recordset::requery()
{
    impl().requery();
}
Recordset Recordset::clone() const
{
    // A new implementation with its own cursor: moving or closing either handle leaves the other
    // where it is.
    return Recordset(impl().clone());
}

} // namespace db

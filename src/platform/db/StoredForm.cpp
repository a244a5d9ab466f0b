/*
 * Opens the engine layer's value conversion and error texts to outside writers, passing the
 * arguments straight on.
 */
#include "platform/db/StoredForm.h"

#include "platform/db/ErrorMap.h"
#include "platform/db/Values.h"

namespace db {

QVariant storedForm(const QVariant &value, FieldType type, const QString &field)
{
    return detail::toStorage(value, type, field);
}

DbError engineError(int number, const QString &name)
{
    return DbError(number, detail::errorText(number, name));
}

} // namespace db

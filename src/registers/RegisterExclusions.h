#pragma once
// The registers denied to the current user left out of a register list, and the same condition handed
// on to a query of documents. The denied keys are a database parameter ("WYK" + user + table): they
// reach the list's SQL only as whole numbers.
#include "platform/controls/ListBinding.h"

#include <QString>

namespace registers {

// Rewrites the list's SQL so that the registers denied to the current user are left out (an older
// condition is dropped first), then refills the list. The SQL must end with an ORDER BY clause.
void WykluczeniaUstaw(controls::ListBinding *list, const QString &registerTable, const QString &keyColumn);
// The list's condition as " AND ..." for a query of documents, the orders registers' key "Indrzm"
// renamed to qualifiedColumn; empty when the list has no condition.
QString FiltrWhereGet(const controls::ListBinding *list, const QString &qualifiedColumn);

} // namespace registers

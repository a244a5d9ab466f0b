#pragma once
// Reads one statement of the program's SQL into its parsed form. Throws DbError
// with the engine's syntax error number of the clause where the text breaks.
#include "platform/sqldialect/SyntaxTree.h"

#include <QStringView>

namespace db::sqldialect {

Statement parseStatement(QStringView sql);

} // namespace db::sqldialect

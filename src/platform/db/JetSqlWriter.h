#pragma once
// Writes a parsed statement as SQLite text with the same rows and column names:
// the engine's operators and functions become the registered functions, and
// what SQLite cannot run as written (an alias reused in its own select list, a
// joined UPDATE or DELETE, TOP) is written in an equivalent form.
#include "JetSqlAst.h"

#include <QString>

namespace db::jetsql {

QString writeStatement(const Statement &statement);

} // namespace db::jetsql

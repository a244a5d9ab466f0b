#pragma once
// Translation of the program's SQL text (the Jet dialect it has always been
// written in) into SQL that SQLite runs with the same rows and column names.
#include <QString>
#include <QStringView>

namespace db {

// Pure text-to-text; throws DbError with the engine's syntax error numbers for
// text it cannot parse. Results are cached by the caller.
QString translateJetSql(QStringView jetSql);

} // namespace db

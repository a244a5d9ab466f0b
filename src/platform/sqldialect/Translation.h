#pragma once
// Translation of the program's SQL text (the Jet dialect it has always been
// written in) into SQL that SQLite runs with the same rows and column names.
#include "platform/sqldialect/ReadShape.h"

#include <QString>
#include <QStringView>

namespace db {

struct Translation {
    QString sql;
    ReadShape shape; // for a SELECT
};

// Pure text-to-text; throws DbError with the engine's syntax error numbers for
// text it cannot parse. Results are cached by the caller.
Translation translateStatement(QStringView programSql);
// The SQLite text alone, where no read needs the shape.
QString translateSql(QStringView programSql);

} // namespace db

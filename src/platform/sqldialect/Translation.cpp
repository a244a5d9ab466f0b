/*
 * Parses the program's SQL into a Statement tree and writes the SQLite text from it, with the read
 * shape drawn from the same tree where a caller needs it.
 */
#include "platform/sqldialect/Translation.h"

#include "platform/sqldialect/Parser.h"
#include "platform/sqldialect/StatementWriter.h"

namespace db {

Translation translateStatement(QStringView programSql)
{
    const sqldialect::Statement statement = sqldialect::parseStatement(programSql);
    return {sqldialect::writeStatement(statement, programSql.size()),
            sqldialect::writeReadShape(statement, programSql.size())};
}

QString translateSql(QStringView programSql)
{
    return sqldialect::writeStatement(sqldialect::parseStatement(programSql), programSql.size());
}

} // namespace db

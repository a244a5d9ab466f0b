/*
 * Turns Jet SQL text into SQLite text by parsing it and writing the tree out.
 */
#include "platform/sqldialect/JetSql.h"

#include "platform/sqldialect/JetSqlParser.h"
#include "platform/sqldialect/JetSqlWriter.h"

namespace db {

QString translateJetSql(QStringView jetSql)
{
    return sqldialect::writeStatement(sqldialect::parseStatement(jetSql), jetSql.size());
}

} // namespace db

#include "platform/sqldialect/Translation.h"

#include "platform/sqldialect/Parser.h"
#include "platform/sqldialect/StatementWriter.h"

namespace db {

QString translateJetSql(QStringView jetSql)
{
    return sqldialect::writeStatement(sqldialect::parseStatement(jetSql), jetSql.size());
}

} // namespace db

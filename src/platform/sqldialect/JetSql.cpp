#include "JetSql.h"

#include "JetSqlParser.h"
#include "JetSqlWriter.h"

namespace db {

QString translateJetSql(QStringView jetSql)
{
    return jetsql::writeStatement(jetsql::parseStatement(jetSql), jetSql.size());
}

} // namespace db

#include "platform/sqldialect/Translation.h"

#include "platform/sqldialect/Parser.h"
#include "platform/sqldialect/StatementWriter.h"

namespace db {

Translation translateStatement(QStringView jetSql)
{
    return sqldialect::writeTranslation(sqldialect::parseStatement(jetSql), jetSql.size());
}

QString translateJetSql(QStringView jetSql)
{
    return translateStatement(jetSql).sql;
}

} // namespace db

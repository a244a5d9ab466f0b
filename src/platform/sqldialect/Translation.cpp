#include "platform/sqldialect/Translation.h"

#include "platform/sqldialect/Parser.h"
#include "platform/sqldialect/StatementWriter.h"

namespace db {

Translation translateStatement(QStringView programSql)
{
    return sqldialect::writeTranslation(sqldialect::parseStatement(programSql), programSql.size());
}

QString translateSql(QStringView programSql)
{
    return translateStatement(programSql).sql;
}

} // namespace db

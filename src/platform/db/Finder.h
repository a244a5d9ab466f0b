#pragma once
// Evaluates a Find criterion (a Jet condition over the recordset's fields) on
// fetched rows through SQLite itself: the row's stored values are bound into a
// one-row table named like the recordset's source, and the translated
// condition is asked of it. Text fields compare as the table would (the Polish
// case-insensitive collation); numbers, dates and booleans in their stored forms.
// The commonest criteria - a field Like a text, a whole-number field equal to a whole number - are
// answered from the row's values here as the engine answers them, without a statement run for each
// row (a find walks every row of a long list); a row these cannot answer is asked of the engine.
#include "platform/db/Column.h"
#include "platform/db/PackedRow.h"
#include "platform/db/Statement.h"
#include "platform/sqlfunctions/Like.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace db::detail {

class Connection;

class Finder {
public:
    Finder(Connection &connection, const QList<Column> &columns, const QString &criteria);
    bool matches(const PackedRow &row);

private:
    // A criterion of one field's and one literal's, answered here.
    struct Simple {
        int column = 0;
        std::optional<sqlfunctions::LikePattern> like; // else equal to `number`
        qint64 number = 0;
        // Nothing where the value is of a kind the engine would convert first.
        std::optional<bool> matches(const PackedRow &row) const;
    };
    static std::optional<Simple> simpleOf(const QList<Column> &columns, const QString &criteria);

    Connection &m_connection;
    std::optional<Simple> m_simple;
    Statement m_stmt;
    QString m_sql;
    int m_count = 0;
};

} // namespace db::detail

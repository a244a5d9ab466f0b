/*
 * Turns a list's source text into key and text pairs and decides when two keys count as equal.
 * loadItems is the entry point: a blank source gives no items, the "LIST " prefix leads to
 * parseFixedList, and other text is run as a query by queryItems. sameKey works on keys alone and
 * depends on neither kind of source.
 */
#include "platform/controls/ItemSource.h"

#include "platform/db/Recordset.h"
#include "platform/numbers/NumberVariant.h"

namespace controls {

namespace {

const QString kListPrefix = QStringLiteral("LIST ");

QList<Item> queryItems(const db::Database &database, const QString &sql)
{
    QList<Item> items;
    if (!database.isOpen())
        return items;
    db::Database handle = database;
    db::Recordset rs = handle.openRecordset(sql, db::RecordsetType::Snapshot);
    const int textField = rs.fieldCount() > 1 ? 1 : 0;
    // A row is read only while the count from fetch exceeds its index, so an empty result adds no
    // items.
    for (qint64 row = 0; rs.fetch(row + 1) > row; ++row) {
        const QVariant key = rs.valueAt(row, 0);
        const QVariant text = rs.valueAt(row, textField);
        items.append({key, text.isNull() ? QString() : text.toString()});
    }
    rs.close();
    return items;
}

} // namespace

bool isFixedList(const QString &source)
{
    return source.startsWith(kListPrefix, Qt::CaseInsensitive);
}

QList<Item> parseFixedList(const QString &source)
{
    QList<Item> items;
    const QString body = isFixedList(source) ? source.mid(kListPrefix.size()) : source;
    for (const QString &pair : body.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // Only the first ";" separates: "1;a;b" gives key "1" and text "a;b".
        const qsizetype cut = pair.indexOf(QLatin1Char(';'));
        if (cut < 0)
            items.append({pair, pair});
        else
            items.append({pair.left(cut), pair.mid(cut + 1)});
    }
    return items;
}

QList<Item> loadItems(const db::Database &database, const QString &source)
{
    if (source.trimmed().isEmpty())
        return {};
    if (isFixedList(source))
        return parseFixedList(source);
    return queryItems(database, source);
}

bool sameKey(const QVariant &a, const QVariant &b)
{
    // Null equals only Null; without this test the conversions below could match it with 0 or an
    // empty text.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (num::isNumber(a) && num::isNumber(b))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

} // namespace controls

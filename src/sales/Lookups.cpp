/*
 * Reads single rows and settings for the sales editor and turns them into plain values. The
 * database reads go through one helper that tells "no row" from "a row of Nulls". The register's
 * start values let a failed read throw, while the other table lookups catch it and answer with a
 * fixed fallback, so their callers cannot tell a failure from that answer.
 */
#include "sales/Lookups.h"

#include "connection/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "shell/Settings.h"

#include <QRegularExpression>

namespace sales {

namespace {

db::Database &base()
{
    return connection::BaseCurrent();
}

} // namespace

std::optional<QVariantList> firstRow(db::Database &database, const QString &sql, const QVariantList &params)
{
    db::Recordset rows = database.openRecordset(sql, db::RecordsetType::Snapshot, params);
    std::optional<QVariantList> values;
    // The list is created only once a row exists, so a row whose fields are all Null still counts
    // as found.
    if (!rows.eof()) {
        values.emplace();
        for (int field = 0; field < rows.fieldCount(); ++field)
            values->append(rows.value(field));
    }
    rows.close();
    return values;
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

std::optional<RegisterStart> readRegisterStart(qint32 indrsp)
{
    const std::optional<QVariantList> row = firstRow(
        base(),
        QStringLiteral("SELECT Startdok, Startfpl, Startdni, Startter, Startrch, Startwal, Startblok FROM swrsp "
                       "WHERE indrsp = ?"),
        {indrsp});
    if (!row)
        return std::nullopt;
    const QVariantList &s = *row;
    // The positions follow the column order of the SELECT, so the two must change together. Only
    // the currency has its empty text turned into Null; the other variants pass as read.
    return RegisterStart{s.at(0),         s.at(1), textOf(s.at(2)),
                         textOf(s.at(3)), s.at(4), textOf(s.at(5)).isEmpty() ? QVariant() : s.at(5),
                         s.at(6).toBool()};
}

bool BezTerminu(qint32 indfpl, bool &autoRozlicz)
{
    ui::HourglassGuard hourglass;
    if (indfpl <= 0)
        return false;
    try {
        const auto row =
            firstRow(base(), QStringLiteral("SELECT BezTerminu, AutoRozlicz FROM swfpl WHERE indfpl = ?"), {indfpl});
        if (!row)
            return false;
        // Written only after a row was found, so on the other paths the caller's variable keeps
        // its earlier value.
        autoRozlicz = row->at(1).toBool();
        return row->at(0).toBool();
    } catch (...) {
        return false;
    }
}

std::optional<num::Currency> kursZDnia(const QString &stored, const QDate &day)
{
    // Twelve characters are the ten of the day, one separator and at least one of the number. An
    // invalid day formats as empty text and so matches nothing.
    if (stored.size() < 12 || stored.left(10) != day.toString(QStringLiteral("dd.MM.yyyy")))
        return std::nullopt;
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[+-]?\\d*(\\.\\d*)?"));
    // "dd.MM.yyyy 4,3215abc" leaves "4.3215abc", of which the pattern takes "4.3215". The pattern
    // can also match nothing at all, so parsing has the last word.
    const QString rest = stored.mid(11).replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<num::Currency> rate = num::Currency::parse(leadingNumber.match(rest).captured(0).trimmed());
    if (!rate || *rate <= num::Currency())
        return std::nullopt;
    return rate;
}

QString storedKurs(const QString &code)
{
    return code.isEmpty() ? QString() : shell::RegProgStringRead(QStringLiteral("Kurs ") + code, QString());
}

bool WymaganaKlasyfikacja(const QString &indvat)
{
    try {
        const auto row = firstRow(base(), QStringLiteral("SELECT Wymksp FROM swvat WHERE indvat = ?"), {indvat});
        return row && row->at(0).toBool();
    } catch (...) {
        // An unreadable row counts as requiring a classification, the stricter answer, unlike a
        // missing row, which gives false.
        return true;
    }
}

QString WyroznikProduktu(qint32 indpro)
{
    try {
        // The join yields no row for a product without a matching group, so that case and an
        // unknown product both end as empty text.
        const auto row = firstRow(base(),
                                  QStringLiteral("SELECT swgpr.Indwks FROM swpro, swgpr "
                                                 "WHERE swpro.indpro = ? And swpro.indgpr = swgpr.indgpr"),
                                  {indpro});
        return row ? row->at(0).toString() : QString();
    } catch (...) {
        return {};
    }
}

num::Currency priceOf(const QVariant &stored)
{
    if (stored.isNull())
        return {};
    // The exact type is compared as well, since a variant can also be convertible from other
    // types; those go through their text instead. Text that does not parse counts as 0.
    if (stored.canConvert<num::Currency>() && stored.typeId() == qMetaTypeId<num::Currency>())
        return stored.value<num::Currency>();
    return num::Currency::parse(stored.toString()).value_or(num::Currency());
}

ProductPrices OdczytCen(qint32 indpro)
{
    try {
        const auto row = firstRow(base(),
                                  QStringLiteral("SELECT Cenanet, Cenabr, Cenanet1, Cenanet2, Cenanet3 FROM swpro "
                                                 "WHERE indpro = ?"),
                                  {indpro});
        if (!row)
            return {};
        // Filled by position: columns and struct fields must keep the same order, or price levels
        // would be swapped without an error.
        return {priceOf(row->at(0)), priceOf(row->at(1)), priceOf(row->at(2)), priceOf(row->at(3)),
                priceOf(row->at(4))};
    } catch (...) {
        // All prices 0 match no level afterwards, because a price has to be above 0 to be matched.
        return {};
    }
}

} // namespace sales

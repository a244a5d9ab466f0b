/*
 * Maintains the chain of balances in kadok, where the opening balance of a document is the closing
 * balance of the one before it in the same cash register. comesBefore defines that order, and the
 * row lists are sorted by it. closingBefore looks backwards for the balance a position starts
 * from, and recountAfter carries a balance forwards and stores it in the later documents.
 * closingBefore trusts the stored closings, so the documents before the position must already be
 * recounted.
 */
#include "payments/CashBalances.h"

#include "payments/CashRows.h"
#include "platform/sqlfunctions/Values.h"
#include "platform/locale/PolishText.h"

#include <algorithm>

namespace payments {

namespace {

struct Balanced {
    CashPosition position;
    num::Currency wn;
    num::Currency ma;
    num::Currency closing;
};

CashPosition positionOfRow(const db::Recordset &row)
{
    return {row.value("rok").toInt(), row.value("miesiac").toInt(), row.value("numer").toString()};
}

// The documents a query finds, in register order.
QList<Balanced> balancedRows(db::Database &database, const QString &condition, const QVariantList &params)
{
    // The register is always the first placeholder, so params must begin with it, followed by the
    // values of the condition in order.
    db::Recordset rows = database.openRecordset(
        "SELECT numer, rok, miesiac, Wn, Ma, SaldoKonc FROM kadok WHERE indrka = ? And " + condition,
        db::RecordsetType::Snapshot, params);
    QList<Balanced> found;
    for (; !rows.eof(); rows.moveNext())
        found.append(
            {positionOfRow(rows), money(rows.value("Wn")), money(rows.value("Ma")), money(rows.value("SaldoKonc"))});
    // Sorted here and not in the query, because the order depends on the number at the start of
    // numer: 2 has to come before 10, which a text order would reverse.
    std::sort(found.begin(), found.end(),
              [](const Balanced &a, const Balanced &b) { return comesBefore(a.position, b.position); });
    return found;
}

QList<Balanced> periodRows(db::Database &database, qint32 cashRegister, int year, int month)
{
    return balancedRows(database, QStringLiteral("rok = ? And miesiac = ?"), {cashRegister, year, month});
}

// The latest period before the position's own that holds a document of the register.
std::optional<std::pair<int, int>> periodBefore(db::Database &database, qint32 cashRegister,
                                                const CashPosition &position)
{
    // The own year is tried first. For March 2024 with documents in January 2024 the answer is
    // (2024, 1); with none earlier in 2024 it is the last used month of the latest earlier year,
    // such as (2023, 12).
    db::Recordset sameYear = database.openRecordset(
        "SELECT TOP 1 miesiac FROM kadok WHERE indrka = ? And rok = ? And miesiac < ? ORDER BY miesiac DESC",
        db::RecordsetType::Snapshot, {cashRegister, position.year, position.month});
    if (!sameYear.eof())
        return std::pair{position.year, sameYear.value(0).toInt()};
    db::Recordset earlier = database.openRecordset(
        "SELECT TOP 1 rok, miesiac FROM kadok WHERE indrka = ? And rok < ? ORDER BY rok DESC, miesiac DESC",
        db::RecordsetType::Snapshot, {cashRegister, position.year});
    if (earlier.eof())
        return std::nullopt;
    return std::pair{earlier.value(0).toInt(), earlier.value(1).toInt()};
}

void storeBalances(db::Database &database, qint32 cashRegister, const QString &number, num::Currency opening,
                   num::Currency closing)
{
    database.execute(QStringLiteral("UPDATE kadok SET SaldoPocz = ?, SaldoKonc = ? WHERE indrka = ? And numer = ?"),
                     {QVariant::fromValue(opening), QVariant::fromValue(closing), cashRegister, number});
}

} // namespace

// Both years and months are compared before numbers, and equal positions give false in both
// directions, as std::sort requires.
bool comesBefore(const CashPosition &a, const CashPosition &b)
{
    if (a.year != b.year)
        return a.year < b.year;
    if (a.month != b.month)
        return a.month < b.month;
    const double leadingA = db::sqlfunctions::leadingNumber(a.number);
    const double leadingB = db::sqlfunctions::leadingNumber(b.number);
    if (leadingA != leadingB)
        return leadingA < leadingB;
    // Decides only between numbers with the same leading value.
    return loc::comparePolish(a.number, b.number) < 0;
}

std::optional<CashPosition> cashPosition(db::Database &database, qint32 cashRegister, const QString &number)
{
    db::Recordset row =
        database.openRecordset(QStringLiteral("SELECT numer, rok, miesiac FROM kadok WHERE indrka = ? And numer = ?"),
                               db::RecordsetType::Snapshot, {cashRegister, number});
    if (row.eof())
        return std::nullopt;
    return positionOfRow(row);
}

std::optional<num::Currency> closingBefore(db::Database &database, qint32 cashRegister, const CashPosition &position)
{
    const QList<Balanced> samePeriod = periodRows(database, cashRegister, position.year, position.month);
    const Balanced *previous = nullptr;
    // The rows are in ascending order, so the last match is the nearest predecessor. The document
    // itself is skipped by number, so its own stored closing is never taken as its opening.
    for (const Balanced &row : samePeriod)
        if (comesBefore(row.position, position) && !sameNumber(row.position.number, position.number))
            previous = &row;
    if (previous)
        return previous->closing;
    const std::optional<std::pair<int, int>> period = periodBefore(database, cashRegister, position);
    // An empty result tells the caller that the register has no earlier document, which differs
    // from a closing balance of zero.
    if (!period)
        return std::nullopt;
    const QList<Balanced> earlier = periodRows(database, cashRegister, period->first, period->second);
    if (earlier.isEmpty())
        return std::nullopt;
    return earlier.last().closing;
}

// Without including, running is the closing balance of the position itself; with it, the balance
// just before the position, whose own row is then rewritten too.
void recountAfter(db::Database &database, qint32 cashRegister, const CashPosition &position, num::Currency running,
                  bool including)
{
    QList<Balanced> later;
    for (const Balanced &row : periodRows(database, cashRegister, position.year, position.month))
        if (comesBefore(position, row.position) || (including && sameNumber(row.position.number, position.number)))
            later.append(row);
    // Own month, later months, later years: each part is sorted and the parts follow in time, so
    // the whole list needs no further sort.
    later += balancedRows(database, QStringLiteral("rok = ? And miesiac > ?"),
                          {cashRegister, position.year, position.month});
    later += balancedRows(database, QStringLiteral("rok > ?"), {cashRegister, position.year});
    for (const Balanced &row : later) {
        // Wn lowers the balance and Ma raises it. From 100, a document with Wn 30 is stored as 100
        // and 70; the next, with Ma 50, as 70 and 120.
        const num::Currency closing = running - row.wn + row.ma;
        storeBalances(database, cashRegister, row.position.number, running, closing);
        running = closing;
    }
}

} // namespace payments

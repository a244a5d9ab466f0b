/*
 * Turns database rows into the values the purchase document editor works with, and builds the
 * texts it shows for suppliers, approvals and VAT periods. Queries go through one helper that
 * opens a snapshot with bound parameters, and small converters settle what a Null becomes. A
 * lookup of a single row answers none when the row is absent; lists come back empty instead, apart
 * from the e-mail map. Functions handed a recordset read the row the caller has positioned and
 * never move it. No state is kept between calls.
 */
#include "purchases/EditorData.h"

#include "platform/sqlfunctions/Format.h"
#include "platform/db/Recordset.h"
#include "platform/locale/PolishText.h"
#include "platform/numbers/DayNumber.h"
#include "purchases/RateGrid.h"

#include <algorithm>

namespace purchases {

namespace {

db::Recordset snapshot(db::Database &database, const QString &sql, const QVariantList &params = {})
{
    return database.openRecordset(sql, db::RecordsetType::Snapshot, params);
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

num::Currency percentOf(const QVariant &value)
{
    // A Single: its shortest decimal form is the rate as typed (8.5, never 8.5000001).
    return num::Currency::fromDouble(double(value.toFloat()));
}

// Null comes back as an empty QVariant, so a missing date can be told by isNull; a stored time of
// day is cut off.
QVariant dateOf(const QVariant &value)
{
    return value.isNull() ? QVariant() : QVariant(value.toDateTime().date());
}

// Any non-zero number counts as set, so a mark stored as -1 reads the same as one stored as 1.
bool flagOf(const QVariant &value)
{
    return !value.isNull() && value.toInt() != 0;
}

} // namespace

// Fields are fetched by name, so the order of the caller's columns does not matter, but each name
// used here must be among them.
StoredPurchase readStoredPurchase(const db::Recordset &zadok)
{
    const auto field = [&zadok](const char *name) { return zadok.value(QString::fromLatin1(name)); };
    StoredPurchase d;
    d.Numer = text(field("Numer"));
    d.Data = dateOf(field("Data"));
    d.Dotyczy = text(field("Dotyczy"));
    d.Wymwyj = flagOf(field("Wymwyj"));
    d.Inddok = field("Inddok");
    d.Numdok = text(field("Numdok"));
    d.Datawyst = dateOf(field("Datawyst"));
    d.Datasprz = dateOf(field("Datasprz"));
    d.WartNetto = storedAmount(field("WartNetto"));
    d.WartVAT = storedAmount(field("WartVAT"));
    d.WartBrutto = storedAmount(field("WartBrutto"));
    d.Indwal = field("Indwal");
    d.Indfpl = field("Indfpl");
    d.TerPlat = dateOf(field("TerPlat"));
    d.RejVAT = flagOf(field("RejVAT"));
    d.Indwks = field("Indwks");
    // A Null month or year becomes 0, which is no calendar month; the two are read separately, so
    // one can be 0 without the other.
    d.MiesVAT = field("MiesVAT").toInt();
    d.RokVAT = field("RokVAT").toInt();
    d.Indwks2 = field("Indwks2");
    d.Indoso = text(field("Indoso"));
    d.Ksiega = flagOf(field("Ksiega"));
    // Unlike the three totals, which keep none for Null, a Null paid amount becomes zero, so sums
    // can use it directly.
    d.Zaplacono = storedAmount(field("Zaplacono")).value_or(num::Currency());
    // The supplier comes from the document's own columns, not from the contractor row; Symbol is
    // not among them and stays empty.
    d.supplier.Indkon = field("Indkon").toInt();
    d.supplier.Nazkon = text(field("Nazkon"));
    d.supplier.Adrkon = text(field("Adrkon"));
    d.supplier.Idekon = text(field("Idekon"));
    d.Indkom = field("Indkom");
    d.Uwagi = text(field("Uwagi"));
    d.ZatwMer = text(field("ZatwMer"));
    d.ZatwZap = text(field("ZatwZap"));
    return d;
}

std::optional<RegisterStart> readRegisterStart(db::Database &database, qint32 indrza)
{
    db::Recordset row =
        snapshot(database,
                 QStringLiteral("SELECT StartDok, Startfpl, Startwks, Startkom, Startwal, StartDotLinie "
                                "FROM swrza WHERE Indrza = ?"),
                 {indrza});
    if (row.eof())
        return std::nullopt;
    RegisterStart start;
    // The positions follow the SELECT list above, so a column added or moved there must be moved
    // here too. The first five values keep their Null; only StartDotLinie falls back to 0.
    start.StartDok = row.value(0);
    start.Startfpl = row.value(1);
    start.Startwks = row.value(2);
    start.Startkom = row.value(3);
    start.Startwal = row.value(4);
    start.StartDotLinie = row.value(5).isNull() ? 0 : row.value(5).toInt();
    return start;
}

// The query ranks subjects by use, the loop cuts the ranking after the n-th including ties, and
// only then are the survivors sorted by Polish rules. Sorting earlier would lose the ranking the
// cut depends on.
QStringList subjectSuggestions(db::Database &database, qint32 indrza, int n)
{
    QStringList subjects;
    if (n < 1)
        return subjects;
    db::Recordset rows = snapshot(database,
                                  QStringLiteral("SELECT Dotyczy, Count(*) AS Ile FROM zadok WHERE Indrza = ? "
                                                 "GROUP BY Dotyczy ORDER BY Count(*) DESC"),
                                  {indrza});
    // Holds the count of the subject appended last; once n are taken, it is the count a further
    // subject must equal to get in.
    qint64 nth = 0;
    for (; !rows.eof(); rows.moveNext()) {
        const qint64 count = rows.value(1).toLongLong();
        // With n = 2 and counts 9, 5, 5, 3, the third subject is kept because 5 is not below 5,
        // and the loop stops at 3, giving three subjects.
        if (subjects.size() >= n && count < nth)
            break;
        subjects.append(text(rows.value(0)));
        nth = count;
    }
    std::sort(subjects.begin(), subjects.end(),
              [](const QString &a, const QString &b) { return loc::comparePolish(a, b) < 0; });
    return subjects;
}

std::optional<QHash<qint32, QString>> departmentEmails(db::Database &database)
{
    db::Recordset rows = snapshot(database, QStringLiteral("SELECT Indkom, Email FROM swkom ORDER BY Indkom"));
    // Tested before the loop because an empty map could not be told apart from a query without
    // rows.
    if (rows.eof())
        return std::nullopt;
    QHash<qint32, QString> emails;
    for (; !rows.eof(); rows.moveNext())
        emails.insert(rows.value(0).toInt(), text(rows.value(1)));
    return emails;
}

std::optional<KindMarks> kindMarks(db::Database &database, const QString &inddok)
{
    db::Recordset row =
        snapshot(database, QStringLiteral("SELECT Ksiega, RejVAT FROM swdza WHERE Inddok = ?"), {inddok});
    if (row.eof())
        return std::nullopt;
    return KindMarks{row.value(0).toBool(), row.value(1).toBool()};
}

QList<VatRate> vatRates(db::Database &database)
{
    QList<VatRate> rates;
    db::Recordset rows = snapshot(database, QStringLiteral("SELECT Indvat, Wartosc FROM swvat ORDER BY Wartosc DESC"));
    for (; !rows.eof(); rows.moveNext())
        rates.append({text(rows.value(0)), percentOf(rows.value(1))});
    return rates;
}

// Both the register and the number select the rows. The amounts stay QVariants, so a Null amount
// remains distinct from a stored zero.
QList<StoredAmount> storedAmounts(db::Database &database, qint32 indrza, const QString &numer)
{
    QList<StoredAmount> amounts;
    db::Recordset rows = snapshot(database,
                                  QStringLiteral("SELECT Indvat, WartNetto, WartVAT, WartBrutto, Uwagi FROM zapoz "
                                                 "WHERE Indrza = ? AND Numer = ? ORDER BY Indvat"),
                                  {indrza, numer});
    for (; !rows.eof(); rows.moveNext())
        amounts.append({text(rows.value(0)), rows.value(1), rows.value(2), rows.value(3), text(rows.value(4))});
    return amounts;
}

// Only a result of a bare colon is dropped. "NIP" and "123" give "NIP: 123"; an empty symbol gives
// ": 123" and an empty number gives "NIP:".
QString contractorIdentifier(const QString &symIde, const QString &numIde)
{
    const QString identifier = (symIde + QStringLiteral(": ") + numIde).trimmed();
    return identifier == QLatin1String(":") ? QString() : identifier;
}

namespace {

// The four parts are always joined by three blanks, even where some are empty. "00-001",
// "Warszawa", no street and "5" therefore leave two blanks before the 5, and an entirely empty
// address is three blanks.
QString addressParts(db::Recordset &swkon)
{
    return text(swkon.value(QStringLiteral("Kod"))) + QLatin1Char(' ') +
           text(swkon.value(QStringLiteral("Miejscowosc"))) + QLatin1Char(' ') +
           text(swkon.value(QStringLiteral("Ulica"))) + QLatin1Char(' ') + text(swkon.value(QStringLiteral("Nrdomu")));
}

} // namespace

Contractor contractorOf(db::Recordset &swkon)
{
    Contractor supplier;
    supplier.Indkon = swkon.value(QStringLiteral("Indkon")).toInt();
    supplier.Symbol = text(swkon.value(QStringLiteral("Symbol")));
    supplier.Nazkon = text(swkon.value(QStringLiteral("Nazwa")));
    // Trimming strips only the ends, so a wholly empty address becomes an empty text while doubled
    // blanks between parts stay.
    supplier.Adrkon = addressParts(swkon).trimmed();
    supplier.Idekon =
        contractorIdentifier(text(swkon.value(QStringLiteral("SymIde"))), text(swkon.value(QStringLiteral("NumIde"))));
    return supplier;
}

// The address is deliberately not trimmed here, so this text can differ from the name and Adrkon
// of contractorOf for the same row; the two should not be compared as equal.
QString contractorBoxText(db::Recordset &swkon)
{
    return text(swkon.value(QStringLiteral("Nazwa"))) + QLatin1Char('\n') + addressParts(swkon);
}

QString shortDate(const QDate &date)
{
    return db::sqlfunctions::formatDate(num::toDayNumber(date), u"Short Date");
}

// User "JK" on 5 March 2024 at 9:07 gives "JK 05.03.2024 09:07"; seconds are dropped.
QString approvalStamp(const QString &userId, const QDateTime &moment)
{
    return userId + QLatin1Char(' ') + shortDate(moment.date()) + QLatin1Char(' ') +
           moment.time().toString(QStringLiteral("HH:mm"));
}

// The month is not padded: a key written as "05.2024" is a different text and would not match.
QString vatPeriodKey(int month, int year)
{
    return QString::number(month) + QLatin1Char('.') + QString::number(year);
}

} // namespace purchases

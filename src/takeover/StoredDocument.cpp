/*
 * Fetches a saved sales document from fadok and fapoz and turns its rows into plain StoredHeader
 * and StoredLine records from which an editor can be refilled. A caller opens the snapshots by
 * register and number, passes them to the readers, then asks routeLine where a line belongs. The
 * row readers share the small helpers at the top, so Null is treated the same way in both. They
 * read whatever row the recordset stands on; readStoredLines is the one that moves it.
 */
#include "takeover/StoredDocument.h"

#include "platform/db/Recordset.h"

#include <stdexcept>

namespace takeover {

namespace {

QVariant field(const db::Recordset &row, const char *name)
{
    return row.value(QLatin1String(name));
}

QString text(const db::Recordset &row, const char *name)
{
    const QVariant value = field(row, name);
    return value.isNull() ? QString() : value.toString();
}

// Null stays apart from a stored zero: Null gives nullopt, while 0 gives an amount of 0.
std::optional<num::Currency> amount(const db::Recordset &row, const char *name)
{
    const QVariant value = field(row, name);
    if (value.isNull())
        return std::nullopt;
    // A value that already is Currency is taken as it is, since the way through double below can
    // lose precision on large amounts.
    if (value.typeId() == qMetaTypeId<num::Currency>())
        return value.value<num::Currency>();
    return num::Currency::fromDouble(value.toDouble());
}

} // namespace

db::Recordset storedHeader(db::Database &database, qint32 indrsp, const QString &numer)
{
    return database.openRecordset(QStringLiteral("SELECT * FROM fadok WHERE indrsp = ? AND numer = ?"),
                                  db::RecordsetType::Snapshot, {indrsp, numer});
}

db::Recordset storedLines(db::Database &database, qint32 indrsp, const QString &numer)
{
    return database.openRecordset(
        QStringLiteral("SELECT * FROM fapoz WHERE indrsp = ? AND numer = ? ORDER BY WskKor DESC, Pozycja"),
        db::RecordsetType::Snapshot, {indrsp, numer});
}

StoredHeader readStoredHeader(const db::Recordset &header)
{
    StoredHeader h;
    h.indkon = field(header, "Indkon");
    h.inddok = text(header, "Inddok");
    h.numer = text(header, "Numer");
    h.datawyst = field(header, "Datawyst");
    h.datasprz = field(header, "Datasprz");
    h.indfpl = field(header, "Indfpl");
    h.terDni = text(header, "TerDni");
    h.terPlat = text(header, "TerPlat");
    h.terData = field(header, "TerData");
    h.kurs = field(header, "Kurs");
    h.podstawa = text(header, "Podstawa");
    h.wydane = text(header, "Wydane");
    h.odebral = text(header, "Odebral");
    h.indrch = field(header, "Indrch");
    h.uwagi = text(header, "Uwagi");
    h.indsds = field(header, "Indsds");
    h.indwal = text(header, "Indwal");
    if (h.indwal.isEmpty())
        h.indwal = QStringLiteral("PLN");
    h.korInddok = field(header, "KorInddok");
    h.korNumer = text(header, "KorNumer");
    h.korDatawyst = field(header, "KorDatawyst");
    h.korIndrsp = field(header, "KorIndrsp").toInt();
    h.zaplacono = amount(header, "Zaplacono").value_or(num::Currency());
    return h;
}

StoredLine readStoredLine(const db::Recordset &line)
{
    StoredLine l;
    l.pozycja = field(line, "Pozycja").toInt();
    l.wskKor = field(line, "WskKor").toBool();
    l.indpro = field(line, "Indpro");
    l.nazwa = text(line, "Nazwa");
    l.symbol = text(line, "Symbol");
    l.ilosc = field(line, "Ilosc").toDouble();
    l.indjed = text(line, "Indjed");
    l.cenanet = amount(line, "Cenanet");
    l.cenabr = amount(line, "Cenabr");
    l.cenawal = amount(line, "Cenawal");
    l.indvat = text(line, "Indvat");
    l.wartNetto = amount(line, "WartNetto");
    l.wartBrutto = amount(line, "WartBrutto");
    l.indksp = text(line, "Indksp");
    l.symksp = text(line, "Symksp");
    l.indwks = text(line, "Indwks");
    return l;
}

QList<StoredLine> readStoredLines(db::Recordset &lines, QList<int> *skipped)
{
    QList<StoredLine> read;
    if (!lines.isOpen())
        return read;
    // An empty recordset stands at both ends at once, and only then is moveFirst left out.
    if (!lines.bof() || !lines.eof())
        lines.moveFirst();
    for (; !lines.eof(); lines.moveNext()) {
        try {
            read << readStoredLine(lines);
        } catch (const std::exception &) {
            // Without a list to report to, the first bad line ends the reading and the caller gets
            // no lines at all.
            if (!skipped)
                throw;
            int position = 0;
            // Pozycja may be the very field that failed, so this second read has its own catch and
            // leaves 0.
            try {
                position = lines.value(QStringLiteral("Pozycja")).toInt();
            } catch (const std::exception &) {
            }
            skipped->append(position);
        }
    }
    return read;
}

LineRoute routeLine(bool wskKor, bool correction, const QString &opcja)
{
    // For a correction, a WskKor line gives {false, true} under "Popraw" but {false, false} under
    // "Wpisz", which drops it. A current line of a correction gives {true, true} under "Wpisz".
    const bool reopening = opcja == QLatin1String("Popraw");
    if (!wskKor)
        return {true, correction && opcja == QLatin1String("Wpisz")};
    return {false, correction && reopening};
}

} // namespace takeover

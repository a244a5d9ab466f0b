#include "reports/ReportHeader.h"

#include "platform/db/Database.h"
#include "platform/sqlfunctions/Values.h"
#include "reports/RecordText.h"
#include "shell/SkipFailure.h"

namespace reports {

namespace {

bool isDocument(const QString &kind)
{
    return kind == QLatin1String("dokument");
}

// The tax number line: labelled when the stored number reads as a number (blanks skipped, up to the
// first character that cannot belong to it), as stored when it begins with a country code.
QString taxLine(const db::Recordset &company, bool wdt)
{
    if (company.value(QStringLiteral("NIP")).isNull())
        return {};
    const QString nip = fieldText(company, QStringLiteral("NIP"));
    const QString nipUe = fieldText(company, QStringLiteral("NIPU"));
    if (db::sqlfunctions::leadingNumber(nip) > 0)
        return wdt ? QStringLiteral("NIP UE: ") + nipUe : QStringLiteral("NIP: ") + nip;
    return wdt ? nipUe : nip;
}

// The parts joined by single blanks, the empty ones left out.
QString joined(const QStringList &parts, const QString &separator = QStringLiteral(" "))
{
    QStringList given;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            given << part.trimmed();
    return given.join(separator);
}

// A document names its seller even where nobody wrote the header lines: the company's name, its
// street with the house and flat numbers, its postal code and town, as the company data hold them.
void sellerLines(const db::Recordset &company, QStringList &lines)
{
    const auto field = [&company](const char *name) { return fieldText(company, QString::fromLatin1(name)); };
    const QString house = joined({field("Nrdomu"), field("Nrlokalu")}, QStringLiteral("/"));
    lines[1] = field("nazwa").trimmed();
    lines[2] = joined({field("Ulica"), house});
    lines[3] = joined({field("Kod"), field("Miejscowosc")});
}

void readCompany(db::Database &database, QStringList &lines, bool document, bool wdt)
{
    try {
        db::Recordset company = database.openRecordset(
            QStringLiteral("SELECT Naglowek1, Naglowek2, Naglowek3, NIP, NIPU, nazwa, Ulica, Nrdomu, Nrlokalu, Kod, "
                           "Miejscowosc FROM dbfir"),
            db::RecordsetType::Snapshot);
        if (company.eof())
            return;
        for (int line = 1; line <= 3; ++line)
            lines[line] = fieldText(company, QStringLiteral("Naglowek%1").arg(line));
        if (!document)
            return;
        if ((lines[1] + lines[2] + lines[3]).trimmed().isEmpty())
            sellerLines(company, lines);
        lines[6] = taxLine(company, wdt);
    } catch (...) {
        // The lines not read stay empty.
        shell::recordSkipped(std::source_location::current(), "step failed, passed over");
    }
}

qint64 bankKeyOf(const QVariant &key)
{
    bool ok = false;
    const qint64 number = key.isNull() ? 0 : key.toLongLong(&ok);
    return ok ? number : 0;
}

void readAccount(db::Database &database, QStringList &lines, qint64 key)
{
    try {
        db::Recordset account = database.openRecordset(
            QStringLiteral("SELECT Bank, RachLk, RachBank, Rachunek FROM swrch WHERE indrch = ?"),
            db::RecordsetType::Snapshot, {key});
        if (account.eof())
            return;
        const QString bank = fieldText(account, QStringLiteral("Bank"));
        if (bank.isEmpty())
            return;
        QString number = QStringLiteral("Nr rach.: ") + fieldText(account, QStringLiteral("RachLk"));
        for (const char *part : {"RachBank", "Rachunek"}) {
            const QString text = fieldText(account, QString::fromLatin1(part));
            if (!text.isEmpty())
                number += QLatin1Char(' ') + text;
        }
        lines[4] = QStringLiteral("Bank: ") + bank;
        lines[5] = number;
    } catch (...) {
        // Without the account both lines stay empty.
        shell::recordSkipped(std::source_location::current(), "step failed, passed over");
    }
}

} // namespace

QStringList RepHeaderRead(db::Database &database, const QString &kind, const QVariant &bankKey, bool wdt)
{
    const bool document = isDocument(kind);
    QStringList lines(document ? 7 : 4);
    readCompany(database, lines, document, wdt);
    if (document) {
        if (const qint64 key = bankKeyOf(bankKey); key > 0)
            readAccount(database, lines, key);
    }
    return lines;
}

} // namespace reports

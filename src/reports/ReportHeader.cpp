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
// first character that cannot belong to it), as stored when it begins with a country code. An
// intra-community document names the EU number where the company has one, else the NIP it has.
QString taxLine(const CompanyHeader &company, bool wdt)
{
    if (company.nip.isNull())
        return {};
    const QString nip = company.nip.toString();
    const bool euNumber = wdt && !company.nipUe.trimmed().isEmpty();
    if (db::sqlfunctions::leadingNumber(nip) > 0)
        return euNumber ? QStringLiteral("NIP UE: ") + company.nipUe : QStringLiteral("NIP: ") + nip;
    return euNumber ? company.nipUe : nip;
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
QStringList sellerLines(const db::Recordset &company)
{
    const auto field = [&company](const char *name) { return fieldText(company, QString::fromLatin1(name)); };
    const QString house = joined({field("Nrdomu"), field("Nrlokalu")}, QStringLiteral("/"));
    return {field("nazwa").trimmed(), joined({field("Ulica"), house}), joined({field("Kod"), field("Miejscowosc")})};
}

void readCompany(db::Database &database, CompanyHeader &header)
{
    try {
        db::Recordset company = database.openRecordset(
            QStringLiteral("SELECT Naglowek1, Naglowek2, Naglowek3, NIP, NIPU, nazwa, Ulica, Nrdomu, Nrlokalu, Kod, "
                           "Miejscowosc FROM dbfir"),
            db::RecordsetType::Snapshot);
        if (company.eof())
            return;
        QStringList lines;
        for (int line = 1; line <= 3; ++line)
            lines << fieldText(company, QStringLiteral("Naglowek%1").arg(line));
        header.lines = lines;
        header.seller = sellerLines(company);
        if (!company.value(QStringLiteral("NIP")).isNull())
            header.nip = fieldText(company, QStringLiteral("NIP"));
        header.nipUe = fieldText(company, QStringLiteral("NIPU"));
        header.found = true;
    } catch (...) {
        // The lines not read stay empty.
        header = CompanyHeader{};
        shell::recordSkipped(std::source_location::current(), "step failed, passed over");
    }
}

qint64 bankKeyOf(const QVariant &key)
{
    bool ok = false;
    const qint64 number = key.isNull() ? 0 : key.toLongLong(&ok);
    return ok ? number : 0;
}

void readAccount(db::Database &database, CompanyHeader &header, qint64 key)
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
        header.bankLine = QStringLiteral("Bank: ") + bank;
        header.accountLine = number;
    } catch (...) {
        // Without the account both lines stay empty.
        shell::recordSkipped(std::source_location::current(), "step failed, passed over");
    }
}

} // namespace

CompanyHeader RepHeaderRead(db::Database &database, const QVariant &bankKey)
{
    CompanyHeader header;
    readCompany(database, header);
    if (const qint64 key = bankKeyOf(bankKey); key > 0)
        readAccount(database, header, key);
    return header;
}

QStringList headerLines(const CompanyHeader &company, const QString &kind, bool wdt)
{
    const bool document = isDocument(kind);
    QStringList lines(document ? 7 : 4);
    if (company.found) {
        for (int line = 1; line <= 3; ++line)
            lines[line] = company.lines.value(line - 1);
        if (document && (lines[1] + lines[2] + lines[3]).trimmed().isEmpty())
            for (int line = 1; line <= 3; ++line)
                lines[line] = company.seller.value(line - 1);
    }
    if (!document)
        return lines;
    lines[4] = company.bankLine;
    lines[5] = company.accountLine;
    if (company.found)
        lines[6] = taxLine(company, wdt);
    return lines;
}

} // namespace reports

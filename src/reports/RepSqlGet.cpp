/*
 * Chooses the SQL, header lines and filter text for a job's template. RepSqlGet branches on the
 * template name, and for the register templates on the mask too; the statement is then built from
 * fixed SELECT texts and the request's keys, taken from the register window's own SQL, or left to
 * the parameter reports and monthly notes. Window SQL is either used whole or cut into its clauses
 * and put together again around a key. Nothing is run here: an empty SQL text in the result means
 * there is nothing to print.
 */
#include "reports/RepSqlGet.h"

#include "platform/db/Database.h"
#include "reports/DocumentPrintout.h"
#include "reports/ReportConditions.h"
#include "reports/ReportHeader.h"
#include "reports/RepSqlReports.h"

#include <QHash>

#include <optional>

namespace reports {

namespace {

// ---- Literals ----------------------------------------------------------------------------------

// A key as a whole number; anything else as Null, which no comparison finds.
QString keyLiteral(const QVariant &value)
{
    // A key of "12" is written as 12, while "abc" or a missing value becomes Null, so the
    // statement stays valid and selects no rows.
    bool ok = false;
    const qlonglong key = value.toLongLong(&ok);
    return value.isValid() && !value.isNull() && ok ? QString::number(key) : QStringLiteral("Null");
}

// An empty text that is not null still becomes a text literal; just a missing or null value turns
// into Null.
QString textOrNull(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? db::textLiteral(value.toString()) : QStringLiteral("Null");
}

// "Zakres drukowania" = "Z": the selected row only.
bool selectedOnly(const PrintJob &job)
{
    return job.paramValue(1).toString() == QLatin1String("Z");
}

// ---- Register windows -------------------------------------------------------------------------

struct WindowQuery {
    QString sql;
    QString filter;
};

// The window's statement and filter in words as the job holds them; nothing when it was not open
// or showed no statement.
std::optional<WindowQuery> windowQuery(const PrintJob &job)
{
    if (!job.window.open || job.window.sql.trimmed().isEmpty())
        return std::nullopt;
    return WindowQuery{job.window.sql, job.window.filter};
}

// The window's condition without its "WHERE ", empty when it has none.
QString conditionOf(const QString &sql)
{
    // The 6 is the length of "WHERE ", so this relies on SqlWhereGet returning a clause that
    // starts with exactly that.
    const QString where = SqlWhereGet(sql);
    return where.isEmpty() ? QString() : where.mid(6).trimmed();
}

// "WHERE key And (window's condition) ", or the key alone.
QString keyFirst(const QString &keyTerm, const QString &condition)
{
    // The parentheses matter when the window's condition holds an Or: with "a = 1 Or b = 2" and no
    // parentheses, And would bind first and rows with b = 2 would come in whatever their key. The
    // closing space lets an ORDER BY follow directly.
    if (condition.isEmpty())
        return QStringLiteral("WHERE ") + keyTerm + QLatin1Char(' ');
    return QStringLiteral("WHERE ") + keyTerm + QStringLiteral(" And (") + condition + QStringLiteral(") ");
}

QString withCondition(const QString &condition)
{
    return condition.isEmpty() ? QString() : QStringLiteral("WHERE ") + condition + QLatin1Char(' ');
}

// ---- Statements --------------------------------------------------------------------------------

// A document kept without a currency is in złoty: its printout names the currency of its amounts.

const QString kDocumentSelect = QStringLiteral(
    "SELECT fapoz.WskKor, fapoz.Pozycja, fapoz.Symbol, fapoz.Nazwa, CStr(Abs(fapoz.Ilosc)) As [AbsIlosc], "
    "fapoz.Indjed, fapoz.cenanet, fapoz.cenabr, fapoz.cenawal, fapoz.ilosc * fapoz.cenawal As [WartWal], "
    "fapoz.Indvat, fapoz.Indksp, fapoz.Symksp, fapoz.WartNetto, fapoz.WartVAT, fapoz.WartBrutto, fadok.Inddok, "
    "fadok.Numer, fadok.Datawyst, fadok.Datasprz, fadok.Indkon, fadok.Nazkon, fadok.Adrkon, fadok.Idekon, "
    "fadok.WartNetto, fadok.WartVAT, fadok.Wartbrutto, IIf(Nz(fadok.Indwal, '') = '', 'PLN', fadok.Indwal) As "
    "[Indwal], fadok.Kurs, fadok.Terplat, fadok.Terdni, "
    "fadok.Odebral, fadok.Podstawa, fadok.Wydane, fadok.Uwagi, swsds.Tresc FROM fapoz INNER JOIN ( fadok LEFT "
    "JOIN swsds ON fadok.Indsds = swsds.Indsds ) ON fapoz.indrsp = fadok.indrsp And fapoz.numer = fadok.numer ");

// Ends inside its WHERE clause, so whatever is appended has to start with " And ". The joins to
// swpro and swgpr leave out positions whose product group is not of the kind 'Towary'.
const QString kIssueNoteSelect = QStringLiteral(
    "SELECT fapoz.Pozycja, fapoz.Symbol, fapoz.Nazwa, CStr(Abs(fapoz.Ilosc)) As [AbsIlosc], fapoz.Indjed, "
    "fadok.Numer, fadok.Datawyst, fadok.Datasprz, fadok.Indkon, fadok.Nazkon, fadok.Adrkon, fadok.Idekon, "
    "fadok.Uwagi FROM fapoz, fadok, swpro, swgpr WHERE fapoz.indrsp = fadok.indrsp And fapoz.numer = "
    "fadok.numer And fapoz.indpro = swpro.indpro And swpro.indgpr = swgpr.indgpr And swgpr.Rodzaj = 'Towary'");

// The LEFT JOIN keeps a swkon row that has no swpko rows; one with several comes back once for
// each of them.
const QString kCardSelect = QStringLiteral(
    "SELECT swkon.indkon, swkon.Aktywny, swgko.nazwa, swkon.SymIde, swkon.NumIde, swkon.Symbol, swkon.Nazwa, "
    "swkon.Kod, swkon.Miejscowosc, swkon.Ulica, swkon.NrDomu, swkon.Telefon, swkon.Faks, swkon.Email, "
    "swkon.Www, swkon.Bank, swkon.Rachunek, swkon.uwagi, swpko.Stanowisko, swpko.Imie, swpko.Nazwisko, "
    "swpko.Telefon, swpko.Email FROM swgko INNER JOIN ( swkon LEFT JOIN swpko ON swkon.Indkon = swpko.Indkon) "
    "ON swgko.indgko = swkon.indgko ");

// The document of register ParRap1 and number ParRap2.
QString documentCondition(const PrintRequest &request)
{
    // The register goes in as a number and the document number as quoted text. If either is
    // missing, its comparison with Null matches nothing and the statement selects no document.
    return QStringLiteral("fadok.indrsp = ") + keyLiteral(request.ParRap[1]) + QStringLiteral(" And fadok.numer = ") +
           textOrNull(request.ParRap[2]);
}

// The positions of a correction whose "before" and "after" lines do not cancel out.
QString correctionDifferences(const PrintRequest &request)
{
    // Example: lines of -2 and 3 at a net price of 10.00 sum to 10, so the position stays; -2 and
    // 2 at the same prices sum to 0 and it goes. A changed price alone also keeps it: -2 x 10.00 +
    // 2 x 12.00 = 4. Filtering by Pozycja keeps both lines of a position, not just the changed
    // one.
    return QStringLiteral(" And fapoz.Pozycja IN (SELECT kp.Pozycja FROM fapoz AS kp WHERE kp.indrsp = ") +
           keyLiteral(request.ParRap[1]) + QStringLiteral(" And kp.numer = ") + textOrNull(request.ParRap[2]) +
           QStringLiteral(" GROUP BY kp.Pozycja HAVING sum(kp.Ilosc * kp.Cenanet) <> 0 Or sum(kp.Ilosc * kp.Cenabr) "
                          "<> 0)");
}

QString documentStatement(const PrintJob &job)
{
    const PrintRequest &request = job.request;
    QString sql = kDocumentSelect + QStringLiteral("WHERE ") + documentCondition(request);
    // Both must hold: parameter 5 is "Tak" and the kind starts with "KF", which takes in KFWDT as
    // well. Any other document prints all its positions.
    if (job.paramText(5) == QLatin1String("Tak") && request.ParRap[3].toString().startsWith(QLatin1String("KF")))
        sql += correctionDifferences(request);
    return sql + QStringLiteral(" ORDER BY fapoz.Wskkor DESC, fapoz.Pozycja ");
}

// Of a document's lines only those with wskkor = 0 are taken, so where a position has lines with
// another value, those stay out of the note.
QString issueNoteStatement(const PrintRequest &request)
{
    return kIssueNoteSelect + QStringLiteral(" And fapoz.wskkor = 0 And ") + documentCondition(request) +
           QStringLiteral(" ORDER BY fapoz.Pozycja ");
}

// ---- Register lists ----------------------------------------------------------------------------

bool isRegisterFadok(const QString &szablon)
{
    // These three names alone do not settle the source of the data: under the mask FADOK they are
    // register lists, under SPDOK they go on to the report builders, and under other masks they
    // get no SQL.
    return szablon == QLatin1String("rapFADOK1") || szablon == QLatin1String("rapFADOK2") ||
           szablon == QLatin1String("rapFADOK3");
}

bool isRegisterList(const QString &szablon, const QString &mask)
{
    static const QStringList lists{"rapFAPOZ1", "rapFAPOZ2", "rapZADOK1", "rapZADOK2", "rapZADOK3", "rapZADOK5",
                                   "rapZAPOZ1", "rapZAPOZ2", "rapSPBIL1", "rapSWKON1", "rapSWKON2", "rapSWKON3",
                                   "rapSWKON4", "rapSWPRO1", "rapSWPRO2", "rapSWPRO3", "rapSWKLA1"};
    return lists.contains(szablon) || (isRegisterFadok(szablon) && mask == QLatin1String("FADOK"));
}

// With no usable window the result keeps its empty SQL, which tells the caller there is nothing to
// print. The filter text gets a leading space here, unlike in contractorCards.
void registerList(const PrintJob &job, RepSqlResult &result)
{
    if (const std::optional<WindowQuery> query = windowQuery(job)) {
        result.sql = query->sql;
        result.filter = QLatin1Char(' ') + query->filter;
    }
}

// ---- Cards, envelope and labels ---------------------------------------------------------------

void contractorCards(const PrintJob &job, RepSqlResult &result)
{
    const std::optional<WindowQuery> query = windowQuery(job);
    if (!query)
        return;
    // The window's condition and order are moved under kCardSelect, so they can name only columns
    // of swkon, swgko and swpko.
    const QString condition = conditionOf(query->sql);
    const QString where =
        selectedOnly(job) ? keyFirst(QStringLiteral("swkon.indkon = ") + keyLiteral(job.request.ParRap[1]), condition)
                          : withCondition(condition);
    // The card prints a group for each contractor: its persons' rows together, in the window's order.
    const QString order = SqlOrderGet(query->sql).trimmed();
    // The key comes last in the order to part contractors that sort alike: "ORDER BY swkon.Nazwa"
    // becomes "ORDER BY swkon.Nazwa, swkon.indkon", and two contractors of the same name do not
    // get their rows mixed. A window without an order is sorted by the key alone.
    result.sql = kCardSelect + where +
                 (order.isEmpty() ? QStringLiteral("ORDER BY swkon.indkon") : order + QStringLiteral(", swkon.indkon"));
    result.filter = query->filter;
}

// The window's own statement; with "Z" the selected row's key ahead of its condition.
void keyedWindowList(const PrintJob &job, const QString &keyColumn, RepSqlResult &result, bool describe)
{
    const std::optional<WindowQuery> query = windowQuery(job);
    if (!query)
        return;
    // The filter text is set before the branch below, so it describes the window's filter even
    // when only the selected row is printed.
    if (describe)
        result.filter = QLatin1Char(' ') + query->filter;
    if (!selectedOnly(job)) {
        result.sql = query->sql;
        return;
    }
    // The key is put in front of the window's condition and does not replace it, so a selected row
    // that the window's filter excludes is not found.
    result.sql =
        SqlSelectGet(query->sql) +
        keyFirst(keyColumn + QStringLiteral(" = ") + keyLiteral(job.request.ParRap[1]), conditionOf(query->sql)) +
        SqlOrderGet(query->sql);
}

} // namespace

// Gives the window a template belongs to, or an empty text when it has none. The mask counts only
// for the three rapFADOK templates. Every template in isRegisterList has its window here too, so a
// list added there needs an entry in this table.
QString templateWindow(const QString &szablon, const QString &mask)
{
    static const QHash<QString, QString> windows{
        {"rapFAPOZ1", "karFAPOZ"}, {"rapFAPOZ2", "karFAPOZ"}, {"rapZADOK1", "karZADOK"}, {"rapZADOK2", "karZADOK"},
        {"rapZADOK3", "karZADOK"}, {"rapZADOK5", "karZADOK"}, {"rapZAPOZ1", "karZAPOZ"}, {"rapZAPOZ2", "karZAPOZ"},
        {"rapSPBIL1", "karSPBIL"}, {"rapSWKON1", "karSWKON"}, {"rapSWKON2", "karSWKON"}, {"rapSWKON3", "karSWKON"},
        {"rapSWKON4", "karSWKON"}, {"rapSWPRO1", "karSWPRO"}, {"rapSWPRO2", "karSWPRO"}, {"rapSWPRO3", "karSWPRO"},
        {"rapSWKLA1", "karSWKLA"}, {"rapWIKON1", "karSWKON"}, {"rapWIKON2", "karSWKON"}, {"rapKOKON1", "karSWKON"},
        {"rapWIPRO1", "karSWPRO"}, {"rapSPWYK2", "wykSPROK"}};
    if (isRegisterFadok(szablon))
        return mask == QLatin1String("FADOK") ? QStringLiteral("karFADOK") : QString();
    return windows.value(szablon);
}

// The order of the branches matters: the rapFADOK templates under the mask FADOK have to be caught
// by isRegisterList before the later branch that gives them a header and no SQL.
RepSqlResult RepSqlGet(const PrintJob &job)
{
    RepSqlResult result;
    const QString &szablon = job.szablon;
    const PrintRequest &request = job.request;
    auto header = [&](const QString &kind, bool wdt = false) { result.header = headerLines(job.company, kind, wdt); };

    if (isDocumentPrintout(szablon) || szablon == QLatin1String("rapDOKWZ1")) {
        // The issue note names its issuer as the invoice names the seller.
        const QString kind = request.ParRap[3].toString();
        // These two kinds set the flag that headerLines takes for the seller's lines; every other
        // header is made with it off.
        header(QStringLiteral("dokument"), kind == QLatin1String("FWDT") || kind == QLatin1String("KFWDT"));
        result.sql = isDocumentPrintout(szablon) ? documentStatement(job) : issueNoteStatement(request);
    } else if (isRegisterList(szablon, request.MasSzab)) {
        header(QString());
        registerList(job, result);
    } else if (szablon == QLatin1String("rapWIKON1") || szablon == QLatin1String("rapWIKON2")) {
        header(QString());
        contractorCards(job, result);
    } else if (szablon == QLatin1String("rapKOKON1")) {
        header(QString());
        keyedWindowList(job, QStringLiteral("swkon.indkon"), result, false);
    } else if (szablon == QLatin1String("rapWIPRO1")) {
        header(QString());
        keyedWindowList(job, QStringLiteral("swpro.indpro"), result, true);
    } else if (szablon == QLatin1String("rapSPWYK2")) {
        header(QString());
        // This statement does not depend on the window's SQL, so the template has data even when
        // its window is closed.
        result.sql = QStringLiteral("SELECT * FROM DBFIR");
    } else if (isRegisterFadok(szablon) && request.MasSzab != QLatin1String("SPDOK")) {
        header(QString()); // the register's templates under a mask that lists neither use
    } else {
        // Both builders write into a separate result, which replaces the real one only when one of
        // them accepts the template. monthlyNote is tried only after parameterReport declines. If
        // both decline, the caller gets the default result: no SQL, no filter and a header holding
        // just the unused entry 0.
        RepSqlResult report;
        report.header = headerLines(job.company, QString(), false);
        if (parameterReport(job, report.sql, report.filter) || monthlyNote(job, report.sql, report.filter))
            result = report;
    }
    return result;
}

} // namespace reports

#include "reports/RepSqlGet.h"

#include "connection/Connection.h"
#include "platform/db/Database.h"
#include "platform/controls/DataGrid.h"
#include "reports/ChartPicture.h"
#include "reports/DocumentPrintout.h"
#include "reports/ReportConditions.h"
#include "reports/ReportHeader.h"
#include "reports/ReportParams.h"
#include "reports/RepSqlReports.h"
#include "shell/PrgStan.h"
#include "shell/WindowProtocol.h"

#include <QHash>

#include <optional>

namespace reports {

namespace {

// ---- Literals ----------------------------------------------------------------------------------

// A key as a whole number; anything else as Null, which no comparison finds.
QString keyLiteral(const QVariant &value)
{
    bool ok = false;
    const qlonglong key = value.toLongLong(&ok);
    return value.isValid() && !value.isNull() && ok ? QString::number(key) : QStringLiteral("Null");
}

QString textOrNull(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? db::textLiteral(value.toString()) : QStringLiteral("Null");
}

QVariant rowValue(int position)
{
    const RepParamRow *row = RepStan().param(position);
    return row ? row->Value : QVariant();
}

QString rowText(int position)
{
    const RepParamRow *row = RepStan().param(position);
    return row ? row->Text : QString();
}

// "Zakres drukowania" = "Z": the selected row only.
bool selectedOnly()
{
    return rowValue(1).toString() == QLatin1String("Z");
}

// ---- Register windows -------------------------------------------------------------------------

struct WindowQuery {
    QString sql;
    QString filter;
};

// The window's current statement and filter in words; nothing when it is not open or does not
// speak the register protocol.
std::optional<WindowQuery> windowQuery(const QString &name)
{
    QWidget *window = shell::findWindow(name);
    auto *protocol = dynamic_cast<shell::RegisterWindow *>(window);
    if (!protocol || !protocol->DataSource())
        return std::nullopt;
    WindowQuery query{protocol->DataSource()->RecordSource(), protocol->FiltrOpis()};
    if (query.sql.trimmed().isEmpty())
        return std::nullopt;
    return query;
}

// The window's condition without its "WHERE ", empty when it has none.
QString conditionOf(const QString &sql)
{
    const QString where = SqlWhereGet(sql);
    return where.isEmpty() ? QString() : where.mid(6).trimmed();
}

// "WHERE key And (window's condition) ", or the key alone.
QString keyFirst(const QString &keyTerm, const QString &condition)
{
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

const QString kIssueNoteSelect = QStringLiteral(
    "SELECT fapoz.Pozycja, fapoz.Symbol, fapoz.Nazwa, CStr(Abs(fapoz.Ilosc)) As [AbsIlosc], fapoz.Indjed, "
    "fadok.Numer, fadok.Datawyst, fadok.Datasprz, fadok.Indkon, fadok.Nazkon, fadok.Adrkon, fadok.Idekon, "
    "fadok.Uwagi FROM fapoz, fadok, swpro, swgpr WHERE fapoz.indrsp = fadok.indrsp And fapoz.numer = "
    "fadok.numer And fapoz.indpro = swpro.indpro And swpro.indgpr = swgpr.indgpr And swgpr.Rodzaj = 'Towary'");

const QString kCardSelect = QStringLiteral(
    "SELECT swkon.indkon, swkon.Aktywny, swgko.nazwa, swkon.SymIde, swkon.NumIde, swkon.Symbol, swkon.Nazwa, "
    "swkon.Kod, swkon.Miejscowosc, swkon.Ulica, swkon.NrDomu, swkon.Telefon, swkon.Faks, swkon.Email, "
    "swkon.Www, swkon.Bank, swkon.Rachunek, swkon.uwagi, swpko.Stanowisko, swpko.Imie, swpko.Nazwisko, "
    "swpko.Telefon, swpko.Email FROM swgko INNER JOIN ( swkon LEFT JOIN swpko ON swkon.Indkon = swpko.Indkon) "
    "ON swgko.indgko = swkon.indgko ");

// The document of register ParRap1 and number ParRap2.
QString documentCondition(const PrintRequest &request)
{
    return QStringLiteral("fadok.indrsp = ") + keyLiteral(request.ParRap[1]) + QStringLiteral(" And fadok.numer = ") +
           textOrNull(request.ParRap[2]);
}

// The positions of a correction whose "before" and "after" lines do not cancel out.
QString correctionDifferences(const PrintRequest &request)
{
    return QStringLiteral(" And fapoz.Pozycja IN (SELECT kp.Pozycja FROM fapoz AS kp WHERE kp.indrsp = ") +
           keyLiteral(request.ParRap[1]) + QStringLiteral(" And kp.numer = ") + textOrNull(request.ParRap[2]) +
           QStringLiteral(" GROUP BY kp.Pozycja HAVING sum(kp.Ilosc * kp.Cenanet) <> 0 Or sum(kp.Ilosc * kp.Cenabr) "
                          "<> 0)");
}

QString documentStatement(const PrintRequest &request)
{
    QString sql = kDocumentSelect + QStringLiteral("WHERE ") + documentCondition(request);
    if (rowText(5) == QLatin1String("Tak") && request.ParRap[3].toString().startsWith(QLatin1String("KF")))
        sql += correctionDifferences(request);
    return sql + QStringLiteral(" ORDER BY fapoz.Wskkor DESC, fapoz.Pozycja ");
}

QString issueNoteStatement(const PrintRequest &request)
{
    return kIssueNoteSelect + QStringLiteral(" And fapoz.wskkor = 0 And ") + documentCondition(request) +
           QStringLiteral(" ORDER BY fapoz.Pozycja ");
}

// ---- Register lists ----------------------------------------------------------------------------

QString listWindow(const QString &szablon, const QString &mask)
{
    static const QHash<QString, QString> windows{
        {"rapFAPOZ1", "karFAPOZ"}, {"rapFAPOZ2", "karFAPOZ"}, {"rapZADOK1", "karZADOK"}, {"rapZADOK2", "karZADOK"},
        {"rapZADOK3", "karZADOK"}, {"rapZADOK5", "karZADOK"}, {"rapZAPOZ1", "karZAPOZ"}, {"rapZAPOZ2", "karZAPOZ"},
        {"rapSPBIL1", "karSPBIL"}, {"rapSWKON1", "karSWKON"}, {"rapSWKON2", "karSWKON"}, {"rapSWKON3", "karSWKON"},
        {"rapSWKON4", "karSWKON"}, {"rapSWPRO1", "karSWPRO"}, {"rapSWPRO2", "karSWPRO"}, {"rapSWPRO3", "karSWPRO"},
        {"rapSWKLA1", "karSWKLA"}};
    if (szablon.startsWith(QLatin1String("rapFADOK")) && mask == QLatin1String("FADOK"))
        return QStringLiteral("karFADOK");
    return windows.value(szablon);
}

bool isRegisterFadok(const QString &szablon)
{
    return szablon == QLatin1String("rapFADOK1") || szablon == QLatin1String("rapFADOK2") ||
           szablon == QLatin1String("rapFADOK3");
}

void registerList(const QString &window, RepSqlResult &result)
{
    if (const std::optional<WindowQuery> query = windowQuery(window)) {
        result.sql = query->sql;
        result.filter = QLatin1Char(' ') + query->filter;
    }
}

// ---- Cards, envelope and labels ---------------------------------------------------------------

void contractorCards(const PrintRequest &request, RepSqlResult &result)
{
    const std::optional<WindowQuery> query = windowQuery(QStringLiteral("karSWKON"));
    if (!query)
        return;
    const QString condition = conditionOf(query->sql);
    const QString where = selectedOnly()
                              ? keyFirst(QStringLiteral("swkon.indkon = ") + keyLiteral(request.ParRap[1]), condition)
                              : withCondition(condition);
    // The card prints a group for each contractor: its persons' rows together, in the window's order.
    const QString order = SqlOrderGet(query->sql).trimmed();
    result.sql = kCardSelect + where +
                 (order.isEmpty() ? QStringLiteral("ORDER BY swkon.indkon") : order + QStringLiteral(", swkon.indkon"));
    result.filter = query->filter;
}

// The window's own statement; with "Z" the selected row's key ahead of its condition.
void keyedWindowList(const PrintRequest &request, const QString &window, const QString &keyColumn,
                     RepSqlResult &result, bool describe)
{
    const std::optional<WindowQuery> query = windowQuery(window);
    if (!query)
        return;
    if (describe)
        result.filter = QLatin1Char(' ') + query->filter;
    if (!selectedOnly()) {
        result.sql = query->sql;
        return;
    }
    result.sql = SqlSelectGet(query->sql) +
                 keyFirst(keyColumn + QStringLiteral(" = ") + keyLiteral(request.ParRap[1]), conditionOf(query->sql)) +
                 SqlOrderGet(query->sql);
}

} // namespace

RepSqlResult RepSqlGet(const PrintRequest &request, const QString &szablon)
{
    RepMailSet(QString(), 0);
    RepSqlResult result;
    db::Database &database = connection::BaseCurrent();
    const QString &mask = request.MasSzab;
    auto header = [&](const QString &kind, const QVariant &bank = {}, bool wdt = false) {
        result.header = RepHeaderRead(database, kind, bank, wdt);
    };

    if (isDocumentPrintout(szablon) || szablon == QLatin1String("rapDOKWZ1")) {
        // The issue note names its issuer as the invoice names the seller.
        const QString kind = request.ParRap[3].toString();
        header(QStringLiteral("dokument"), request.ParRap[7], kind == QLatin1String("FWDT") || kind == QLatin1String("KFWDT"));
        result.sql = isDocumentPrintout(szablon) ? documentStatement(request) : issueNoteStatement(request);
    } else if (const QString window = listWindow(szablon, mask); !window.isEmpty()) {
        header(QString());
        registerList(window, result);
    } else if (szablon == QLatin1String("rapWIKON1") || szablon == QLatin1String("rapWIKON2")) {
        header(QString());
        contractorCards(request, result);
    } else if (szablon == QLatin1String("rapKOKON1")) {
        header(QString());
        keyedWindowList(request, QStringLiteral("karSWKON"), QStringLiteral("swkon.indkon"), result, false);
    } else if (szablon == QLatin1String("rapWIPRO1")) {
        header(QString());
        keyedWindowList(request, QStringLiteral("karSWPRO"), QStringLiteral("swpro.indpro"), result, true);
    } else if (szablon == QLatin1String("rapSPWYK2")) {
        header(QString());
        copyYearlyChart();
        result.sql = QStringLiteral("SELECT * FROM DBFIR");
    } else if (isRegisterFadok(szablon) && mask != QLatin1String("SPDOK")) {
        header(QString()); // the register's templates under a mask that lists neither use
    } else {
        RepSqlResult report;
        report.header = RepHeaderRead(database, QString(), QVariant(), false);
        if (parameterReport(szablon, mask, report) || monthlyNote(szablon, report))
            result = report;
    }
    return result;
}

} // namespace reports

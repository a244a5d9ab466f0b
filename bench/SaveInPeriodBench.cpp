// A 50-line invoice saved into a monthly numbered register whose month already holds 10,000
// documents, beside the same save into a register whose month holds 100, and beside the same rows
// written by a raw SQLite transaction that keeps its prepared statements. The number of a save is
// the next one of its month, so the register's last number is read on every save; it must come from
// an index, not from the month's documents. Each saved document is deleted again outside the timing.
// The sides run alternately (random interleaving of repetitions) and their medians are compared:
//   10,000 in the month / 100 in the month  at most 1.2
//   100 in the month / raw SQLite           at most 1.5
// The database is built once into $VENDRO_BENCH_DIR (default /tmp/vendro-bench) and reused.
#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "platform/db/Db.h"
#include "platform/sqldialect/JetSql.h"
#include "platform/numbers/JetDate.h"
#include "platform/ui/Script.h"
#include "sales/SalesLayout.h"
#include "sales/SaveDocument.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kSmall = 1;     // register with 100 documents in December 2024
constexpr int kLarge = 2;     // register with 10,000
constexpr int kLines = 50;
const QDate kIssued(2024, 12, 31);
qint32 transfer = 0; // the standard payment form with a due date

void fillRegister(sqlite3 *handle, int reg, int documents)
{
    bench::insertRows(handle,
                      "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok, Indkon, WartBrutto) "
                      "VALUES (?1, 'FVAT', ?2, ?3, 12, 2024, 1, 123)",
                      1, documents, [reg, documents](sqlite3_stmt *header, int i) {
                          const QDate day = QDate(2024, 12, 1).addDays((i - 1) * 30 / documents);
                          const QByteArray number = bench::monthlyNumber(i, day);
                          sqlite3_bind_int(header, 1, reg);
                          sqlite3_bind_text(header, 2, number.constData(), -1, SQLITE_TRANSIENT);
                          sqlite3_bind_double(header, 3, num::toJetDate(day));
                      });
}

void fill(db::Database &database)
{
    sqlite3 *handle = database.handle();
    bench::exec(handle, "BEGIN");
    bench::exec(handle, "INSERT INTO swgko (Nazwa) VALUES ('Odbiorcy')");
    bench::exec(handle, "INSERT INTO swkon (Indgko, Symbol, Nazwa, Aktywny) VALUES (1, 'ABC', 'Abc', -1)");
    for (const char *name : {"Sprzedaż mała", "Sprzedaż duża"})
        bench::exec(handle, QStringLiteral("INSERT INTO swrsp (Nazwa, Dokumenty, Indwal, PodstawaVAT, SposobVAT, "
                                           "NumAuto, NumEdycja, NumMiesieczna, NumSzablon) VALUES ('%1', "
                                           "'FVAT;KFVAT;', 'PLN', 'NETTO', 'POZYCJA', -1, -1, -1, "
                                           "'Numer/Miesiąc/Rok[4]')")
                                .arg(QString::fromUtf8(name))
                                .toUtf8()
                                .constData());
    for (int month = 1; month <= 12; ++month)
        bench::exec(handle, QStringLiteral("INSERT OR IGNORE INTO dboko (Miesiac, Rok, Nazwa) VALUES (%1, 2024, '%1.2024')")
                                .arg(month)
                                .toUtf8()
                                .constData());
    fillRegister(handle, kSmall, 100);
    fillRegister(handle, kLarge, 10000);
    bench::exec(handle, "COMMIT");
    bench::exec(handle, "ANALYZE");
}

void connectBenchDatabase()
{
    static bool connected = false;
    if (connected)
        return;
    connection::InstallDatabaseLink();
    const QString path = bench::preparedDatabase(QStringLiteral("numeracja-okresu.mdb"), fill);
    if (!connection::BaseConnect(path, {}, false, false))
        throw std::runtime_error("cannot open the benchmark database");
    shell::SalesRegister &r = shell::PrgStan().SpRejestr;
    r.Indwal = QStringLiteral("PLN");
    r.Dokumenty = QStringLiteral("FVAT;KFVAT;");
    r.PodstawaVAT = QStringLiteral("NETTO");
    r.SposobVAT = QStringLiteral("POZYCJA");
    r.NumAuto = true;
    r.NumEdycja = true;
    r.NumMiesieczna = true;
    transfer = connection::BaseCurrent()
                   .openRecordset(QStringLiteral("SELECT Indfpl FROM swfpl WHERE nazwa = 'przelew'"),
                                  db::RecordsetType::Snapshot)
                   .value(0)
                   .toInt();
    connected = true;
}

void useRegister(int reg)
{
    shell::SalesRegister &r = shell::PrgStan().SpRejestr;
    r.Indrsp = reg;
    r.nazwa = reg == kSmall ? QStringLiteral("Sprzedaż mała") : QStringLiteral("Sprzedaż duża");
}

QHash<QString, QString> line(int lp)
{
    using namespace sales;
    return {{kol::Lp, QString::number(lp)}, {kol::Indpro, ""}, {kol::Symbol, "TOW"}, {kol::Nazwa, "Towar"},
            {kol::Ilosc, "2"}, {kol::Jm, "szt."}, {kol::CenaNetto, "10,00"}, {kol::CenaBrutto, "12,30"},
            {kol::StVat, "23"}, {kol::WartNetto, "20,00"}, {kol::KwotaVat, "4,60"}, {kol::WartBrutto, "24,60"},
            {kol::Klasyfikacja, ""}, {kol::NrStat, ""}, {kol::Wyroznik, ""}};
}

sales::SalesDocument invoice()
{
    sales::SalesDocument d;
    d.caption = QStringLiteral("Dokument sprzedaży [Nowy]");
    d.tag = QStringLiteral("Nowy");
    d.konIndkon = 1;
    d.konNazkon = QStringLiteral("Abc");
    d.kind = QStringLiteral("FVAT");
    d.number = QStringLiteral("?"); // taken again when stored
    d.issueDate = d.deliveryDate = kIssued;
    d.paymentForm = transfer;
    d.daysText = QStringLiteral("14");
    d.termText = QStringLiteral("14.01.2025");
    d.currency = d.currencyText = QStringLiteral("PLN");
    d.totals = {QStringLiteral("1000,00"), QStringLiteral("230,00"), QStringLiteral("1230,00")};
    for (int lp = 1; lp <= kLines; ++lp)
        d.lines.rows.push_back(line(lp));
    return d;
}

void removeSaved(int reg, const QString &number)
{
    db::Database &database = connection::BaseCurrent();
    database.execute(QStringLiteral("DELETE FROM fapoz WHERE Indrsp = ? AND Numer = ?"), {reg, number});
    database.execute(QStringLiteral("DELETE FROM fadok WHERE Indrsp = ? AND Numer = ?"), {reg, number});
}

void BM_SaveInvoice(benchmark::State &state)
{
    connectBenchDatabase();
    const int reg = int(state.range(0));
    useRegister(reg);
    const sales::SalesDocument d = invoice();
    for (auto _ : state) {
        const sales::SaveResult saved = sales::ZapiszDokument(connection::BaseCurrent(), d);
        if (!saved.stored()) {
            const ui::Script *asked = ui::Script::active();
            fprintf(stderr, "refused: %s\n", qPrintable(asked ? asked->texts().join(QStringLiteral(" | ")) : QString()));
            state.SkipWithError("the document was not stored");
            break;
        }
        state.PauseTiming();
        removeSaved(reg, saved.number);
        state.ResumeTiming();
    }
}

// The same rows as the program's save of the small register, through statements prepared once.
class RawSave {
public:
    RawSave()
    {
        sqlite3 *handle = connection::BaseCurrent().handle();
        m_header = prepare(handle, "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Datasprz, Indfpl, TerDni, "
                                   "TerPlat, Indkon, Nazkon, Adrkon, Idekon, Indwal, WartNetto, WartVAT, WartBrutto, "
                                   "Zaplacono, Miesiac, Rok, Indoso, Datazap) VALUES (1, 'FVAT', '101/12/2024', ?, ?, "
                                   "?, 14, '14.01.2025', 1, 'Abc', '', '', 'PLN', 1000, 230, 1230, 0, 12, 2024, "
                                   "'AD', ?)");
        m_line = prepare(handle, "INSERT INTO fapoz (Indrsp, Inddok, Numer, Datawyst, Pozycja, WskKor, Indpro, "
                                 "Symbol, Nazwa, Ilosc, Indjed, Cenanet, Cenabr, Indvat, WartNetto, WartBrutto, "
                                 "WartVAT, Indksp, Symksp, Indwks, Miesiac, Rok) VALUES (1, 'FVAT', '101/12/2024', ?, "
                                 "?, False, 0, 'TOW', 'Towar', 2, 'szt.', 10, 12.3, '23', 20, 24.6, 4.6, '', '', '', "
                                 "12, 2024)");
    }
    ~RawSave()
    {
        sqlite3_finalize(m_header);
        sqlite3_finalize(m_line);
    }

    void run()
    {
        sqlite3 *handle = connection::BaseCurrent().handle();
        const double day = num::toJetDate(kIssued);
        bench::exec(handle, "BEGIN IMMEDIATE");
        sqlite3_bind_double(m_header, 1, day);
        sqlite3_bind_double(m_header, 2, day);
        sqlite3_bind_int(m_header, 3, transfer);
        sqlite3_bind_double(m_header, 4, day + 0.5);
        step(handle, m_header);
        for (int lp = 1; lp <= kLines; ++lp) {
            sqlite3_bind_double(m_line, 1, day);
            sqlite3_bind_int(m_line, 2, lp);
            step(handle, m_line);
        }
        bench::exec(handle, "COMMIT");
    }

private:
    static sqlite3_stmt *prepare(sqlite3 *handle, const char *jetSql)
    {
        const QByteArray sql = db::translateJetSql(QString::fromUtf8(jetSql)).toUtf8();
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(handle));
        return statement;
    }
    static void step(sqlite3 *handle, sqlite3_stmt *statement)
    {
        if (sqlite3_step(statement) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(handle));
        sqlite3_reset(statement);
    }

    sqlite3_stmt *m_header = nullptr;
    sqlite3_stmt *m_line = nullptr;
};

void BM_SaveInvoiceRaw(benchmark::State &state)
{
    connectBenchDatabase();
    static RawSave raw;
    for (auto _ : state) {
        raw.run();
        state.PauseTiming();
        removeSaved(kSmall, QStringLiteral("101/12/2024"));
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_SaveInvoice)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveInvoiceRaw)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The save asks through the ui layer and reads the registry; both run offscreen in a profile of
// their own.
int main(int argc, char **argv)
{
    bench::WindowProfile profile(argc, argv);
    bench::signInAdministrator();
    // A question would mean the documents are not what they should be; it is told, never shown.
    ui::Script script([](const QString &problem) { fprintf(stderr, "asked: %s\n", qPrintable(problem)); });
    shell::ErrorRecorder errors;
    connectBenchDatabase();
    bench::printPlans(connection::BaseCurrent().handle(),
                      {QStringLiteral("SELECT TOP 1 numer AS [ost_numer], datawyst As [ost_data] FROM fadok WHERE "
                                      "indrsp = 2 And Miesiac = 12 And Rok = 2024 ORDER BY Val(Numer) DESC ")});
    // The two sides of each comparison take turns, so a machine busy meanwhile weighs on both.
    std::vector<char *> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave);
    int count = int(args.size());
    const int status = bench::runWithRatios(count, args.data(), [](const bench::RatioReporter &reporter) {
        const bool period = reporter.ratio("BM_SaveInvoice/2", "BM_SaveInvoice/1",
                                           "save with 10,000 documents in the month / with 100", 1.2);
        const bool raw = reporter.ratio("BM_SaveInvoice/1", "BM_SaveInvoiceRaw", "save / raw SQLite transaction",
                                        1.5);
        return period && raw;
    });
    for (const QString &procedure : errors.procedures())
        fprintf(stderr, "reported: %s\n", qPrintable(procedure));
    return errors.reports().empty() ? status : 1;
}

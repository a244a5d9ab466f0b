// Writing with the sales register window open over a large register, against the same with the
// window closed: (a) a 50-line invoice's save, (b) a document's delete, (c) month closing against
// the raw indexed UPDATE, (d) the resident memory after 20 saves with the window open; and reading
// one period: (e) the one-month balance and (f) one year's summaries in the large file against a
// file of 10,000 documents whose year 2020 holds the same documents. The window is refreshed after
// each write, as the program refreshes it, so every write meets a window that still reads lazily.
//
// The large file holds $VENDRO_BENCH_DOCUMENTS documents (default 200,000) with one line each; both
// files are built once into $VENDRO_BENCH_DIR (default /tmp/vendro-bench) and reused. The sides of
// each pair run alternately, in repetitions interleaved at random.
#include "schema/Strukton.h"

#include "analyses/Balance.h"
#include "analyses/YearlySummary.h"
#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "platform/db/Db.h"
#include "platform/sqldialect/JetSql.h"
#include "platform/numbers/JetDate.h"
#include "platform/ui/Script.h"
#include "registers/MonthClosing.h"
#include "sales/DocumentDelete.h"
#include "sales/SaveDocument.h"
#include "sales/SalesLayout.h"
#include "sales/karFADOK.h"
#include "shell/PrgStan.h"
#include "shell/Settings.h"

#include "BenchSupport.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSmall = 10000; // documents of 2020, in both files
constexpr int kLines = 50;
const QDate kIssued(2019, 12, 30); // the saved invoices: a month of no other document
qint32 transfer = 0;
double rssGrowthMb = -1;

int largeCount()
{
    const int wanted = qEnvironmentVariableIntValue("VENDRO_BENCH_DOCUMENTS");
    return wanted > kSmall ? wanted : 200000;
}

// The first kSmall documents fill 2020 from 1 January, 60 a day; the others follow from 2021.
QDate dayOf(int i)
{
    return i <= kSmall ? QDate(2020, 1, 1).addDays((i - 1) / 60) : QDate(2021, 1, 1).addDays((i - kSmall - 1) / 60);
}

void fill(db::Database &database, int documents)
{
    sqlite3 *handle = database.handle();
    bench::exec(handle, "BEGIN");
    bench::exec(handle, "INSERT INTO swgko (Nazwa) VALUES ('Odbiorcy')");
    bench::exec(handle, "INSERT INTO swkon (Indgko, Symbol, Nazwa, Aktywny) VALUES (1, 'ABC', 'Abc', -1)");
    bench::exec(handle, "INSERT INTO swrsp (Indrsp, Nazwa, Dokumenty, Indwal, PodstawaVAT, SposobVAT, NumAuto, "
                        "NumEdycja, NumSzablon) VALUES (1, 'Sprzedaż', 'FVAT;KFVAT;', 'PLN', 'NETTO', 'POZYCJA', -1, "
                        "-1, 'Numer/Miesiąc/Rok[4]')");
    bench::exec(handle, "INSERT OR IGNORE INTO swvat (Indvat, nazwa, wartosc) VALUES ('23', '23%', 23)");
    for (int year = 2019; year <= 2040; ++year)
        for (int month = 1; month <= 12; ++month)
            bench::exec(handle, QStringLiteral("INSERT OR IGNORE INTO dboko (Miesiac, Rok, Nazwa) VALUES (%1, %2, '%1.%2')")
                                    .arg(month)
                                    .arg(year)
                                    .toUtf8()
                                    .constData());
    bench::insertRows(handle,
                      "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Datasprz, Indkon, Nazkon, WartNetto, WartVAT, "
                      "WartBrutto, Zaplacono, Uwagi, Miesiac, Rok, Wskzam) VALUES (1, 'FVAT', ?1, ?2, ?2, 1, "
                      "'Kontrahent', 100, 23, 123, 0, 'Uwagi do dokumentu', ?3, ?4, 0)",
                      1, documents, [](sqlite3_stmt *header, int i) {
                          const QDate day = dayOf(i);
                          const QByteArray number = QByteArray::number(i) + "/" + QByteArray::number(day.month()) +
                                                    "/" + QByteArray::number(day.year());
                          sqlite3_bind_text(header, 1, number.constData(), -1, SQLITE_TRANSIENT);
                          sqlite3_bind_double(header, 2, num::toJetDate(day));
                          sqlite3_bind_int(header, 3, day.month());
                          sqlite3_bind_int(header, 4, day.year());
                      });
    bench::insertRows(handle,
                      "INSERT INTO fapoz (Indrsp, Inddok, Numer, Datawyst, Pozycja, WskKor, Symbol, Nazwa, Ilosc, "
                      "Indjed, Cenanet, Indvat, WartNetto, WartVAT, WartBrutto, Miesiac, Rok) SELECT 1, 'FVAT', Numer, "
                      "Datawyst, 1, 0, 'P1', 'Produkt', 1, 'szt', 100, '23', 100, 23, 123, Miesiac, Rok FROM fadok "
                      "WHERE rowid = ?1",
                      1, documents, [](sqlite3_stmt *line, int i) { sqlite3_bind_int(line, 1, i); });
    bench::exec(handle, "COMMIT");
}

QString largeFile()
{
    static const QString path = bench::preparedDatabase(QStringLiteral("register-writes-%1.mdb").arg(largeCount()),
                                                        [](db::Database &d) { fill(d, largeCount()); });
    return path;
}

db::Database &smallDatabase()
{
    static db::Workspace workspace;
    static db::Database database = workspace.openDatabase(bench::preparedDatabase(
        QStringLiteral("register-writes-%1.mdb").arg(kSmall), [](db::Database &d) { fill(d, kSmall); }));
    return database;
}

// The large file as the program's connection, its sales register current, all periods shown.
db::Database &largeDatabase()
{
    if (!connection::BaseConnected()) {
        if (!connection::BaseConnect(largeFile(), {}, false, false))
            throw std::runtime_error("cannot open the benchmark database");
        shell::ProgramState &state = shell::PrgStan();
        shell::SalesRegister &r = state.SpRejestr;
        r.Indrsp = 1;
        r.nazwa = QStringLiteral("Sprzedaż");
        r.Indwal = QStringLiteral("PLN");
        r.Dokumenty = QStringLiteral("FVAT;KFVAT;");
        r.PodstawaVAT = QStringLiteral("NETTO");
        r.SposobVAT = QStringLiteral("POZYCJA");
        r.NumAuto = true;
        r.NumEdycja = true;
        state.OkresMiesiac = 0;
        state.OkresRok = 0;
        transfer = connection::BaseCurrent()
                       .openRecordset(QStringLiteral("SELECT Indfpl FROM swfpl WHERE nazwa = 'przelew'"),
                                      db::RecordsetType::Snapshot)
                       .value(0)
                       .toInt();
    }
    return connection::BaseCurrent();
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
    d.number = QStringLiteral("1/12/2019");
    d.issueDate = d.deliveryDate = kIssued;
    d.paymentForm = transfer;
    d.daysText = QStringLiteral("14");
    d.termText = QStringLiteral("13.01.2020");
    d.currency = d.currencyText = QStringLiteral("PLN");
    d.totals = {QStringLiteral("1000,00"), QStringLiteral("230,00"), QStringLiteral("1230,00")};
    for (int lp = 1; lp <= kLines; ++lp)
        d.lines.rows.push_back(line(lp));
    return d;
}

void save(benchmark::State &state)
{
    if (!sales::ZapiszDokument(largeDatabase(), invoice()).stored())
        state.SkipWithError("the document was not stored");
}

void removeSaved()
{
    largeDatabase().execute(QStringLiteral("DELETE FROM fapoz WHERE Datawyst = ?"), {kIssued});
    largeDatabase().execute(QStringLiteral("DELETE FROM fadok WHERE Datawyst = ?"), {kIssued});
}

// The register window over every document of the large file, as the program shows it.
std::unique_ptr<sales::karFADOK> openWindow()
{
    auto window = std::make_unique<sales::karFADOK>();
    window->resize(1200, 700);
    window->open(largeDatabase());
    window->show();
    QApplication::processEvents();
    return window;
}

void refresh(sales::karFADOK *window)
{
    if (window) {
        window->KarRefresh(false);
        QApplication::processEvents();
    }
}

void invoiceSave(benchmark::State &state, bool windowOpen)
{
    largeDatabase();
    std::unique_ptr<sales::karFADOK> window = windowOpen ? openWindow() : nullptr;
    for (auto _ : state) {
        save(state);
        state.PauseTiming();
        removeSaved();
        refresh(window.get());
        state.ResumeTiming();
    }
}

void documentDelete(benchmark::State &state, bool windowOpen)
{
    largeDatabase();
    std::unique_ptr<sales::karFADOK> window = windowOpen ? openWindow() : nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        save(state);
        refresh(window.get());
        const QString number = largeDatabase()
                                   .openRecordset(QStringLiteral("SELECT Numer FROM fadok WHERE Datawyst = ?"),
                                                  db::RecordsetType::Snapshot, {kIssued})
                                   .value(0)
                                   .toString();
        const sales::DocumentDeletion deletion = sales::currentDeletion(1, number, kIssued, false);
        state.ResumeTiming();
        if (!sales::UsunDokument(nullptr, largeDatabase(), deletion))
            state.SkipWithError("the document was not deleted");
    }
}

void monthClosing(benchmark::State &state, bool windowOpen)
{
    largeDatabase();
    std::unique_ptr<sales::karFADOK> window = windowOpen ? openWindow() : nullptr;
    const registers::MonthOfYear march{3, 2020};
    for (auto _ : state) {
        registers::setMonthClosed(largeDatabase(), QStringLiteral("S"), march, true);
        state.PauseTiming();
        registers::setMonthClosed(largeDatabase(), QStringLiteral("S"), march, false);
        refresh(window.get());
        state.ResumeTiming();
    }
}

void BM_InvoiceSave_WindowOpen(benchmark::State &state) { invoiceSave(state, true); }
void BM_InvoiceSave_WindowClosed(benchmark::State &state) { invoiceSave(state, false); }
void BM_Delete_WindowOpen(benchmark::State &state) { documentDelete(state, true); }
void BM_Delete_WindowClosed(benchmark::State &state) { documentDelete(state, false); }
void BM_MonthClosing_WindowOpen(benchmark::State &state) { monthClosing(state, true); }

// The same statement straight on SQLite in a transaction, through the (year, month) index.
void BM_MonthClosing_RawUpdate(benchmark::State &state)
{
    sqlite3 *handle = largeDatabase().handle();
    for (auto _ : state) {
        bench::exec(handle, "BEGIN IMMEDIATE");
        bench::exec(handle, "UPDATE fadok SET wskzam = -1 WHERE Rok = 2020 AND Miesiac = 3");
        bench::exec(handle, "COMMIT");
        state.PauseTiming();
        bench::exec(handle, "UPDATE fadok SET wskzam = 0 WHERE Rok = 2020 AND Miesiac = 3");
        state.ResumeTiming();
    }
}

double residentMb()
{
    long pages = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Twenty saves with the window open, each followed by the window's refresh.
void BM_Memory_20SavesWindowOpen(benchmark::State &state)
{
    largeDatabase();
    std::unique_ptr<sales::karFADOK> window = openWindow();
    save(state); // the first save's one-time allocations (caches, the reader) are not growth
    removeSaved();
    refresh(window.get());
    for (auto _ : state) {
        const double before = residentMb();
        for (int n = 0; n < 20; ++n) {
            save(state);
            removeSaved();
            refresh(window.get());
        }
        rssGrowthMb = residentMb() - before;
    }
    state.counters["growth_MB"] = rssGrowthMb;
}

void balance(benchmark::State &state, const db::Database &database)
{
    const analyses::BalanceChoice march{QStringLiteral("B"), QStringLiteral("R"), QStringLiteral("3.2020"),
                                        QStringLiteral("3.2020")};
    db::Database base = database;
    for (auto _ : state) {
        db::Recordset rows = base.openRecordset(analyses::balanceQuery(database, march), db::RecordsetType::Snapshot);
        rows.moveLast();
        benchmark::DoNotOptimize(rows.recordCount());
    }
}

void summaries(benchmark::State &state, const db::Database &database)
{
    analyses::YearlyChoice year;
    year.kind = QStringLiteral("B");
    year.grouping = QStringLiteral("O");
    year.year = 2020;
    year.chartValue = QStringLiteral("B");
    for (auto _ : state)
        benchmark::DoNotOptimize(analyses::ZestawienieMiesiace(database, year));
}

void BM_Balance_OneMonth_Large(benchmark::State &state) { balance(state, largeDatabase()); }
void BM_Balance_OneMonth_Small(benchmark::State &state) { balance(state, smallDatabase()); }
void BM_Summaries_OneYear_Large(benchmark::State &state) { summaries(state, largeDatabase()); }
void BM_Summaries_OneYear_Small(benchmark::State &state) { summaries(state, smallDatabase()); }

} // namespace

#define PAIRED(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
PAIRED(BM_InvoiceSave_WindowOpen);
PAIRED(BM_InvoiceSave_WindowClosed);
PAIRED(BM_Delete_WindowOpen);
PAIRED(BM_Delete_WindowClosed);
PAIRED(BM_MonthClosing_WindowOpen);
PAIRED(BM_MonthClosing_RawUpdate);
PAIRED(BM_Balance_OneMonth_Large);
PAIRED(BM_Balance_OneMonth_Small);
PAIRED(BM_Summaries_OneYear_Large);
PAIRED(BM_Summaries_OneYear_Small);
BENCHMARK(BM_Memory_20SavesWindowOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    bench::WindowProfile profile(argc, argv);
    shell::KolorTlaOdczyt();
    connection::InstallDatabaseLink();
    bench::signInAdministrator();
    ui::Script script([](const QString &problem) { std::fprintf(stderr, "asked: %s\n", qPrintable(problem)); });
    // Both sides of a pair take turns, so a loaded machine weighs on them alike.
    std::vector<char *> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave);
    int count = int(args.size());
    args.push_back(nullptr);
    std::printf("large file: %d documents, small file: %d\n", largeCount(), kSmall);
    return bench::runWithRatios(count, args.data(), [](const bench::RatioReporter &r) {
        bool ok = r.ratio("BM_InvoiceSave_WindowOpen", "BM_InvoiceSave_WindowClosed",
                          "invoice save, register window open / closed", 1.2);
        ok = r.ratio("BM_Delete_WindowOpen", "BM_Delete_WindowClosed", "delete, register window open / closed", 1.2) &&
             ok;
        ok = r.ratio("BM_MonthClosing_WindowOpen", "BM_MonthClosing_RawUpdate",
                     "month closing with the window open / raw indexed UPDATE", 2.0) &&
             ok;
        ok = r.ratio("BM_Balance_OneMonth_Large", "BM_Balance_OneMonth_Small", "one-month balance, large / small file",
                     2.0) &&
             ok;
        ok = r.ratio("BM_Summaries_OneYear_Large", "BM_Summaries_OneYear_Small", "one year's summaries, large / small file",
                     2.0) &&
             ok;
        if (rssGrowthMb >= 0) {
            std::printf("resident memory after 20 saves with the window open: %+.1f MB (at most 50)\n", rssGrowthMb);
            ok = rssGrowthMb <= 50 && ok;
        }
        return ok;
    });
}

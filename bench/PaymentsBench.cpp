// A sales document's cash document written at the end of a cash register of 1,000 documents and of
// one of 100,000, inside a transaction rolled back after each write so the registers stay as built.
// Both registers hold 250 documents a month, so the month written into is the same size in both and
// what differs is only how far the register reaches back. The database is built once into
// $VENDRO_BENCH_DIR (default /tmp/vendro-bench) and reused.
#include "schema/CreateAndUpgrade.h"

#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "connection/Login.h"
#include "payments/CashDocuments.h"
#include "platform/db/Db.h"
#include "framework/SaveTalk.h"
#include "platform/db/Transaction.h"
#include "platform/numbers/DayNumber.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

constexpr int kPerMonth = 250;
constexpr int kSmall = 1; // 1,000 documents
constexpr int kLarge = 2; // 100,000 documents

int documentsOf(int cashRegister)
{
    return cashRegister == kSmall ? 1000 : 100000;
}

// The month of the i-th document, counted back from December 2024 for the register's last one.
QDate monthOf(int i, int documents)
{
    const int monthsBack = (documents - 1) / kPerMonth - i / kPerMonth;
    return QDate(2024, 12, 1).addMonths(-monthsBack);
}

QDate lastDay(int cashRegister)
{
    const QDate month = monthOf(documentsOf(cashRegister) - 1, documentsOf(cashRegister));
    return month.addDays(month.daysInMonth() - 1);
}

void fillRegister(sqlite3 *handle, int cashRegister)
{
    const int documents = documentsOf(cashRegister);
    bench::insertRows(handle,
                      "INSERT INTO kadok (indrka, numer, data, Inddok, Indopk, Ma, SaldoPocz, SaldoKonc, miesiac, "
                      "rok) VALUES (?1, ?2, ?3, 'KP', 1, 1, ?4, ?5, ?6, ?7)",
                      0, documents - 1, [&](sqlite3_stmt *row, int i) {
                          const QDate month = monthOf(i, documents);
                          const int counter = i % kPerMonth + 1;
                          const QDate day = month.addDays(counter * month.daysInMonth() / (kPerMonth + 1));
                          const QByteArray number = bench::monthlyNumber(counter, month);
                          sqlite3_bind_int(row, 1, cashRegister);
                          sqlite3_bind_text(row, 2, number.constData(), -1, SQLITE_TRANSIENT);
                          sqlite3_bind_double(row, 3, num::toDayNumber(day));
                          sqlite3_bind_double(row, 4, i);
                          sqlite3_bind_double(row, 5, i + 1);
                          sqlite3_bind_int(row, 6, month.month());
                          sqlite3_bind_int(row, 7, month.year());
                      });
}

void fill(db::Database &database)
{
    for (const char *name : {"Kasa mała", "Kasa duża"})
        database.execute(QStringLiteral("INSERT INTO swrka (nazwa, Waluta, NumSzablon, NumAuto, NumMiesieczna) "
                                        "VALUES (?, 'PLN', 'Numer/Miesiąc/Rok[4]', True, True)"),
                         {QString::fromUtf8(name)});
    database.execute(QStringLiteral("INSERT INTO dboko (Miesiac, Rok, Nazwa) VALUES (12, 2024, '12.2024')"));
    sqlite3 *handle = database.handle();
    bench::exec(handle, "BEGIN");
    fillRegister(handle, kSmall);
    fillRegister(handle, kLarge);
    bench::exec(handle, "COMMIT");
    // No ANALYZE: the program never runs it, and statistics of links that are all empty would steer
    // the engine away from the link's index.
}

void connectBenchDatabase()
{
    static bool installed = false;
    if (!installed) {
        connection::InstallDatabaseLink();
        installed = true;
    }
    const QString path = bench::preparedDatabase(QStringLiteral("kasa-100k.mdb"), fill);
    if (!connection::BaseConnected() && !connection::BaseConnect(path, {}, false, false))
        throw std::runtime_error("cannot open the benchmark database");
    connection::currentUser().UserId = QStringLiteral("JK");
}

void BM_CashDocumentAtTheEnd(benchmark::State &state)
{
    connectBenchDatabase();
    const int cashRegister = int(state.range(0));
    db::Database &database = connection::BaseCurrent();
    payments::CashLink link;
    link.KasaIndrka = cashRegister;
    link.KasaKPIndopk = 1;
    link.KasaKWIndopk = 2;
    link.KasaWaluta = QStringLiteral("PLN");
    payments::CashSource source;
    source.mode = QStringLiteral("Nowy");
    source.sourceRegister = 1;
    source.kind = QStringLiteral("FVAT");
    source.number = QStringLiteral("1/12/2024");
    source.date = lastDay(cashRegister);
    source.amount = num::Currency::fromUnits(123);
    source.currency = QStringLiteral("PLN");
    for (auto _ : state) {
        // Written and rolled back, so that every write meets the same file; the transaction begins
        // inside a save's run, as a caller's must, and the save joins it.
        const bool written = framework::save::run([&] {
            db::Transaction transaction(database);
            return payments::ZapiszDokumentKasowySp(database, link, source);
        });
        if (!written)
            state.SkipWithError("the cash document was not written");
    }
}

} // namespace

BENCHMARK(BM_CashDocumentAtTheEnd)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// A new purchase document in a register of 100,000 documents: the editor laid out for the register
// with its number proposed and its start values and subject suggestions read, next to the same
// queries run straight on SQLite. Before the measurements the query plans are printed, to show that
// each query reads through an index. The database is built once into $VENDRO_BENCH_DIR (default
// /tmp/vendro-bench) and reused.
#include "schema/CreateAndUpgrade.h"

#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/db/Db.h"
#include "platform/sqldialect/Translation.h"
#include "platform/numbers/DayNumber.h"
#include "purchases/dokZADOK.h"
#include "shell/PrgStan.h"

#include <QLineEdit>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kDocuments = 100000;
constexpr int kRegister = 1;
const QDate kToday(2024, 6, 17);

const char *const kSubjects[] = {"Paliwo",    "Czynsz",  "Energia", "Materiały biurowe", "Telefony", "Usługi księgowe",
                                 "Transport", "Naprawy", nullptr};

// 60 documents a day from 1 January 2020, numbered monthly, with eight subjects and a few without.
void fill(db::Database &database)
{
    database.execute(QStringLiteral(
        "INSERT INTO swrza (Nazwa, Rodzaj, Dokumenty, Indwal, StawkiVAT, Termin, Wyroznik, NumAuto, NumEdycja, "
        "NumMiesieczna, NumSzablon, StartDok, Startfpl, StartDotLinie) VALUES ('Zakupy', 'V', 'FVAT;FVKOR;', 'PLN', "
        "True, True, True, True, True, True, 'Numer/Miesiąc/Rok[4]', 'FVAT', 1, 5)"));
    sqlite3 *handle = database.handle();
    bench::exec(handle, "BEGIN");
    int counter = 0;
    QDate previous = bench::documentDay(0);
    bench::insertRows(handle,
                      "INSERT INTO zadok (Indrza, Inddok, Numer, Data, Miesiac, Rok, Dotyczy, Wskzam) "
                      "VALUES (1, 'FVAT', ?1, ?2, ?3, ?4, ?5, 0)",
                      0, kDocuments - 1, [&](sqlite3_stmt *header, int i) {
                          const QDate day = bench::documentDay(i);
                          counter = day.month() != previous.month() || day.year() != previous.year() ? 1 : counter + 1;
                          previous = day;
                          const QByteArray number = bench::monthlyNumber(counter, day);
                          sqlite3_bind_text(header, 1, number.constData(), -1, SQLITE_TRANSIENT);
                          sqlite3_bind_double(header, 2, num::toDayNumber(day));
                          sqlite3_bind_int(header, 3, day.month());
                          sqlite3_bind_int(header, 4, day.year());
                          if (const char *subject = kSubjects[i % 9])
                              sqlite3_bind_text(header, 5, subject, -1, SQLITE_STATIC);
                          else
                              sqlite3_bind_null(header, 5);
                      });
    bench::exec(handle, "COMMIT");
    bench::exec(handle, "ANALYZE");
}

void connectBenchDatabase()
{
    const QString path = bench::preparedDatabase(QStringLiteral("zakupy-100k.mdb"), fill);
    if (!connection::BaseConnected() && !connection::BaseConnect(path, {}, false, false))
        throw std::runtime_error("cannot open the benchmark database");
}

// The register as the main window reads it.
void chooseRegister()
{
    shell::PurchaseRegister &reg = shell::PrgStan().ZakRejestr;
    reg.Indrza = kRegister;
    reg.nazwa = QStringLiteral("Zakupy");
    reg.rodzaj = QStringLiteral("V");
    reg.Dokumenty = QStringLiteral("FVAT;FVKOR;");
    reg.StawkiVAT = reg.termin = reg.wyroznik = reg.NumAuto = reg.NumEdycja = true;
    reg.Indwal = QStringLiteral("PLN");
}

// What a new document's layout reads, as the engine gets it: the kinds, the departments' addresses,
// the numbering, the last number of the month and whether the next one is free, the VAT rates, the
// start values, the start kind's marks and the subject suggestions.
QStringList layoutQueries()
{
    return {
        QStringLiteral("SELECT inddok, nazwa FROM swdza ORDER BY nazwa"),
        QStringLiteral("SELECT Indkom, Email FROM swkom ORDER BY Indkom"),
        QStringLiteral("SELECT NumSzablon, NumMiesieczna, NumEdycja, NumAuto FROM swrza WHERE indrza = 1"),
        QStringLiteral("SELECT TOP 1 numer, data FROM zadok WHERE indrza = 1 And Miesiac = 6 And Rok = 2024 "
                       "ORDER BY Val(Numer) DESC"),
        QStringLiteral("SELECT Numer FROM zadok WHERE indrza = 1 And Numer = '1/06/2024'"),
        QStringLiteral("SELECT Indvat, Wartosc FROM swvat ORDER BY Wartosc DESC"),
        QStringLiteral("SELECT StartDok, Startfpl, Startwks, Startkom, Startwal, StartDotLinie FROM swrza "
                       "WHERE Indrza = 1"),
        QStringLiteral("SELECT Ksiega, RejVAT FROM swdza WHERE Inddok = 'FVAT'"),
        QStringLiteral("SELECT Dotyczy, Count(*) AS Ile FROM zadok WHERE Indrza = 1 GROUP BY Dotyczy "
                       "ORDER BY Count(*) DESC"),
    };
}

void printPlans()
{
    bench::printPlans(connection::BaseCurrent().handle(), layoutQueries());
}

// The loaded editor laid out for the register anew: caption, kinds, blocks, the number for the
// date, the grid of rates, the start values and the suggestions.
void BM_NewDocument_Editor(benchmark::State &state)
{
    connectBenchDatabase();
    chooseRegister();
    auto editor = std::make_unique<purchases::dokZADOK>();
    editor->txtData->setValue(kToday);
    for (auto _ : state) {
        editor->RejestrChange();
        benchmark::DoNotOptimize(editor->txtNumer->text());
    }
}

void BM_NewDocument_RawSqlite(benchmark::State &state)
{
    connectBenchDatabase();
    sqlite3 *handle = connection::BaseCurrent().handle();
    QList<QByteArray> statements;
    for (const QString &query : layoutQueries())
        statements.append(db::translateSql(query).toUtf8());
    for (auto _ : state)
        for (const QByteArray &sql : statements)
            bench::readFirstRowsRaw(handle, sql, 1000);
}

} // namespace

BENCHMARK(BM_NewDocument_Editor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewDocument_RawSqlite)->Unit(benchmark::kMillisecond);

// The editor needs an application; it runs offscreen, with a registry and folders of its own.
int main(int argc, char **argv)
{
    bench::WindowProfile profile(argc, argv);
    connection::InstallDatabaseLink();
    bench::signInAdministrator();
    connectBenchDatabase();
    printPlans();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

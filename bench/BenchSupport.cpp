/*
 * Groundwork shared by the benchmarks: it makes test databases once and reuses them, and it runs
 * the measurements and turns their times into pass or fail. A database is created from the schema,
 * filled by insert routines inside one transaction or by the caller's own function, and stamped
 * with a marker holding the structure version, which decides whether a later run can use it again.
 * Around a run, a reporter keeps the aggregated times by benchmark name; the caller's check then
 * asks it for ratios and limits, and the answers become the exit code. Errors reported by the
 * program during a recorded run make that exit code nonzero as well.
 */
#include "BenchSupport.h"

#include "schema/CreateAndUpgrade.h"
#include "schema/Schema.h"

#include "connection/DatabaseLinkImpl.h"
#include "connection/Login.h"
#include "platform/sqldialect/Translation.h"
#include "platform/numbers/DayNumber.h"
#include "platform/os/Memory.h"
#include "platform/registry/Registry.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <string_view>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// Sixty documents share a day: numbers 0 to 59 fall on 1 January 2020, 60 on 2 January, and
// 100,000 on 24 July 2024. Dates therefore never go backwards as the number grows.
QDate documentDay(int i)
{
    return QDate(2020, 1, 1).addDays(i / 60);
}

// The month is written without a leading zero, so document 60 is "60/1/2020". The number is built
// from the same day that documentDay gives, so a benchmark can work out the number of a filled
// document from `i` alone.
QByteArray documentNumber(int i)
{
    const QDate issued = documentDay(i);
    return QStringLiteral("%1/%2/%3").arg(i).arg(issued.month()).arg(issued.year()).toUtf8();
}

// Here the month takes two digits: counter 7 in March 2021 gives "7/03/2021", where documentNumber
// would write a bare 3.
QByteArray monthlyNumber(int counter, const QDate &day)
{
    return QStringLiteral("%1/%2/%3").arg(counter).arg(day.month(), 2, 10, QLatin1Char('0')).arg(day.year()).toUtf8();
}

QString benchFolder()
{
    const QString folder = qEnvironmentVariable("VENDRO_BENCH_DIR", QStringLiteral("/tmp/vendro-bench"));
    QDir().mkpath(folder);
    return folder;
}

// Rows the statement returns are dropped. SQLite allocates the message, so its text is copied and
// the original freed before the throw.
void exec(sqlite3 *handle, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(handle, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

// Reads at most `rows` rows, fewer if the statement ends sooner. Text becomes a QString, so the
// raw reading also pays for the conversion from UTF-8; other types are read as doubles, a null as
// 0. DoNotOptimize keeps the compiler from dropping reads whose values nobody uses.
void readFirstRowsRaw(sqlite3 *handle, const QByteArray &sql, int rows)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    for (int r = 0; r < rows && sqlite3_step(stmt) == SQLITE_ROW; ++r)
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                                                           sqlite3_column_bytes(stmt, c)));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
        }
    sqlite3_finalize(stmt);
}

// Returns the path of a filled database, filling it only if the marker or the file is missing or
// the structure version has changed. The marker knows nothing of what `fill` writes: after
// changing a fill, delete the old file or give it another name, or the old rows stay in use.
QString preparedDatabase(const QString &fileName, const std::function<void(db::Database &)> &fill)
{
    const QString path = benchFolder() + QLatin1Char('/') + fileName;
    const QString ready = path + QStringLiteral(".ready");
    if (!madeForThisStructure(ready) || !QFile::exists(path)) {
        // The marker goes first: a fill cut short leaves a file that is made anew next time.
        QFile::remove(ready);
        QFile::remove(path);
        schema::createDatabase(path);
        db::Workspace builder;
        db::Database fresh = builder.openDatabase(path);
        fill(fresh);
        // Closed before the marker is written, and the marker is reached only if `fill` has not
        // thrown, so a marker stands for a finished fill.
        fresh.close();
        markMade(ready);
    }
    return path;
}

namespace {

QByteArray structureVersion()
{
    return QByteArray::number(schema::kVersionMajor) + '.' + QByteArray::number(schema::kVersionMinor);
}

} // namespace

// A missing marker cannot be opened and counts as not made; one from another structure version
// does not match, so the data is made again.
bool madeForThisStructure(const QString &ready)
{
    QFile marker(ready);
    return marker.open(QIODevice::ReadOnly) && marker.readAll().trimmed() == structureVersion();
}

void markMade(const QString &ready)
{
    QFile marker(ready);
    if (marker.open(QIODevice::WriteOnly))
        marker.write(structureVersion());
}

// The database is a static opened by the first call in the process. Later calls return that same
// one and ignore their arguments, so one benchmark program can use only one file this way. The
// workspace is declared first so that it is destroyed after the database opened from it.
db::Database &openedDatabase(const QString &fileName, const std::function<void(db::Database &)> &fill)
{
    static db::Workspace workspace;
    static db::Database database = workspace.openDatabase(preparedDatabase(fileName, fill));
    return database;
}

// Runs one prepared statement for each `i` from `first` to `last`, both included. It opens no
// transaction; without one around the call, SQLite commits each row separately, which is far
// slower. Bindings survive the reset, so a parameter that `bind` leaves out keeps the value of the
// row before.
void insertRows(sqlite3 *handle, const char *sql, int first, int last,
                const std::function<void(sqlite3_stmt *, int)> &bind)
{
    sqlite3_stmt *insert = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &insert, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle));
    for (int i = first; i <= last; ++i) {
        bind(insert, i);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            // Copied first, because finalizing the statement may replace the text that
            // sqlite3_errmsg points to.
            const std::string message = sqlite3_errmsg(handle);
            sqlite3_finalize(insert);
            throw std::runtime_error(message);
        }
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

// Documents 1 to `count`, each with a contractor number equal to its own. The amounts agree with
// one another: 23% of 100.25 is 23.06 after rounding, and the two add up to 123.31. If an insert
// throws, the COMMIT is not reached and the transaction stays open.
void fillSalesDocuments(db::Database &database, int count)
{
    sqlite3 *handle = database.handle();
    exec(handle, "BEGIN");
    insertRows(handle,
               "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Indkon, Nazkon, WartNetto, WartVAT, WartBrutto, "
               "Uwagi, Miesiac, Rok, Wskzam) VALUES (1, 'FVAT', ?1, ?2, ?3, 'Kontrahent', 100.25, 23.06, 123.31, "
               "'Uwagi do dokumentu', ?4, ?5, 0)",
               1, count, [](sqlite3_stmt *insert, int i) {
                   const QDate issued = documentDay(i);
                   const QByteArray number = documentNumber(i);
                   // SQLITE_TRANSIENT makes SQLite take a copy: `number` is gone when this
                   // function returns, before the statement is stepped.
                   sqlite3_bind_text(insert, 1, number.constData(), -1, SQLITE_TRANSIENT);
                   sqlite3_bind_double(insert, 2, num::toDayNumber(issued));
                   sqlite3_bind_int(insert, 3, i);
                   sqlite3_bind_int(insert, 4, issued.month());
                   sqlite3_bind_int(insert, 5, issued.year());
               });
    exec(handle, "COMMIT");
}

// `nameNumber` sets the number inside the name, so the order by name can differ from the order of
// insertion; padding to six digits makes text order follow that number. `groups` must be at least
// 1, since rows are dealt out by `i % groups`, counted from the lowest group key on the assumption
// that the keys run on without gaps.
void fillContractors(db::Database &database, int count, int groups, bool everyTenthInactive,
                     const std::function<int(int)> &nameNumber)
{
    sqlite3 *handle = database.handle();
    exec(handle, "BEGIN");
    for (int g = 1; g <= groups; ++g)
        exec(handle, QStringLiteral("INSERT INTO swgko (Nazwa) VALUES ('Grupa %1')").arg(g).toUtf8().constData());
    insertRows(handle,
               "INSERT INTO swkon (Symbol, Aktywny, Indgko, Poziom, SymIde, NumIde, Nazwa, Kod, Miejscowosc, Ulica, "
               "Nrdomu, TerDni, TerPlat, Telefon, Indoso, Datazap) VALUES (?1, ?2, (SELECT Min(Indgko) FROM swgko) + "
               "?3, 0, 'NIP', ?4, ?5, '00-950', 'Warszawa', 'Długa', '7', 14, '[data]', '22 600 00 00', 'AD', 45000)",
               1, count, [&](sqlite3_stmt *insert, int i) {
                   const QByteArray symbol = QByteArray("K") + QByteArray::number(i);
                   // The long long factor keeps the product from overflowing int beyond about
                   // 271,000 rows. Row 1 gets 5250007919; row 127 wraps round to 5250005714. As
                   // 7919 and 999999 share no factor, the numbers do not repeat within 999,999
                   // rows.
                   const QByteArray number = QByteArray::number(5250000000LL + i * 7919LL % 999999);
                   const QByteArray name =
                       QStringLiteral("Kontrahent %1 Sp. z o.o.").arg(nameNumber(i), 6, 10, QLatin1Char('0')).toUtf8();
                   sqlite3_bind_text(insert, 1, symbol.constData(), -1, SQLITE_TRANSIENT);
                   sqlite3_bind_int(insert, 2, everyTenthInactive && i % 10 == 0 ? 0 : -1);
                   sqlite3_bind_int(insert, 3, i % groups);
                   sqlite3_bind_text(insert, 4, number.constData(), -1, SQLITE_TRANSIENT);
                   sqlite3_bind_text(insert, 5, name.constData(), -1, SQLITE_TRANSIENT);
               });
    exec(handle, "COMMIT");
}

namespace {

// The instructions a callgrind run counted, from the totals line of its output file.
std::optional<double> countedInstructions(const QStringList &childArgs, const QString &function, int count)
{
    // Runs this same program under callgrind with collection off at the start and switched on only
    // inside `function`, so start-up outside it is not counted. The output lives in a temporary
    // folder that goes when this returns.
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("callgrind.out"));
    QProcess valgrind;
    valgrind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    valgrind.start(QStringLiteral("valgrind"),
                   QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=") + out,
                               QStringLiteral("--collect-atstart=no"), QStringLiteral("--toggle-collect=") + function,
                               QCoreApplication::applicationFilePath()} +
                       childArgs + QStringList{QStringLiteral("--count=%1").arg(count)});
    valgrind.readAllStandardOutput();
    // Gives up after an hour. A valgrind that did not start, a crash and a nonzero exit code give
    // no figure either.
    if (!valgrind.waitForFinished(60 * 60 * 1000) || valgrind.exitStatus() != QProcess::NormalExit ||
        valgrind.exitCode() != 0)
        return std::nullopt;
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty result means the end of the file, since a blank line still carries its line break.
    for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine())
        if (line.startsWith("totals:") || line.startsWith("summary:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toDouble();
    return std::nullopt;
}

} // namespace

// Two runs with different call counts cancel the costs that do not depend on the count: 5 M
// instructions for 10 calls and 45 M for 110 give 40 M / 100 = 400,000 a call. `few` and `many`
// must differ. When the first run fails, the slow second one is not started.
std::optional<double> instructionsPerCall(const QStringList &childArgs, const QString &function, int few, int many)
{
    const std::optional<double> fewCalls = countedInstructions(childArgs, function, few);
    const std::optional<double> manyCalls = fewCalls ? countedInstructions(childArgs, function, many) : std::nullopt;
    if (!manyCalls)
        return std::nullopt;
    return (*manyCalls - *fewCalls) / double(many - few);
}

// Moves the write-ahead log into the database and cuts it to zero length, so a measurement does
// not pay for writes left from before it.
void beginWithEmptyLog(sqlite3 *handle)
{
    exec(handle, "PRAGMA wal_checkpoint(TRUNCATE)");
}

// "--count=200" gives 200, the first such argument winning; 0 stands for an absent or unreadable
// count. The 8 is the length of the prefix.
int countArgument(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (qstrncmp(argv[i], "--count=", 8) == 0)
            return QByteArray(argv[i] + 8).toInt();
    return 0;
}

// The groups are added anew on each call, while the unit and the VAT rate are inserted only if
// absent, because a row with the same key may already be there.
void fillProductDictionaries(sqlite3 *handle, int groups)
{
    for (int g = 1; g <= groups; ++g)
        exec(handle, QStringLiteral("INSERT INTO swgpr (Nazwa) VALUES ('Grupa %1')").arg(g).toUtf8().constData());
    exec(handle, "INSERT OR IGNORE INTO swjed (Indjed, Nazwa) VALUES ('szt', 'sztuka')");
    exec(handle, "INSERT OR IGNORE INTO swvat (Indvat, nazwa, wartosc) VALUES ('23', 'podstawowa', 23)");
}

// Opens no transaction of its own, unlike fillContractors, so the caller should have one open.
// `groups` must be at least 1. Every tenth product gets 0 in Aktywny and the others -1.
void fillProducts(sqlite3 *handle, int count, int groups)
{
    fillProductDictionaries(handle, groups);
    insertRows(handle,
               "INSERT INTO swpro (Symbol, Aktywny, Indgpr, Indjed, Indvat, Nazwa, Numkat, Cenazak, Cenanet, "
               "Cenabr, Rysunek, Indoso, Datazap) VALUES (?1, ?2, (SELECT Min(Indgpr) FROM swgpr) + ?3, 'szt', "
               "'23', ?4, ?5, 8, 10, 12.3, '', 'AD', 45000)",
               1, count, [groups](sqlite3_stmt *insert, int i) {
                   const QByteArray symbol = QByteArray("P") + QByteArray::number(i);
                   const QByteArray name = QStringLiteral("Produkt %1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
                   // Catalogue numbers run out of step with the symbols: product 1 has K-7,
                   // product 14285 has K-4 (99995 % 99991).
                   const QByteArray catalogue = QByteArray("K-") + QByteArray::number(i * 7 % 99991);
                   sqlite3_bind_text(insert, 1, symbol.constData(), -1, SQLITE_TRANSIENT);
                   sqlite3_bind_int(insert, 2, i % 10 == 0 ? 0 : -1);
                   sqlite3_bind_int(insert, 3, i % groups);
                   sqlite3_bind_text(insert, 4, name.constData(), -1, SQLITE_TRANSIENT);
                   sqlite3_bind_text(insert, 5, catalogue.constData(), -1, SQLITE_TRANSIENT);
               });
}

// Statements pass through the program's own SQL translation first, so the plans are those of the
// SQL the engine really gets. EXPLAIN QUERY PLAN does not run the statement; its fourth column
// holds the readable description of a step.
void printPlans(sqlite3 *handle, const QStringList &statements)
{
    for (const QString &statement : statements) {
        const QByteArray sql = ("EXPLAIN QUERY PLAN " + db::translateSql(statement)).toUtf8();
        std::printf("%s\n", qPrintable(statement));
        sqlite3_stmt *plan = nullptr;
        sqlite3_prepare_v2(handle, sql.constData(), -1, &plan, nullptr);
        while (sqlite3_step(plan) == SQLITE_ROW)
            std::printf("    %s\n", reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
        sqlite3_finalize(plan);
    }
    std::fflush(stdout);
}

// Qt reads this variable while the application object is being constructed, so a change made later
// has no effect.
WindowProfile::Offscreen::Offscreen()
{
    // A platform chosen by the caller stays (a benchmark run on a desktop session of its own).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Registry, program folder and user data are all pointed into the profile's own folder, so a
// benchmark's settings stay apart from those of an installed program.
WindowProfile::WindowProfile(int &argc, char **argv) : m_app(argc, argv)
{
    reg::setStoreFolder(m_profile.filePath(QStringLiteral("registry")));
    QDir(m_profile.path()).mkpath(QStringLiteral("program"));
    shell::setProgramFolder(m_profile.filePath(QStringLiteral("program")));
    shell::setUserDataFolder(m_profile.filePath(QStringLiteral("user")));
}

// Sets the current user directly, with no login. "AD" is also the user written into the
// contractors and products filled above.
void signInAdministrator()
{
    connection::currentUser().UserId = QStringLiteral("AD");
    connection::currentUser().UserPoziom = QStringLiteral("E+W");
}

// The recorder has to exist before the benchmarks start in order to catch what they report. One
// report is enough for exit code 1, even if each benchmark finished.
int runRecorded(int &argc, char **argv)
{
    shell::ErrorRecorder errors;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const QString &procedure : errors.procedures())
        std::fprintf(stderr, "reported: %s\n", qPrintable(procedure));
    return errors.reports().empty() ? 0 : 1;
}

// Disturbances from the rest of the system mostly add time, so the smallest repetition lies
// closest to the real cost. With no repetitions the result is 0.
double least(const std::vector<double> &repetitions)
{
    return repetitions.empty() ? 0.0 : *std::min_element(repetitions.begin(), repetitions.end());
}

// Only aggregates are kept, so a benchmark run without repetitions leaves no time here and its
// ratio comes out as not taken.
void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    // A benchmark that computes its least repetition is compared by it, else by its median.
    const bool least = std::any_of(runs.begin(), runs.end(), [](const Run &run) {
        return run.run_type == Run::RT_Aggregate && run.aggregate_name == kLeast;
    });
    for (const Run &run : runs) {
        // A single failed run makes the whole program fail later, whatever the ratios say.
        if (run.error_occurred)
            m_failed = true;
        // Paired ratios come from the median even where the least repetition is chosen for the
        // times.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
            keepPaired(run);
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != (least ? kLeast : "median") ||
            run.error_occurred)
            continue;
        const auto keep = [&](const std::string &name) {
            // Both times are in the unit the benchmark registered, so the lines that print "ms"
            // are right only for benchmarks registered in milliseconds. For one with manual
            // timing, the real time is the time it set itself.
            m_times[name] = run.GetAdjustedCPUTime();
            m_manualTimes[name] = run.GetAdjustedRealTime();
        };
        // The bare name is overwritten by each set of arguments, so it holds the last one
        // reported; a benchmark with several sets should be looked up with them, as in
        // "BM_Name/200/1".
        keep(run.run_name.function_name);
        if (!run.run_name.args.empty())
            keep(run.run_name.function_name + "/" + run.run_name.args);
    }
}

// Handles benchmarks that time both sides within one run and publish the result as counters;
// without a "ratio" counter nothing is kept. The two sides are stored as name:measured and
// name:base, turned from seconds into milliseconds (0.25 becomes 250), and can be printed through
// `time` with the Cpu clock.
void RatioReporter::keepPaired(const Run &run)
{
    const auto counter = [&](const char *name) {
        const auto found = run.counters.find(name);
        return found == run.counters.end() ? std::optional<double>() : std::optional<double>(found->second.value);
    };
    const std::optional<double> ratio = counter("ratio");
    if (!ratio)
        return;
    const auto keep = [&](const std::string &name) {
        m_pairedRatios[name] = *ratio;
        if (const std::optional<double> measured = counter("measured"))
            m_times[name + ":measured"] = *measured * 1000;
        if (const std::optional<double> base = counter("base"))
            m_times[name + ":base"] = *base * 1000;
    };
    keep(run.run_name.function_name);
    if (!run.run_name.args.empty())
        keep(run.run_name.function_name + "/" + run.run_name.args);
}

// No value if either side was not measured or the base is zero, which also avoids the division.
std::optional<double> RatioReporter::ratioOf(const std::string &measured, const std::string &base, Clock clock) const
{
    const std::map<std::string, double> &times = clock == Clock::Cpu ? m_times : m_manualTimes;
    const auto x = times.find(measured);
    const auto y = times.find(base);
    if (x == times.end() || y == times.end() || y->second <= 0)
        return std::nullopt;
    return x->second / y->second;
}

// The unrounded value is compared while the line shows two decimals, so 1.304 against 1.3 prints
// "1.30 times" and still says EXCEEDED.
bool RatioReporter::ratio(const std::string &measured, const std::string &base, const std::string &what, double most,
                          Clock clock) const
{
    const std::optional<double> value = ratioOf(measured, base, clock);
    if (!value)
        return notTaken(what);
    std::printf("%s: %.2f times (at most %.1f) %s\n", what.c_str(), *value, most, *value <= most ? "ok" : "EXCEEDED");
    return *value <= most;
}

// Decides what a missing measurement means: accepted when a filter left benchmarks out on purpose,
// a failure otherwise, so a renamed or broken benchmark cannot pass unnoticed.
bool RatioReporter::notTaken(const std::string &what) const
{
    std::printf("%s: %s\n", what.c_str(), m_narrowed ? "not run (narrowed)" : "NOT TAKEN");
    return m_narrowed;
}

// For information only: it cannot fail the run, and a missing measurement prints nothing.
void RatioReporter::figure(const std::string &measured, const std::string &base, const std::string &what,
                           Clock clock) const
{
    if (const std::optional<double> value = ratioOf(measured, base, clock))
        std::printf("%s: %.2f times (a figure)\n", what.c_str(), *value);
}

void RatioReporter::time(const std::string &measured, const std::string &what, Clock clock) const
{
    const std::map<std::string, double> &times = clock == Clock::Cpu ? m_times : m_manualTimes;
    if (const auto found = times.find(measured); found != times.end())
        std::printf("%s: %.1f ms (a figure)\n", what.c_str(), found->second);
}

bool RatioReporter::timeWithin(const std::string &measured, const std::string &what, double mostMs, Clock clock) const
{
    const std::map<std::string, double> &times = clock == Clock::Cpu ? m_times : m_manualTimes;
    const auto found = times.find(measured);
    if (found == times.end())
        return notTaken(what);
    std::printf("%s: %.1f ms (at most %.0f) %s\n", what.c_str(), found->second, mostMs,
                found->second <= mostMs ? "ok" : "EXCEEDED");
    return found->second <= mostMs;
}

// Uses the ratio the benchmark worked out itself, not one divided from two separately stored
// times.
bool RatioReporter::pairedRatio(const std::string &measured, const std::string &what, double most) const
{
    const auto found = m_pairedRatios.find(measured);
    if (found == m_pairedRatios.end())
        return notTaken(what);
    const double value = found->second;
    std::printf("%s: %.2f times (at most %.1f) %s\n", what.c_str(), value, most, value <= most ? "ok" : "EXCEEDED");
    return value <= most;
}

void RatioReporter::pairedFigure(const std::string &measured, const std::string &what) const
{
    if (const auto found = m_pairedRatios.find(measured); found != m_pairedRatios.end())
        std::printf("%s: %.2f times (a figure)\n", what.c_str(), found->second);
}

// CPU time of the whole process, its threads included; time spent sleeping or waiting is not in
// it.
double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Pins the calling thread to the processor it is on now. Threads it starts afterwards inherit
// this; those already running do not. A refusal is only printed, and the run goes on unpinned.
void holdToOneProcessor()
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0)
        std::perror("sched_setaffinity");
}

// Hands the heap's free pages back to the system, so the allocations that follow have to fetch
// them again instead of profiting from earlier work.
void giveBackFreeMemory()
{
    malloc_trim(0);
}

// Unlike the time ratios, a missing count fails here even in a narrowed run.
bool instructionsWithin(const char *what, std::optional<double> measured, std::optional<double> base, double most)
{
    if (!measured || !base || *base <= 0) {
        std::printf("%s, instructions: NOT TAKEN (valgrind could not count them)\n", what);
        return false;
    }
    const double value = *measured / *base;
    std::printf("%s, instructions: %.2f M / %.2f M = %.2f times (at most %.1f) %s\n", what, *measured / 1e6,
                *base / 1e6, value, most, value <= most ? "ok" : "EXCEEDED");
    return value <= most;
}

ProgramSession::ProgramSession(int &argc, char **argv)
    : m_profile(argc, argv),
      m_script([](const QString &problem) { std::fprintf(stderr, "asked: %s\n", qPrintable(problem)); })
{
    shell::KolorTlaOdczyt();
    connection::InstallDatabaseLink();
    signInAdministrator();
}

int runWithRatios(int &argc, char **argv, const std::function<bool(const RatioReporter &)> &check)
{
    os::keepFreedMemoryForReuse(); // as the program's start does
    RatioReporter reporter;
    // Looked for before Initialize, which takes the options it recognises out of argv.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("--benchmark_filter"))
            reporter.setNarrowed(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool held = check(reporter);
    return held && !reporter.failed() ? 0 : 1;
}

// Interleaving mixes the repetitions of different benchmarks, so a slow spell of the machine falls
// on both sides of a ratio instead of on one. Errors the program reported override a good status.
int runAlternately(int argc, char **argv, const std::function<bool(const RatioReporter &)> &check)
{
    shell::ErrorRecorder errors;
    std::vector<char *> args(argv, argv + argc);
    // A writable array, since the argument list holds plain char pointers; it has to outlive the
    // run below.
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave);
    int count = int(args.size());
    // Added after the count is taken: it ends the list as in main's argv and is not an argument
    // itself.
    args.push_back(nullptr);
    const int status = runWithRatios(count, args.data(), check);
    for (const QString &procedure : errors.procedures())
        std::fprintf(stderr, "reported: %s\n", qPrintable(procedure));
    return errors.reports().empty() ? status : 1;
}

} // namespace bench

#pragma once
// What every benchmark program shares: the folder its databases are kept in between runs, raw SQL
// on the engine's connection for bulk rows, and a database built once and reused.
#include "platform/db/Db.h"

#include "platform/ui/Script.h"

#include <QApplication>
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

// The day of the i-th document of a benchmark register: 60 documents a day from 1 January 2020.
QDate documentDay(int i);
// Its number as the sales registers write it: "i/month/year".
QByteArray documentNumber(int i);
// A number of a register numbered monthly: "counter/MM/year", the month in two digits.
QByteArray monthlyNumber(int counter, const QDate &day);

// $VENDRO_BENCH_DIR, else /tmp/vendro-bench; made when missing.
QString benchFolder();
// Runs SQL straight on SQLite; throws std::runtime_error with SQLite's message.
void exec(sqlite3 *handle, const char *sql);
// Runs the statement once for each row from `first` to `last`, `bind` binding that row's parameters
// (texts that do not outlive the call bound SQLITE_TRANSIENT); throws std::runtime_error with
// SQLite's message when a row is refused. Any transaction is the caller's.
void insertRows(sqlite3 *handle, const char *sql, int first, int last,
                const std::function<void(sqlite3_stmt *, int)> &bind);
// `count` sales documents "FVAT" of register 1 with the same amounts, numbered and dated as
// documentNumber() and documentDay() give; Indkon numbers them, so a condition on it takes the
// first N. In one transaction.
void fillSalesDocuments(db::Database &database, int count);
// `count` contractors "K1"... with a NIP each, spread over the groups "Grupa 1"... "Grupa <groups>"
// (made here), named "Kontrahent <nameNumber(i)> Sp. z o.o." with the number in six digits; every
// tenth inactive when asked. In one transaction.
void fillContractors(db::Database &database, int count, int groups, bool everyTenthInactive,
                     const std::function<int(int)> &nameNumber);
// The product groups "Grupa 1"... "Grupa <groups>", the unit "szt" and the VAT rate "23" products
// refer to. Any transaction is the caller's.
void fillProductDictionaries(sqlite3 *handle, int groups);
// `count` products "P1"... named "Produkt <i in six digits>", spread over groups "Grupa 1"... (made
// here), every tenth inactive, in unit "szt" at VAT rate "23". Any transaction is the caller's.
void fillProducts(sqlite3 *handle, int count, int groups);
// Prints each statement, then the plan SQLite chose for it: which indexes the program's reading uses.
void printPlans(sqlite3 *handle, const QStringList &statements);
// Reads the first rows of an SQLite statement straight from SQLite, every column taken as a program
// takes it (texts as Qt strings): the yardstick a window's first screen is measured against.
void readFirstRowsRaw(sqlite3 *handle, const QByteArray &sql, int rows);
// The path of a database of the bench folder, made by strukton and filled the first time only: a
// ".ready" mark beside it says the filling finished and for which structure, so a run cut short, or
// one of an older structure, builds it again.
QString preparedDatabase(const QString &fileName, const std::function<void(db::Database &)> &fill);
// A file made by an earlier run is used again only where the marker `ready` beside it names the
// structure this build makes: a file of an older structure would meet the program's upgrade question.
bool madeForThisStructure(const QString &ready);
void markMade(const QString &ready);
// The program's one benchmark database, prepared and opened on the first call and kept open; later
// calls return it whatever they name.
db::Database &openedDatabase(const QString &fileName, const std::function<void(db::Database &)> &fill);

// A benchmark program that shows windows: offscreen (unless $QT_QPA_PLATFORM names a platform), an application, and the
// registry, the program's folder and the user's data folder in a temporary profile of its own. Made first in main().
class WindowProfile {
public:
    WindowProfile(int &argc, char **argv);
    // The profile's folder: "registry", "program" and "user" inside it.
    QString path() const { return m_profile.path(); }

private:
    struct Offscreen {
        Offscreen();
    } m_offscreen;
    QApplication m_app;
    QTemporaryDir m_profile;
};

// The benchmarks' user: "AD" with every right.
void signInAdministrator();

// A benchmark program that opens the program's windows over its files: the window profile, the
// program's colours and database link, the administrator signed in, and every question the windows
// ask told on the standard error rather than shown. Made first in main().
class ProgramSession {
public:
    ProgramSession(int &argc, char **argv);
    const ui::Script &script() const { return m_script; }

private:
    WindowProfile m_profile;
    ui::Script m_script;
};

// Instructions, as callgrind counts them, that this program spends in `function` (its whole name as
// callgrind shows it, with the parameter types: a pattern with "*" would also match the lambdas
// and namesakes inside it, and each of them would turn the counting off and on) for each call once
// warm: the program runs twice
// under valgrind with `childArgs` and "--count=N" (N = `few`, then `many`), counting inside the
// function only, and the difference is divided by the difference in calls, so the first calls'
// one-time work (statements prepared, caches filled) drops out. The count does not depend on what
// else the machine does. None when valgrind cannot be run.
std::optional<double> instructionsPerCall(const QStringList &childArgs, const QString &function, int few = 4,
                                          int many = 24);
// Prints the ratio of two instruction counts and whether it stays within most; counts not taken
// (no valgrind) are told NOT TAKEN and fail.
bool instructionsWithin(const char *what, std::optional<double> measured, std::optional<double> base, double most);
// The N of "--count=N" among the arguments; 0 without it.
int countArgument(int argc, char **argv);
// A counted child that saves begins with the file's write-ahead log empty, as when it runs alone. The
// program that runs the children still has the file open, so the log one child leaves would carry
// into the next, and the checkpoint a commit reaches would fall among the few saves or the many as
// it happens: a save's count moved by a tenth either way (the same code measured 1.04 alone and 1.20
// under the program). Begun empty, each child's checkpoints fall where they fall when it runs alone.
void beginWithEmptyLog(sqlite3 *handle);

// Runs the benchmarks the command line names with the error reporter recording: what it noted is
// told on the standard error and makes the run fail (1).
int runRecorded(int &argc, char **argv);

// The statistic of a benchmark's least repetition (ComputeStatistics(kLeast, least)): on a busy
// machine a long read's repetitions are only ever made longer, by what else runs.
inline constexpr const char *kLeast = "least";
double least(const std::vector<double> &repetitions);

// Keeps the median CPU time of every benchmark (its least where it computes kLeast), by its name
// ("BM_X") and with its argument ("BM_X/100"), so that a program can compare two of them after the
// run; and its median real time, which is the time a benchmark gives itself when it times what the
// process's own clock cannot see (UseManualTime: the CPU time of a child process).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Cpu, Manual };

    void ReportRuns(const std::vector<Run> &runs) override;
    // Prints what is compared with the ratio of measured to base and whether it stays within most.
    // A figure not taken fails, told NOT TAKEN; in a run narrowed by --benchmark_filter it is told
    // not run and holds.
    bool ratio(const std::string &measured, const std::string &base, const std::string &what, double most,
               Clock clock = Clock::Cpu) const;
    // The same ratio told as a figure, with no limit.
    void figure(const std::string &measured, const std::string &base, const std::string &what,
                Clock clock = Clock::Cpu) const;
    // A benchmark's median time in milliseconds, told as a figure.
    void time(const std::string &measured, const std::string &what, Clock clock = Clock::Cpu) const;
    // The same held to a limit in milliseconds; a figure not taken as ratio() says.
    bool timeWithin(const std::string &measured, const std::string &what, double mostMs,
                    Clock clock = Clock::Cpu) const;
    // The median over a benchmark's repetitions of a ratio it measured itself (its counter `ratio`:
    // both sides timed back to back in each repetition), and whether it stays within most; a figure
    // not taken as ratio() says.
    bool pairedRatio(const std::string &measured, const std::string &what, double most) const;
    // The same median ratio told as a figure, with no limit.
    void pairedFigure(const std::string &measured, const std::string &what) const;
    // Whether a benchmark stopped on an error (its side of a comparison is then missing): the run
    // fails.
    bool failed() const { return m_failed; }
    // The run was narrowed to some benchmarks (--benchmark_filter).
    void setNarrowed(bool narrowed) { m_narrowed = narrowed; }
    // Tells a figure that was not taken; whether that holds (in a narrowed run only).
    bool notTaken(const std::string &what) const;

private:
    // A paired benchmark's median ratio, and its sides' median times in milliseconds as the times
    // "<name>:measured" and "<name>:base", for time() and figure().
    void keepPaired(const Run &run);
    std::optional<double> ratioOf(const std::string &measured, const std::string &base, Clock clock) const;

    std::map<std::string, double> m_times;
    std::map<std::string, double> m_manualTimes;
    std::map<std::string, double> m_pairedRatios; // median of the counter "ratio"
    bool m_failed = false;
    bool m_narrowed = false;
};

// The processor time of the process in seconds, for a benchmark timing two sides itself.
double processSeconds();
// Keeps the calling thread (and the threads it starts from then on) on the processor it runs on. This
// virtual machine's processors run at speeds that differ by up to half from each other and from
// spell to spell; a process moved between them times one side on a fast one and the other on a slow
// one, held to one it times both at one speed.
void holdToOneProcessor();
// Gives the memory the allocator keeps free back to the system, so the next piece of work takes its
// pages afresh as a run after other work does: a smaller run repeated would otherwise reuse the
// pages its last run left and only a larger one pay for taking its own.
void giveBackFreeMemory();
// The processor time of the process that `work` takes, in seconds.
template <typename Work>
double processSecondsOf(Work work)
{
    const double start = processSeconds();
    work();
    return processSeconds() - start;
}

// Times `measured` and `base` back to back in each iteration and keeps their ratio as the counter
// "ratio", compared by its median over the repetitions: a virtual machine's speed moves by a third
// or more between spells lasting seconds to minutes, and two sides timed apart may fall into
// different spells.
class Pair {
public:
    // Where each side's memory comes from: as the last piece of work left the allocator, or given
    // back first (giveBackFreeMemory()) so both sides take their pages afresh, as a piece of work
    // run once after other work does.
    enum class Memory { AsLeft, Afresh };
    explicit Pair(Memory memory = Memory::AsLeft) : m_memory(memory) {}

    template <typename Run>
    void measured(Run run)
    {
        beforeSide();
        m_measured += processSecondsOf(run);
    }
    template <typename Run>
    void base(Run run)
    {
        beforeSide();
        m_base += processSecondsOf(run);
    }
    // Both sides, the one that runs first taking turns from call to call, across repetitions too
    // (the first often finds the caches and the allocator as the other one left them). A side that
    // returns its seconds (a child process's clock, the wall clock) is taken at its word; one that
    // returns nothing is timed here.
    template <typename Measured, typename Base>
    void inTurn(Measured measured, Base base)
    {
        static bool baseFirst = true;
        if (baseFirst) {
            m_base += secondsOf(base);
            m_measured += secondsOf(measured);
        } else {
            m_measured += secondsOf(measured);
            m_base += secondsOf(base);
        }
        baseFirst = !baseFirst;
    }
    // The ratio, and each side's seconds an iteration ("measured", "base").
    void report(benchmark::State &state) const
    {
        const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["ratio"] = m_base > 0 ? m_measured / m_base : 0;
        state.counters["measured"] = m_measured / iterations;
        state.counters["base"] = m_base / iterations;
    }

private:
    template <typename Run>
    double secondsOf(Run run) const
    {
        beforeSide();
        if constexpr (std::is_void_v<std::invoke_result_t<Run>>)
            return processSecondsOf(run);
        else
            return run();
    }
    void beforeSide() const
    {
        if (m_memory == Memory::Afresh)
            giveBackFreeMemory();
    }
    Memory m_memory;
    double m_measured = 0;
    double m_base = 0;
};

// Runs the benchmarks the command line names with a RatioReporter; the check's answer is the exit
// status (1 when a ratio is exceeded or a benchmark stopped on an error). The caller makes the
// application the benchmarks need.
int runWithRatios(int &argc, char **argv, const std::function<bool(const RatioReporter &)> &check);

// runWithRatios() with the repetitions of all benchmarks interleaved at random, so that the two
// sides of a pair take turns and a machine busy meanwhile weighs on both alike; what the error
// reporter noted meanwhile is told on the standard error and makes the run fail (1).
int runAlternately(int argc, char **argv, const std::function<bool(const RatioReporter &)> &check);

} // namespace bench

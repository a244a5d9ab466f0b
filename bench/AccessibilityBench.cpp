// With accessibility on (an update observer installed and accessibility made active in-process,
// which is what a screen reader's bridge does), grids must cost no work per cell:
// (a) sorting the contractors register of 20,000 rows by a header click runs the query again and
//     resets the grid; with accessibility on it stays within 2x of the same with it off;
// (b) the import dialog's simulation fills its grid row by row; it stays linear: a file of 8N rows
//     within 1.3x of eight files of N rows ($VENDRO_BENCH_IMPORT_ROWS for N, default 250).
// The sides of each pair run alternately. The database and the files are built once into
// $VENDRO_BENCH_DIR (default /tmp/vendro-bench).
#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "masterdata/dlgImport.h"
#include "masterdata/karSWKON.h"
#include "platform/controls/FlexGrid.h"
#include "platform/ui/Script.h"
#include "shell/Settings.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include "BenchSupport.h"
#include "DocumentSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

constexpr int kContractors = 20000;

// The names in an order of their own, so that a sort moves every row.
void fill(db::Database &database)
{
    bench::fillContractors(database, kContractors, 1, false, [](int i) { return (i * 7919) % kContractors; });
}

// The file as the program's connection: the import dialog writes and looks up through it.
db::Database &benchDatabase()
{
    return bench::connectProgramFile(bench::preparedDatabase(QStringLiteral("contractors-20k.mdb"), fill));
}

// What a screen reader's bridge does with each event: it asks for the object the event is about.
void observe(QAccessibleEvent *event)
{
    if (QAccessibleInterface *face = event->accessibleInterface())
        benchmark::DoNotOptimize(face->role());
}

// Accessibility on, as under a screen reader, while alive.
class ScreenReader {
public:
    ScreenReader()
    {
        QAccessible::installUpdateHandler(observe);
        QAccessible::setActive(true);
    }
    ~ScreenReader()
    {
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    ScreenReader(const ScreenReader &) = delete;
    ScreenReader &operator=(const ScreenReader &) = delete;
};

void sortRegister(benchmark::State &state, bool accessible)
{
    benchDatabase();
    std::optional<ScreenReader> reader;
    if (accessible)
        reader.emplace();
    QWidget frame;
    frame.resize(1200, 700);
    auto window = std::make_unique<masterdata::karSWKON>();
    window->setParent(&frame, Qt::Widget);
    window->open(benchDatabase());
    frame.show();
    QApplication::processEvents();
    QHeaderView *header = window->grid()->horizontalHeader();
    int column = 1;
    for (auto _ : state) {
        emit header->sectionClicked(column); // the name, then the symbol, each time the other way round
        column = column == 1 ? 2 : 1;
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->grid()->model()->rowCount());
    }
}

void BM_SortContractors_AccessibilityOff(benchmark::State &state)
{
    sortRegister(state, false);
}

void BM_SortContractors_AccessibilityOn(benchmark::State &state)
{
    sortRegister(state, true);
}

int importRows()
{
    const int wanted = qEnvironmentVariableIntValue("VENDRO_BENCH_IMPORT_ROWS");
    return wanted > 0 ? wanted : 250;
}

// A contractors' import file of `rows` lines, every field filled, none of them known to the file's
// contractors (their external numbers are new), made once.
QString importFile(int rows)
{
    const QString path = bench::benchFolder() + QStringLiteral("/import-contractors-%1.txt").arg(rows);
    if (QFile::exists(path))
        return path;
    QFile file(path + QStringLiteral(".part"));
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the import file");
    for (int i = 1; i <= rows; ++i)
        file.write(QStringLiteral("Importowany kontrahent %1 Sp. z o.o.,Importowany %1,I%1,00-950,Warszawa,Dluga,"
                                  "%2,525%3,22 600 00 00,22 600 00 01,Bank,12 1020 0000 0000 0000 0000 %3,14,"
                                  "biuro%1@example.com,www.example.com,Uwagi do kontrahenta,IMP%1\r\n")
                       .arg(i)
                       .arg(i % 200 + 1)
                       .arg(i, 7, 10, QLatin1Char('0'))
                       .toLatin1());
    file.close();
    QFile::rename(file.fileName(), path);
    return path;
}

// The dialog shown on its simulation tab, accessibility on; each iteration simulates `files`
// times a file of `rows` lines.
void importSimulation(benchmark::State &state, int rows, int files)
{
    benchDatabase();
    const QString path = importFile(rows);
    ScreenReader reader;
    masterdata::dlgImport dialog;
    dialog.resize(900, 600);
    dialog.SSTab1->setCurrentIndex(dialog.SSTab1->count() - 1);
    dialog.txtPlik->setText(path);
    dialog.show();
    QApplication::processEvents();
    for (auto _ : state) {
        for (int f = 0; f < files; ++f)
            dialog.SymulacjaImportu();
        if (dialog.gridSym->Rows() != rows + 1)
            state.SkipWithError("the simulation did not read the whole file");
    }
}

void BM_ImportSimulation_8FilesOfN(benchmark::State &state)
{
    importSimulation(state, importRows(), 8);
}

void BM_ImportSimulation_1FileOf8N(benchmark::State &state)
{
    importSimulation(state, 8 * importRows(), 1);
}

} // namespace

#define PAIRED(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)
PAIRED(BM_SortContractors_AccessibilityOff);
PAIRED(BM_SortContractors_AccessibilityOn);
PAIRED(BM_ImportSimulation_8FilesOfN)->Iterations(1);
PAIRED(BM_ImportSimulation_1FileOf8N)->Iterations(1);

int main(int argc, char **argv)
{
    bench::WindowProfile profile(argc, argv);
    shell::KolorTlaOdczyt();
    connection::InstallDatabaseLink();
    bench::signInAdministrator();
    ui::Script script([](const QString &problem) { std::fprintf(stderr, "asked: %s\n", qPrintable(problem)); });
    std::printf("import files: %d and %d rows\n", importRows(), 8 * importRows());
    return bench::runAlternately(argc, argv, [](const bench::RatioReporter &r) {
        const bool sort = r.ratio("BM_SortContractors_AccessibilityOn", "BM_SortContractors_AccessibilityOff",
                                  "sorting 20,000 contractors, accessibility on / off", 2.0);
        const bool import = r.ratio("BM_ImportSimulation_1FileOf8N", "BM_ImportSimulation_8FilesOfN",
                                    "import simulation, one file of 8N rows / eight files of N rows", 1.3);
        return sort && import;
    });
}

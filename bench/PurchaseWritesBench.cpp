// A purchase document's save with the purchase register window open over a large register, against
// the same save with the window closed, and the resident memory after 20 such saves with the window
// open. The window is refreshed after each save, as the program refreshes it, so every save meets a
// window that has just read its first screen; each saved document is deleted again outside the
// timing. The save's own work is compared in instructions, counted by callgrind in the save
// alone (the benchmark runs itself under valgrind for it), within 1.2x. Its processor time is no
// measure of the save: after the window's refresh the save finds the processor's caches and the heap
// as the painting left them, and runs 1.4-2.5 times as long on the same instructions (measured: 1.28
// M instructions a save on both sides); the benchmark's own lines show it.
//
// The file holds $VENDRO_BENCH_DOCUMENTS documents (default 200,000) with one VAT line each; it is
// built once into $VENDRO_BENCH_DIR (default /tmp/vendro-bench) and reused. The two sides run
// alternately, in repetitions interleaved at random.
#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "platform/db/Db.h"
#include "platform/ui/Script.h"
#include "purchases/DocumentSave.h"
#include "purchases/karZADOK.h"
#include "shell/PrgStan.h"
#include "shell/Settings.h"

#include "BenchSupport.h"
#include "DocumentSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr int kSmall = 10000;
const QDate kIssued(2019, 12, 30); // the saved documents: a year of no other document
double rssGrowthMb = std::nan("");

int documentCount()
{
    const int wanted = qEnvironmentVariableIntValue("VENDRO_BENCH_DOCUMENTS");
    return wanted > kSmall ? wanted : 200000;
}

db::Database &database()
{
    static const bool connected = [] {
        bench::connectProgramFile(bench::purchaseRegisterFile(documentCount(), kSmall));
        bench::usePurchaseRegister();
        return true;
    }();
    (void)connected;
    return connection::BaseCurrent();
}

purchases::RateLine rate(const char *code, double net, double vat)
{
    return {QString::fromLatin1(code),
            num::Currency::fromDouble(net),
            num::Currency::fromDouble(vat),
            num::Currency::fromDouble(net + vat),
            {}};
}

// A new invoice from supplier 1 with an amount at each of the four rates, paid by transfer in 14
// days, as the editor hands it to the save.
purchases::PurchaseDocument document()
{
    purchases::PurchaseDocument d;
    d.Numer = QStringLiteral("1/2019");
    d.Data = kIssued;
    d.Dotyczy = QStringLiteral("Towary");
    d.Inddok = QStringLiteral("FVAT");
    d.Numdok = QStringLiteral("FZ 1/12/2019");
    d.Datawyst = kIssued;
    d.WartNetto = num::Currency::fromDouble(400);
    d.WartVAT = num::Currency::fromDouble(36);
    d.WartBrutto = num::Currency::fromDouble(436);
    d.Indfpl = bench::transferForm();
    d.days = QStringLiteral("14");
    d.TerPlat = kIssued.addDays(14);
    d.Indwal = QStringLiteral("PLN");
    d.supplier = {1, QStringLiteral("ABC"), QStringLiteral("Abc"), QStringLiteral("Kraków"), QStringLiteral("")};
    d.rates = {rate("23", 100, 23), rate("8", 100, 8), rate("5", 100, 5), rate("0", 100, 0)};
    return d;
}

QString savedNumber;

std::unique_ptr<purchases::karZADOK> openWindow()
{
    return bench::openRegisterWindow<purchases::karZADOK>(database());
}

bool saved()
{
    purchases::EditorState editor;
    editor.userId = QStringLiteral("AD");
    purchases::FieldChecks checked;
    checked.passed = true;
    checked.year = qint16(kIssued.year());
    checked.month = quint8(kIssued.month());
    const purchases::SaveResult saved =
        purchases::saveDocument(nullptr, database(), shell::PrgStan().ZakRejestr, document(), editor, checked);
    savedNumber = saved.number;
    if (!saved.stored) {
        const ui::Script *asked = ui::Script::active();
        std::fprintf(stderr, "refused: %s\n",
                     qPrintable(asked ? asked->texts().join(QStringLiteral(" | ")) : QString()));
    }
    return saved.stored;
}

void save(benchmark::State &state)
{
    if (!saved())
        state.SkipWithError("the document was not stored");
}

void removeSaved()
{
    database().execute(QStringLiteral("DELETE FROM zapoz WHERE Indrza = 1 AND Numer = ?"), {savedNumber});
    database().execute(QStringLiteral("DELETE FROM zadok WHERE Indrza = 1 AND Numer = ?"), {savedNumber});
}

// The child that callgrind counts: `count` saves, each taken back and followed by the window's
// refresh where it is open.
int countedSaves(bool windowOpen, int count)
{
    bench::beginWithEmptyLog(database().handle());
    std::unique_ptr<purchases::karZADOK> window = windowOpen ? openWindow() : nullptr;
    for (int i = 0; i < count; ++i) {
        if (!saved())
            return 1;
        removeSaved();
        bench::refreshWindow(window.get());
    }
    return 0;
}

std::optional<double> saveInstructions(const char *side)
{
    return bench::instructionsPerCall(
        {QString::fromLatin1(side)},
        QStringLiteral("purchases::saveDocument(QWidget*, db::Database&, shell::PurchaseRegister const&, "
                       "purchases::PurchaseDocument const&, purchases::EditorState const&, "
                       "purchases::FieldChecks const&)"));
}

void purchaseSave(benchmark::State &state, bool windowOpen)
{
    database();
    std::unique_ptr<purchases::karZADOK> window = windowOpen ? openWindow() : nullptr;
    bench::timeWrites(
        state, window.get(), [&] { save(state); }, removeSaved);
}

void BM_PurchaseSave_WindowOpen(benchmark::State &state)
{
    purchaseSave(state, true);
}
void BM_PurchaseSave_WindowClosed(benchmark::State &state)
{
    purchaseSave(state, false);
}

void BM_Memory_20PurchaseSavesWindowOpen(benchmark::State &state)
{
    database();
    std::unique_ptr<purchases::karZADOK> window = openWindow();
    for (auto _ : state)
        rssGrowthMb = bench::residentGrowthMb(20, [&] {
            save(state);
            removeSaved();
            bench::refreshWindow(window.get());
        });
    state.counters["growth_MB"] = rssGrowthMb;
}

} // namespace

#define PAIRED(name)                                                                                                   \
    BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
PAIRED(BM_PurchaseSave_WindowOpen);
PAIRED(BM_PurchaseSave_WindowClosed);
BENCHMARK(BM_Memory_20PurchaseSavesWindowOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    bench::ProgramSession session(argc, argv);
    if (const int count = bench::countArgument(argc, argv))
        return countedSaves(qstrcmp(argv[1], "--window-open") == 0, count);
    std::printf("purchase register: %d documents\n", documentCount());
    // The supplier's number looked up before a new document is stored.
    bench::printPlans(database().handle(), {QStringLiteral("SELECT Numer, Datawyst FROM zadok WHERE Indrza = 1 AND "
                                                           "Numdok = 'FZ 1/12/2019' AND Indkon = 1")});
    return bench::runAlternately(argc, argv, [](const bench::RatioReporter &) {
        const bool save =
            bench::instructionsWithin("purchase save, register window open / closed", saveInstructions("--window-open"),
                                      saveInstructions("--window-closed"), 1.2);
        return bench::growthWithin(rssGrowthMb, "resident memory after 20 purchase saves with the window open", 50) &&
               save;
    });
}

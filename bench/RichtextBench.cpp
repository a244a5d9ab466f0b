// Reading and writing rich text grow in step with the document: RTF of 100 kB and of 1 MB (the
// paragraphs a footer has: Polish letters of the code page, bold, italic and underlined runs,
// \uN, alignments, bullets in the \pn form, indents, line breaks and tabs) read into a document,
// and the document written back. Each iteration times both sizes back to back on one processor;
// at the end the program prints how much longer the 1 MB document took than the 100 kB one (the
// median of the repetitions' ratios of processor time), and fails when that is more than 15 times.
//
// 1 MB is 10.24 times 100 kB. Counted in instructions (callgrind) writing grows exactly as much
// and reading 10.9 times: Qt's text document finds each insertion's place in a tree that deepens
// with the document (its string and block insertions grow 11.7 and 12.2 times). The processor time
// grows 12 to 14 times, the larger document's tree and text no longer staying in the caches. What
// this benchmark guards against, a cost growing with the square of the size, would be a hundred
// times.
#include "platform/locale/NumericLocale.h"
#include "BenchSupport.h"

#include "platform/richtext/Rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <map>
#include <string>

namespace {

constexpr int Small = 100 * 1024;
constexpr int Large = 1024 * 1024;
constexpr double MaxRatio = 15.0;

QByteArray paragraphs(int number)
{
    return QByteArray("\\pard\\qc\\f0\\fs20 Zam\\'f3wienie nr ") + QByteArray::number(number) +
           ": \\b zap\\'b3acono\\b0  got\\'f3wk\\'b9, \\i dzi\\'eakujemy\\i0 , \\ul termin\\ulnone  \\u8364? 14 dni.\\par\r\n"
           "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-200\\li200 "
           "Gwarancja \\'bf\\'f3\\'b3\\'e6 g\\'ea\\'9cl\\'b9 ja\\'9f\\'f1\\par\r\n"
           "\\pard\\qr\\li400\\f2\\fs24 Serwis\\line telefon\\tab 123 456 789\\par\r\n";
}

// A document of at least that many bytes, made once.
const QByteArray &document(int size)
{
    static std::map<int, QByteArray> made;
    QByteArray &rtf = made[size];
    if (rtf.isEmpty()) {
        rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 MS Sans Serif;}"
              "{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fnil\\fcharset238 Arial;}}\r\n\\viewkind4\\uc1";
        for (int i = 0; rtf.size() < size; ++i)
            rtf += paragraphs(i);
        rtf += "}";
    }
    return rtf;
}

void readOnce(benchmark::State &state, int size)
{
    QTextDocument read;
    if (!richtext::readRtf(document(size), read).ok())
        state.SkipWithError("not read");
    benchmark::DoNotOptimize(read.blockCount());
}

// Each iteration times both sizes back to back, the one first taking turns, so that a slow spell
// of the machine weighs on both alike; the figure is the median of the repetitions' ratios.
void BM_ReadRtf(benchmark::State &state)
{
    bench::Pair pair;
    for (auto _ : state)
        pair.inTurn([&] { readOnce(state, Large); }, [&] { readOnce(state, Small); });
    pair.report(state);
}

void BM_WriteRtf(benchmark::State &state)
{
    QTextDocument small;
    QTextDocument large;
    richtext::readRtf(document(Small), small);
    richtext::readRtf(document(Large), large);
    const auto write = [](const QTextDocument &read) {
        const QByteArray rtf = richtext::writeRtf(read);
        benchmark::DoNotOptimize(rtf.constData());
    };
    bench::Pair pair;
    for (auto _ : state)
        pair.inTurn([&] { write(large); }, [&] { write(small); });
    pair.report(state);
}

// Medians of nine repetitions.
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

// Documents need an application for their fonts; it runs offscreen. The allocator keeps the memory
// a run gave back, so that a run of a large document measures the reading and writing, not the
// system handing out fresh pages again after each run.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    QGuiApplication app(argc, argv);
    loc::keepCNumbers();
    bench::holdToOneProcessor();
    return bench::runAlternately(argc, argv, [](const bench::RatioReporter &reporter) {
        bool within = true;
        for (const std::string name : {"BM_ReadRtf", "BM_WriteRtf"})
            within = reporter.pairedRatio(name, name + ": 1 MB against 100 kB", MaxRatio) && within;
        return within;
    });
}

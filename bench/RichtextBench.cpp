// Reading and writing rich text grow in step with the document: RTF of 100 kB and of 1 MB (the
// paragraphs a footer has: Polish letters of the code page, bold, italic and underlined runs,
// \uN, alignments, bullets in the \pn form, indents, line breaks and tabs) read into a document,
// and the document written back. The sizes run alternately; at the end the program prints how
// much longer the 1 MB document took than the 100 kB one (medians of the processor time), and fails
// when that is more than 15 times.
//
// 1 MB is 10.24 times 100 kB. Counted in instructions (callgrind) writing grows exactly as much
// and reading 10.9 times: Qt's text document finds each insertion's place in a tree that deepens
// with the document (its string and block insertions grow 11.7 and 12.2 times). The processor time
// grows 12 to 14 times, the larger document's tree and text no longer staying in the caches. What
// this benchmark guards against, a cost growing with the square of the size, would be a hundred
// times.
#include "BenchSupport.h"

#include "platform/richtext/Rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <vector>
#include <map>
#include <memory>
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

void BM_ReadRtf(benchmark::State &state)
{
    const QByteArray &rtf = document(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument read;
        if (!richtext::readRtf(rtf, read).ok())
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(read.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void BM_WriteRtf(benchmark::State &state)
{
    QTextDocument read;
    richtext::readRtf(document(int(state.range(0))), read);
    qsizetype written = 0;
    for (auto _ : state) {
        const QByteArray rtf = richtext::writeRtf(read);
        written = rtf.size();
        benchmark::DoNotOptimize(rtf.constData());
    }
    state.SetBytesProcessed(state.iterations() * written);
}

// Medians of nine runs each, so that a busy moment of the machine does not decide.
BENCHMARK(BM_ReadRtf)
    ->Arg(Small)
    ->Arg(Large)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteRtf)
    ->Arg(Small)
    ->Arg(Large)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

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
    return bench::runAlternately(argc, argv, [](const bench::RatioReporter &reporter) {
        bool within = true;
        for (const std::string name : {"BM_ReadRtf", "BM_WriteRtf"})
            within = reporter.ratio(name + "/" + std::to_string(Large), name + "/" + std::to_string(Small),
                                    name + ": 1 MB against 100 kB", MaxRatio) &&
                     within;
        return within;
    });
}

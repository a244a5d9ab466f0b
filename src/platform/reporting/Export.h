#pragma once
// Writing a report into a file in one of the export formats, by ExportOptions::FormatType:
//
//   31 PDF (its page range)          35 RTF      14 the same RTF (a ".doc" the word processors open)
//   24 HTML, a table per page        25 the same with fonts and colours
//   32 HTML with every object placed where the page has it
//    5 separated values (CSV)         6 the same separated by tabs
//    7 shown texts, both delimiters   9 shown texts separated by tabs, no delimiter
//    2 DIF                            36 the records as XML
//    8 the pages as plain text in code page 852 (a DOS text)   10 the same in UTF-8
//   22, 28, 30 a workbook (OOXML)
//
// The page formats lay the report out; the record formats (separated values, DIF, XML and the
// workbook) take the record stream: each placed section's objects left to right, without pages.
// Every file is written under a temporary name in its folder and renamed into place, so a failing
// export keeps an older file whole.
#include "platform/reporting/Layout.h"
#include "platform/reporting/Report.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <sys/types.h>
#include <vector>

namespace reporting {

inline constexpr int kFormatDif = 2;
inline constexpr int kFormatCsv = 5;
inline constexpr int kFormatTsv = 6;
inline constexpr int kFormatCharSeparated = 7;
inline constexpr int kFormatDosText = 8;
inline constexpr int kFormatTabText = 9;
inline constexpr int kFormatPagedText = 10;
inline constexpr int kFormatWord = 14;
inline constexpr int kFormatExcel5 = 22;
inline constexpr int kFormatHtml = 24;
inline constexpr int kFormatHtmlExtended = 25;
inline constexpr int kFormatExcel7 = 28;
inline constexpr int kFormatExcel8 = 30;
inline constexpr int kFormatDhtml = 32;
inline constexpr int kFormatRtf = 35;
inline constexpr int kFormatXml = 36;

// The page range asked for holds no page of the report: nothing was written.
class NoPagesInRange : public ReportError {
public:
    NoPagesInRange() : ReportError("the page range holds no page of the report") {}
};

// One object of a record: what it holds and shows, and where it stands.
struct RecordCell {
    const ReportObject *object = nullptr;
    QVariant value; // fields and summaries; invalid for texts
    QString text;   // as the report shows it
};

// The text the cell shows in the report.
QString shownText(const RecordCell &cell);

struct ExportRecord {
    const Section *section = nullptr;
    std::vector<RecordCell> cells; // left to right
};

// The records of one run: the details alone, or every section that shows a text, in print order,
// each handed to `take` as the layout places it (one record object serves them all in turn), or
// all collected.
void forEachRecord(Report &report, bool everySection, const std::function<void(const ExportRecord &)> &take);
std::vector<ExportRecord> collectRecords(Report &report, bool everySection);

// The captions of the report's columns: for each detail cell, the text of the "kol..." object whose
// span overlaps the cell's the most (empty when none does).
QStringList columnHeadings(const Report &report, const ExportRecord &sample);

// Writes the file the report's ExportOptions name, in their format.
void exportReport(Report &report);

// Writes through `write`, which gets a temporary path in the same folder, then renames that file
// to `path` (replacing the name, never following a link standing there). Throws ReportError.
void writeReplacing(const QString &path, const std::function<void(const QString &temporaryPath)> &write);
void writeReplacing(const QString &path, const QByteArray &bytes);
// The permissions a finished file at `path` gets: those of the file it replaces, else what the
// user's umask gives a new file.
mode_t finishedFileMode(const QString &path);

// The writers, each from what it needs (tests and the benchmark call them).
// A separated-values file is written as the records come, so none of them is kept.
QByteArray separatedFile(Report &report, const ExportOptions &options);
QByteArray difFile(const std::vector<ExportRecord> &records);
QByteArray xmlFile(const std::vector<ExportRecord> &records, const QString &title);
QByteArray textPages(const Document &document, int format);
QByteArray rtfPages(const Document &document, int first, int last);
// Page n (from 1) of a split HTML export: the file itself for 1, name_n.ext after it.
QString htmlPagePath(const QString &path, int page);
void writeHtml(const Document &document, const ExportOptions &options);
void writeWorkbook(const Report &report, const std::vector<ExportRecord> &records, const ExportOptions &options,
                   const QString &path);

} // namespace reporting

/*
 * Turns a report into a file in the format its options name. exportReport picks the road: for
 * record formats a Layout hands over placed sections, which become one ExportRecord at a time,
 * while page formats start from the finished Document of Report::makePages. Bytes, HTML and
 * workbooks end in writeReplacing, which fills a temporary file beside the target and renames it
 * over the target. Failures found here travel up as ReportError. The record passed to a callback
 * is reused, so a caller that keeps records must copy them, as collectRecords does.
 */
#include "platform/reporting/Export.h"

#include "platform/reporting/Document.h"
#include "platform/reporting/Output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace reporting {

namespace {

bool isRecordObject(const ReportObject &object)
{
    return object.Kind == ObjectKind::Field || object.Kind == ObjectKind::Text || object.Kind == ObjectKind::Summary;
}

// The pages asked for, from 1; all pages when `all`. A range past the last page is NoPagesInRange.
std::pair<int, int> pagesOf(const Document &document, bool all, int first, int last)
{
    // The pair {0, 0} stands for all pages, and indexesOf reads it that way; a first page of 0 or
    // less gives it too.
    if (all || first <= 0)
        return {0, 0};
    if (first > document.pageCount())
        throw NoPagesInRange();
    // A last page before the first means one page: 3 to 0 becomes {3, 3}. A last page past the end
    // stays as it is here; for RTF, indexesOf cuts it to the page count.
    return {first, std::max(first, last)};
}

void exportPages(Report &report, const ExportOptions &options)
{
    const std::shared_ptr<const Document> pages = report.makePages();
    const QString &path = options.DiskFileName;
    switch (options.FormatType) {
    case kFormatPdf: {
        const auto [first, last] =
            pagesOf(*pages, options.PDFExportAllPages, options.PDFFirstPageNumber, options.PDFLastPageNumber);
        writePdf(*pages, path, first, last);
        return;
    }
    case kFormatRtf:
    case kFormatWord: {
        const auto [first, last] =
            pagesOf(*pages, options.RTFExportAllPages, options.RTFFirstPageNumber, options.RTFLastPageNumber);
        writeReplacing(path, rtfPages(*pages, first, last));
        return;
    }
    case kFormatDosText:
    case kFormatPagedText:
        writeReplacing(path, textPages(*pages, options.FormatType));
        return;
    default:
        writeHtml(*pages, options);
        return;
    }
}

// What the umask leaves of rw-rw-rw-: the permissions any new file of the user gets. Read from the
// process status, since asking umask() means setting it, which another thread may meet meanwhile.
mode_t userFileMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // The mask is printed in octal, hence base 8: 0022 leaves 0666 & ~0022 = 0644.
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return 0666 & ~mask;
            }
        }
    }
    // Reached when the status gives no usable mask; the second call puts the old mask back at
    // once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

mode_t finishedFileMode(const QString &path)
{
    struct stat existing = {};
    // stat follows a link, so the mode is that of the file behind it. A failing stat, or anything
    // but a regular file, falls through to the umask. 07777 cuts off the file type bits.
    if (::stat(QFile::encodeName(path).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    return userFileMode();
}

QString shownText(const RecordCell &cell)
{
    // For a text object an empty text is final; a field or summary without one gets its value
    // formatted here. The cell must have its object set.
    if (!cell.text.isEmpty() || cell.object->Kind == ObjectKind::Text)
        return cell.text;
    return formatValue(cell.value, *cell.object);
}

void forEachRecord(Report &report, bool everySection, const std::function<void(const ExportRecord &)> &take)
{
    ExportRecord record;
    Layout layout(report, report.dataSource());
    layout.setSectionSink(
        [&](const Section &section, const std::vector<PlacedObject> &objects) {
            if (!everySection && section.Kind != SectionKind::Details)
                return;
            // The same record is refilled for the next section, so `take` must copy whatever it
            // wants to keep.
            record.section = &section;
            record.cells.clear();
            for (const PlacedObject &placed : objects)
                if (isRecordObject(*placed.object))
                    record.cells.push_back({placed.object, placed.value, placed.text});
            if (record.cells.empty())
                return;
            // Stable, so objects with the same left edge keep the order the layout gave them.
            std::stable_sort(record.cells.begin(), record.cells.end(),
                             [](const RecordCell &a, const RecordCell &b) { return a.object->Left < b.object->Left; });
            take(record);
        },
        false);
    layout.run();
}

std::vector<ExportRecord> collectRecords(Report &report, bool everySection)
{
    std::vector<ExportRecord> records;
    // The copy takes the cells along, but section and object remain plain pointers: what they
    // point to must outlive the list.
    forEachRecord(report, everySection, [&records](const ExportRecord &record) { records.push_back(record); });
    return records;
}

QStringList columnHeadings(const Report &report, const ExportRecord &sample)
{
    std::vector<const ReportObject *> captions;
    for (const ReportObject *object : report.allObjects())
        if (object->Kind == ObjectKind::Text && object->Name.startsWith(QLatin1String("kol"), Qt::CaseInsensitive))
            captions.push_back(object);
    QStringList headings;
    for (const RecordCell &cell : sample.cells) {
        const ReportObject &field = *cell.object;
        Twips best = 0;
        QString heading;
        for (const ReportObject *caption : captions) {
            // A field from 1000 to 2000 and a caption from 900 to 1500 share min(2000, 1500) -
            // max(1000, 900) = 500 twips. Spans that do not meet give zero or less and cannot beat
            // the initial best of 0; on a tie the earlier caption stays.
            const Twips overlap = std::min(field.Right(), caption->Right()) - std::max(field.Left, caption->Left);
            if (overlap > best) {
                best = overlap;
                heading = caption->Text();
            }
        }
        // An empty heading is added too, so that headings and cells keep matching by index.
        headings << heading;
    }
    return headings;
}

void writeReplacing(const QString &path, const std::function<void(const QString &temporaryPath)> &write)
{
    const QFileInfo target(path);
    // It must lie in the target's folder, because a rename cannot cross from one file system to
    // another.
    QTemporaryFile file(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX.part")));
    if (!file.open())
        throw ReportError("cannot write in " + target.absolutePath().toStdString());
    // Closing keeps the file on disk, and `write` opens it again by its path. If `write` throws,
    // the destructor of `file` removes the temporary file and the target stays as it was.
    file.close();
    write(file.fileName());
    // The temporary file is private while it is half written; the finished one is not.
    ::chmod(QFile::encodeName(file.fileName()).constData(), finishedFileMode(path));
    // std::rename replaces an existing target in one step, where QFile::rename would refuse to.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        throw ReportError("cannot put the export file in place: " + path.toStdString());
    // The temporary name is gone after the rename, so there is nothing left for the destructor to
    // remove.
    file.setAutoRemove(false);
}

void writeReplacing(const QString &path, const QByteArray &bytes)
{
    writeReplacing(path, [&](const QString &temporaryPath) {
        QFile file(temporaryPath);
        // write() may only fill a buffer; the flush brings out an error such as a full disk while
        // it can still stop the rename.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
            !file.flush())
            throw ReportError("cannot write the export file " + path.toStdString());
    });
}

void exportReport(Report &report)
{
    const ExportOptions &options = report.ExportOptions;
    const QString &path = options.DiskFileName;
    switch (options.FormatType) {
    case kFormatCsv:
    case kFormatTsv:
    case kFormatCharSeparated:
    case kFormatTabText:
        // The bytes are complete before writeReplacing creates its temporary file, so a failing
        // layout run leaves the folder untouched.
        writeReplacing(path, separatedFile(report, options));
        return;
    case kFormatDif:
        writeReplacing(path, difFile(collectRecords(report, false)));
        return;
    case kFormatXml:
        writeReplacing(path, xmlFile(collectRecords(report, false), report.ReportComments));
        return;
    case kFormatExcel5:
    case kFormatExcel7:
    case kFormatExcel8:
        // A tabular workbook takes the details alone, the other form every section.
        writeWorkbook(report, collectRecords(report, !options.ExcelUseTabularFormat), options, path);
        return;
    case kFormatPdf:
    case kFormatRtf:
    case kFormatWord:
    case kFormatDosText:
    case kFormatPagedText:
    case kFormatHtml:
    case kFormatHtmlExtended:
    case kFormatDhtml:
        exportPages(report, options);
        return;
    default:
        throw ReportError("unknown export format " + std::to_string(options.FormatType));
    }
}

} // namespace reporting

// The workbook of the spreadsheet formats (an OOXML ".xlsx"): a row per record, or each section
// of the report in print order; numbers and dates as such, every text a string (a text that
// begins with "=" stays a text, never a formula).
#include "platform/locale/NumericLocale.h"
#include "platform/numbers/Currency.h"
#include "platform/reporting/Export.h"

#include <QDateTime>
#include <QFile>

#include <xlsxwriter.h>

#include <memory>

namespace reporting {

namespace {

// Twips of one character of the sheet's standard font (7 pixels).
constexpr double kTwipsPerCharacter = 105;
// The sheet's limit of a cell's text.
constexpr qsizetype kMaxCellText = 32767;

// Closes the workbook when an exception leaves writeWorkbook early. Closing is also what frees it;
// the result is dropped, as an error is already on its way.
struct WorkbookCloser {
    void operator()(lxw_workbook *workbook) const { workbook_close(workbook); }
};

// Writes cells into one worksheet and turns the library's error codes into exceptions. Sheet and
// formats belong to the workbook, so a Sheet frees nothing and must not be used once the workbook
// is closed.
class Sheet {
public:
    Sheet(lxw_workbook *workbook, lxw_worksheet *sheet) : m_sheet(sheet)
    {
        m_date = workbook_add_format(workbook);
        format_set_num_format(m_date, "yyyy-mm-dd");
        m_dateTime = workbook_add_format(workbook);
        format_set_num_format(m_dateTime, "yyyy-mm-dd hh:mm:ss");
        m_money = workbook_add_format(workbook);
        format_set_num_format(m_money, "#,##0.00");
        m_bold = workbook_add_format(workbook);
        format_set_bold(m_bold);
    }

    void text(lxw_row_t row, lxw_col_t column, const QString &text, bool bold = false)
    {
        // An empty text leaves its cell unwritten, so it stays truly blank in the sheet.
        if (text.isEmpty())
            return;
        // Cut to the limit first, because the library refuses a longer string with an error, and
        // check would then end the export.
        check(worksheet_write_string(m_sheet, row, column, text.left(kMaxCellText).toUtf8().constData(),
                                     bold ? m_bold : nullptr));
    }

    // Picks the cell's type from the stored value, so that the sheet can calculate with numbers
    // and dates. What has no such value, or another type, goes in as the text the report shows.
    void value(lxw_row_t row, lxw_col_t column, const RecordCell &cell)
    {
        const QVariant &value = cell.value;
        if (value.isNull() || !value.isValid())
            return text(row, column, shownText(cell));
        // The cell keeps the amount as converted to double; the format only shows it with two
        // decimals.
        if (value.metaType() == QMetaType::fromType<num::Currency>())
            return check(
                worksheet_write_number(m_sheet, row, column, value.value<num::Currency>().toDouble(), m_money));
        switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Float:
        case QMetaType::Double:
            return check(worksheet_write_number(m_sheet, row, column, value.toDouble(), nullptr));
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            // A plain date turns into midnight of that day, so it ends up with the date format, as
            // does a date and time at exactly 00:00.
            const QDateTime moment = value.toDateTime();
            lxw_datetime when{moment.date().year(), moment.date().month(),  moment.date().day(),
                              moment.time().hour(), moment.time().minute(), double(moment.time().second())};
            return check(worksheet_write_datetime(m_sheet, row, column, &when,
                                                  moment.time() == QTime(0, 0) ? m_date : m_dateTime));
        }
        default:
            return text(row, column, shownText(cell));
        }
    }

    void sum(lxw_row_t row, lxw_col_t column, lxw_row_t first, lxw_row_t last)
    {
        // Sixteen characters are enough: the last cell of a sheet, XFD1048576, takes ten and the
        // closing zero.
        char from[16];
        char to[16];
        lxw_rowcol_to_cell(from, first, column);
        lxw_rowcol_to_cell(to, last, column);
        // Rows and columns count from 0 in the library and from 1 and A in the formula: column 2
        // with rows 1 to 3 gives "=SUM(C2:C4)".
        const QByteArray formula = QByteArrayLiteral("=SUM(") + from + ':' + to + ')';
        check(worksheet_write_formula(m_sheet, row, column, formula.constData(), m_money));
    }

    void width(lxw_col_t column, double characters)
    {
        check(worksheet_set_column(m_sheet, column, column, characters, nullptr));
    }

private:
    static void check(lxw_error error)
    {
        // The exception passes out through writeReplacing before the rename, so an older workbook
        // at the target is kept.
        if (error != LXW_NO_ERROR)
            throw ReportError(std::string("the workbook cannot be written: ") + lxw_strerror(error));
    }

    lxw_worksheet *m_sheet;
    lxw_format *m_date;
    lxw_format *m_dateTime;
    lxw_format *m_money;
    lxw_format *m_bold;
};

// The report footer's summary over the column of that detail object, if any.
const ReportObject *totalOf(const Report &report, const ReportObject &detail)
{
    if (detail.Kind != ObjectKind::Field)
        return nullptr;
    // Takes the first sum in a report footer over the same field, whatever the case of its name. A
    // suppressed summary does not count, as the report does not show it either.
    for (const auto &section : report.Sections())
        if (section->Kind == SectionKind::ReportFooter)
            for (const auto &object : section->ReportObjects)
                if (object->Kind == ObjectKind::Summary && !object->Suppress &&
                    object->Function == SummaryFunction::Sum &&
                    object->SummarizedField.compare(detail.DataField, Qt::CaseInsensitive) == 0)
                    return object.get();
    return nullptr;
}

void writeTabular(const Report &report, const std::vector<ExportRecord> &records, const ExportOptions &options,
                  Sheet &sheet)
{
    lxw_row_t row = 0;
    // Below, the first record is read and `row - 1` ends the sum's range, so both need at least
    // one record.
    if (records.empty())
        return;
    // The first record stands for all the others: its cells decide the headings and which columns
    // get a sum.
    const ExportRecord &sample = records.front();
    if (options.ExcelTabHasColumnHeadings) {
        const QStringList headings = columnHeadings(report, sample);
        for (int column = 0; column < headings.size(); ++column)
            sheet.text(row, lxw_col_t(column), headings.at(column), true);
        ++row;
    }
    // Row 1 below headings, otherwise row 0; the sums start here and so leave the headings out.
    const lxw_row_t firstData = row;
    for (const ExportRecord &record : records) {
        for (std::size_t column = 0; column < record.cells.size(); ++column)
            sheet.value(row, lxw_col_t(column), record.cells[column]);
        ++row;
    }
    if (!options.ExcelUseWorksheetFunctions)
        return;
    // With headings and three records, the data fills rows 1 to 3 and the sums go into row 4, over
    // rows 1 to 3. A column gets one only where the report itself totals that field.
    for (std::size_t column = 0; column < sample.cells.size(); ++column)
        if (totalOf(report, *sample.cells[column].object))
            sheet.sum(row, lxw_col_t(column), firstData, row - 1);
}

// One row per section in print order. A cell's column is its place within its own record, so cells
// of different sections under one another need not belong together.
void writeSections(const std::vector<ExportRecord> &records, Sheet &sheet)
{
    lxw_row_t row = 0;
    for (const ExportRecord &record : records) {
        for (std::size_t column = 0; column < record.cells.size(); ++column)
            sheet.value(row, lxw_col_t(column), record.cells[column]);
        ++row;
    }
}

void setWidths(const std::vector<ExportRecord> &records, const ExportOptions &options, Sheet &sheet)
{
    std::vector<double> widths;
    for (const ExportRecord &record : records) {
        // Widths come from the first detail record; headers and footers would bring in the widths
        // of unrelated objects. Without any details, the columns keep the sheet's default width.
        if (record.section->Kind != SectionKind::Details)
            continue;
        for (std::size_t column = 0; column < record.cells.size(); ++column) {
            // Widths are counted in characters. The constant from the options is used when it is
            // above 0; otherwise an object 2100 twips wide gives 2100 / 105 = 20.
            const double characters = options.ExcelUseConstantColumnWidth && options.ExcelConstantColumnWidth > 0
                                          ? options.ExcelConstantColumnWidth
                                          : record.cells[column].object->Width / kTwipsPerCharacter;
            if (widths.size() <= column)
                widths.resize(column + 1, 0);
            widths[column] = std::max(widths[column], characters);
        }
        break; // the details share one layout
    }
    for (std::size_t column = 0; column < widths.size(); ++column)
        sheet.width(lxw_col_t(column), widths[column]);
}

} // namespace

void writeWorkbook(const Report &report, const std::vector<ExportRecord> &records, const ExportOptions &options,
                   const QString &path)
{
    writeReplacing(path, [&](const QString &temporaryPath) {
        // The writer prints the sheet's numbers, widths and margins through the C library.
        const loc::CNumbersHere points;
        const QByteArray file = QFile::encodeName(temporaryPath);
        // Declared after `points`, so it is destroyed first, and a close during an exception still
        // prints its numbers under that guard.
        std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new(file.constData()));
        if (!workbook)
            throw ReportError("the workbook cannot be created");
        lxw_worksheet *worksheet = workbook_add_worksheet(workbook.get(), nullptr);
        if (!worksheet)
            throw ReportError("the workbook cannot be created");
        Sheet sheet(workbook.get(), worksheet);
        setWidths(records, options, sheet);
        if (options.ExcelUseTabularFormat)
            writeTabular(report, records, options, sheet);
        else
            writeSections(records, sheet);
        // The library writes the file while closing, so most write errors, such as a full disk,
        // first show here. release() hands the workbook over, which keeps WorkbookCloser from
        // closing it a second time; throwing on an error keeps writeReplacing from renaming a
        // broken file into place.
        const lxw_error closed = workbook_close(workbook.release());
        if (closed != LXW_NO_ERROR)
            throw ReportError(std::string("the workbook cannot be written: ") + lxw_strerror(closed));
    });
}

} // namespace reporting

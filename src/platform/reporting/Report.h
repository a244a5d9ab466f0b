#pragma once
// The program's reports: a template of sections holding named objects, given records, laid out into
// pages and drawn on the printer, in the preview or into a PDF file.
//
// Building (how templates are made, by the template files and by tests):
//
//     reporting::Report report;
//     reporting::Section &page = report.addSection(reporting::SectionKind::PageHeader, 600);
//     report.addText(page, "tytRaport", "Sprzedaż", {0, 0, 6000, 300}).Font.bold = true;
//     reporting::Section &rows = report.addSection(reporting::SectionKind::Details, 240);
//     report.addField(rows, "txtNazwa", "Nazwa", {0, 0, 4000, 240});
//     report.addGroup("Rok");                          // its header and footer sections follow
//     report.SetDataSource(records);
//
// Geometry is in twips (1440 to the inch) from the section's top left corner; sizes of fonts in
// points. Sections are named "Section1", "Section2"... in the order they are added unless a name is
// given; objects by the name the template gives them, with the role prefixes of the program's
// templates ("txt", "num", "nag"...).
//
// Finding by name is lenient, as the program's filling steps need it: object() of a name the
// template lacks gives a handle whose setters do nothing, so a template without "nagRap6" is
// normal. strictObject() throws for a missing name, for the steps that must know.
//
// Colours are 32-bit Windows colour values (red in the low byte); a value with the high bit set is
// a Windows system colour index and is drawn with the matching colour of the palette.
#include "platform/db/Recordset.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace reporting {

using Twips = double;
using WinColor = qint32;

inline constexpr WinColor kBlack = 0;
inline constexpr WinColor kWhite = 0x00FFFFFF;
// No fill: the box or text shows what lies under it.
inline constexpr WinColor kTransparent = -1;

// Kind numbers 1 to 4 are those the program's style step tells objects apart by.
enum class ObjectKind : int { Field = 1, Text = 2, Line = 3, Box = 4, Picture = 5, Summary = 6, Special = 7 };
enum class LineStyle : int { None = 0, Single = 1, Double = 2, Dash = 3, Dot = 4 };
enum class Alignment { Left, Center, Right };
enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Details, GroupFooter, PageFooter, ReportFooter };
enum class SummaryFunction { Sum, Count, Average, Minimum, Maximum };
// Values known only when the pages are made.
// RecordNumber: the running number of the details record being laid out, from 1.
enum class SpecialValue { PageNumber, TotalPages, PageNofM, PrintDate, RecordNumber };

struct FontSpec {
    QString name = QStringLiteral("Arial");
    double Size = 8; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// How a date field shows its dates: DayType 0 leaves the day out (month and year, "03.2024");
// DateWindowsDefaultType 1 writes the long form ("5 marca 2024"), anything else the short one.
struct DateFormat {
    int DateWindowsDefaultType = 0;
    int DayType = 1;
};

class ReportObject {
public:
    ObjectKind Kind = ObjectKind::Text;
    QString Name;
    bool Suppress = false;
    Twips Top = 0;
    Twips Left = 0;
    Twips Width = 0;
    Twips Height = 0;

    // Text, field, summary and special objects.
    FontSpec Font;
    WinColor TextColor = kBlack;
    WinColor BackColor = kTransparent;
    WinColor BorderColor = kBlack;
    reporting::LineStyle LeftLineStyle = reporting::LineStyle::None;
    reporting::LineStyle RightLineStyle = reporting::LineStyle::None;
    reporting::LineStyle TopLineStyle = reporting::LineStyle::None;
    reporting::LineStyle BottomLineStyle = reporting::LineStyle::None;
    Alignment HorAlignment = Alignment::Left;
    // Wraps its text at its width and makes its section as tall as the text needs.
    bool CanGrow = false;
    // Takes no room when it shows nothing: the band of the section it stands in is taken out, and
    // what lies below moves up, where no other object of the section stands in that band.
    bool CanShrink = false;
    // A caption of the object of that name in the same section: printed only where that object
    // shows something (a caption of a caption only where that one prints), and counted as showing
    // nothing where it does not print, so that the two give up their band when they shrink.
    QString LabelOf;

    // Lines and boxes. A line runs from (Left, Top) to (Right, Bottom).
    reporting::LineStyle LineStyle = reporting::LineStyle::Single;
    WinColor LineColor = kBlack;
    Twips LineThickness = 0; // 0: the thinnest line the device draws
    WinColor FillColor = kTransparent;
    bool HasDropShadow = false;

    // Fields: the column by the engine's name ("Nazwa", or "swkon.Nazwa" when two tables share it).
    QString DataField;
    // Numbers: "#,##0.00" and the like (the number box's masks); empty: money with two decimals,
    // other numbers as they are.
    QString NumberFormat;
    reporting::DateFormat DateFormat;

    // Summaries: the column summed (counted...) over the records of the group whose footer holds
    // the object, or of the whole report elsewhere.
    QString SummarizedField;
    SummaryFunction Function = SummaryFunction::Sum;

    SpecialValue Special = SpecialValue::PageNumber;

    // Pictures.
    QImage Picture;

    Twips Right() const { return Left + Width; }
    Twips Bottom() const { return Top + Height; }
    void setRight(Twips right) { Width = right - Left; }
    void setBottom(Twips bottom) { Height = bottom - Top; }

    // Text objects. With EmbedsFields, each "{column}" of the text shows that column's value of
    // the record, formatted as a field of the object would show it; values are put in as they
    // are, never read for markers again. The blanks and punctuation that join two values stand
    // only between values that show ("{Kod} {Miejscowosc}, {Ulica}" leaves no dangling comma where
    // the street is missing; where values between are missing, the joiner after the last value
    // shown serves); other text between values, and the text before the first and after the last,
    // always stands.
    bool EmbedsFields = false;
    void SetText(const QString &text) { m_text = text; }
    QString Text() const { return m_text; }

    // A picture from its file's bytes, the format found from the bytes; false (and no picture)
    // when they are no picture this program reads.
    bool setPictureData(const QByteArray &bytes);

private:
    QString m_text;
};

class Report;

// What a section is apart from its objects and its hook: kept and copied whole with the report.
struct SectionSettings {
    QString Name;
    SectionKind Kind = SectionKind::Details;
    int Group = 0; // group headers and footers: the group's number from 1, outermost first
    bool Suppress = false;
    Twips Height = 0;
    Twips Width = 0; // the width the section was designed for
    bool NewPageAfter = false;
    // Group headers: printed again at the top of every page its group's details run onto.
    bool RepeatOnEachPage = false;
    // A section that does not fit on the page takes the section placed before it along to the next
    // page (and that one its own, when it is kept so too), so that it never stands there alone: a
    // table's totals go with its last rows, a document's signatures with its last lines or totals.
    // Never all the page holds.
    bool KeepWithPrevious = false;
    // Never the last on a page: when the section placed after it does not fit below it, it goes
    // along to the next page, as a group's header goes with its first row and a table's captions
    // with the rows they head.
    bool KeepWithNext = false;
    // Drawn smaller where it does not fit, rather than moved on: its objects moved up and made
    // shorter in proportion (a picture keeps its proportions in its shorter frame), into the room
    // the page has left when at least half of the section fits there, else into the next page's.
    bool ShrinkToFit = false;
    // Details printed side by side, so many across: each record takes the next column, a column
    // as wide as the printable width divided by their number; a row of them is as tall as its
    // tallest record. Other sections ignore it.
    int Columns = 1;
};

class Section : public SectionSettings {
public:
    std::vector<std::unique_ptr<ReportObject>> ReportObjects;
    // Runs each time the section is about to be laid out, with the report: where a template sets
    // what depends on the run (its logo, say).
    std::function<void(Report &, Section &)> Format;
};

// The export settings the print run hands over (the export dialog's and the PDF sending's
// record). Only what the layer writes is read: the destination file, the format and the pages.
struct ExportOptions {
    QString CharFieldDelimiter;
    QString CharStringDelimiter;
    int DestinationType = 1; // 1: a disk file
    QString DiskFileName;
    int ExcelConstantColumnWidth = 0;
    bool ExcelTabHasColumnHeadings = false;
    bool ExcelUseConstantColumnWidth = false;
    bool ExcelUseTabularFormat = false;
    bool ExcelUseWorksheetFunctions = false;
    int FormatType = 0;
    bool HTMLEnableSeparatedPages = false;
    QString HTMLFileName;
    bool HTMLHasPageNavigator = false;
    int NumberOfLinesPerPage = 0;
    bool PDFExportAllPages = true;
    int PDFFirstPageNumber = 1;
    int PDFLastPageNumber = 1;
    bool RTFExportAllPages = true;
    int RTFFirstPageNumber = 1;
    int RTFLastPageNumber = 1;
    bool XMLAllowMultipleFiles = false;
    QString XMLFileName;
    // The separated files write dates and numbers as the report shows them, not in their plain form.
    bool DatesAsInReport = false;
    bool NumbersAsInReport = false;
};

// The format codes of ExportOptions::FormatType the layer writes (Export.h tells each).
inline constexpr int kFormatPdf = 31;

// What a caller hands the printer: copies, collation and the pages.
struct PrintOptions {
    int copies = 1;
    bool collated = false;
    int firstPage = 0; // 0 or less: every page
    int lastPage = 0;
};

class Document;
class Layout;

// What a section's Format hook sets for the one instance being formatted: it holds for that
// instance only, the object's own properties stay as they were.
struct InstanceFormat {
    std::optional<QImage> picture;
    std::optional<bool> suppress;
    std::optional<QString> text;
};

// A failure of the layer (a file that cannot be written, a format it does not write); a missing
// object is never one.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A handle to an object that may be missing: every setter on a missing object is skipped, every
// getter gives the empty value.
class ObjectHandle {
public:
    explicit ObjectHandle(ReportObject *object) : m_object(object) {}
    bool exists() const { return m_object != nullptr; }
    ReportObject *get() const { return m_object; }

    void SetText(const QString &text) const;
    QString Text() const;
    void setSuppress(bool suppress) const;
    // Runs the change on the object when there is one.
    void apply(const std::function<void(ReportObject &)> &change) const;

private:
    ReportObject *m_object;
};

// The page and what a run sets beside the sections: kept and copied whole with the report.
struct ReportSettings {
    int PaperOrientation = 1;       // 1 portrait, 2 landscape
    QSizeF PaperSize{11906, 16838}; // portrait width and height in twips (A4)
    Twips LeftMargin = 360;
    Twips RightMargin = 360;
    Twips TopMargin = 360;
    Twips BottomMargin = 360;
    QString ReportComments; // the title the report carries (the PDF's title)
    // The picture a template's format step draws in its logo object; empty: none.
    QByteArray Logo;
    // The date the print date objects show; null: the day the pages are laid out.
    QDate PrintDate;
    bool DisplayProgressDialog = true;
    reporting::ExportOptions ExportOptions;
};

class Report : public QObject, public ReportSettings {
    Q_OBJECT
public:
    explicit Report(QObject *parent = nullptr);
    ~Report() override;

    // ---- Building ---------------------------------------------------------------------------------
    // Adds a section; an empty name makes "Section" + its number. Group headers and footers belong
    // to the last group added.
    Section &addSection(SectionKind kind, Twips height, const QString &name = {});
    // A new group, outermost first, changing with the column's value; returns its number.
    int addGroup(const QString &column);
    ReportObject &addText(Section &section, const QString &name, const QString &text, const QRectF &rect);
    ReportObject &addField(Section &section, const QString &name, const QString &column, const QRectF &rect);
    ReportObject &addSummary(Section &section, const QString &name, const QString &column, SummaryFunction function,
                             const QRectF &rect);
    ReportObject &addSpecial(Section &section, const QString &name, SpecialValue value, const QRectF &rect);
    ReportObject &addLine(Section &section, const QString &name, const QPointF &from, const QPointF &to);
    ReportObject &addBox(Section &section, const QString &name, const QRectF &rect);
    ReportObject &addPicture(Section &section, const QString &name, const QRectF &rect);

    // ---- The design -------------------------------------------------------------------------------
    // One report instance serves many runs, and a run sets what its records and settings ask
    // (suppression, texts, pictures, geometry, margins, the logo). keepDesign() remembers the
    // report as it stands as its design; restoreDesign() puts every section, object and page
    // setting back to it, so each run starts from the design and nothing of an earlier run shows.
    // Without a kept design restoreDesign() keeps the report as it stands. The building API must
    // not add sections or objects after the design is kept.
    void keepDesign();
    void restoreDesign();

    // ---- Finding ----------------------------------------------------------------------------------
    ReportObject *findObject(const QString &name) const;
    ObjectHandle object(const QString &name) const { return ObjectHandle(findObject(name)); }
    // Throws std::out_of_range for a name the template lacks.
    ReportObject &strictObject(const QString &name) const;
    Section *section(const QString &name) const;
    const std::vector<std::unique_ptr<Section>> &Sections() const { return m_sections; }
    QStringList groupColumns() const { return m_groups; }
    // Every object, section by section.
    std::vector<ReportObject *> allObjects() const;

    // ---- The page -----------------------------------------------------------------------------------
    // The settings of ReportSettings, and:
    // The printer of the print (its device name); empty: the caller's.
    void SelectPrinter(const QString &driverName, const QString &deviceName, const QString &port);
    QString printerName() const { return m_printerName; }
    // The paper as it lies: width and height swapped for landscape.
    QSizeF pageSize() const;

    // ---- Data -------------------------------------------------------------------------------------
    // The records the details run over; kind 3 (the only one) hands over an open recordset, read
    // once from its first record at each layout.
    void SetDataSource(const db::Recordset &records, int kind = 3);
    void clearDataSource();
    bool hasDataSource() const { return m_records.isOpen(); }
    const db::Recordset &dataSource() const { return m_records; }

    // What a template's handlers keep for one output run (a message already shown...): emptied
    // each time records are handed over, kept while the same records are laid out again.
    QVariantHash RunState;

    // ---- While a section is formatted (inside its Format hook) -----------------------------------
    // The current record's value of a column; Null outside a formatting, for a column the records
    // lack, and outside the details and group headers for a column no object of the report shows.
    QVariant FieldValue(const QString &column) const;
    // The value an object shows in the instance being formatted: a field's value, a summary so far,
    // the record number, a text's text; Null for an object the report lacks.
    QVariant ObjectValue(const QString &name) const;
    // For the instance being formatted only; nothing outside a formatting or for a missing object.
    void SetFormattedPicture(const QString &name, const QImage &picture);
    void SetFormattedSuppress(const QString &name, bool suppress);
    void SetFormattedText(const QString &name, const QString &text);
    bool isFormatting() const { return m_formatting != nullptr; }

    // ---- Output -----------------------------------------------------------------------------------
    // The pages, laid out anew from the records.
    std::shared_ptr<const Document> makePages();
    // The pages as a preview keeps them, whatever their number: laid out once to count them and to
    // note where each begins, then each laid out again from its note when it is drawn. The pages
    // come from a copy of the report as it stands, over the same records, so what a later run sets
    // in this one changes none of them.
    std::shared_ptr<const Document> makePagesDrawnWhenShown();
    // The report's sections, objects, groups, settings, hooks and run state, over the same records
    // (the same handle: a layout of either puts the records' cursor where it reads).
    std::shared_ptr<Report> copy() const;
    // Prints on the printer of that name (the report's own when it selected one), all pages or
    // the job's range; throws ReportError when there is no such printer or it fails.
    void PrintOut(const QString &printerName, const PrintOptions &options);
    // Writes the export file the ExportOptions name in their format (Export.h); throws
    // ReportError for an unknown format or a file that cannot be written.
    void Export();

private:
    friend class Layout;
    ReportObject &add(Section &section, ObjectKind kind, const QString &name, const QRectF &rect);
    InstanceFormat *instanceFormat(const QString &name);
    struct Design;

    std::vector<std::unique_ptr<Section>> m_sections;
    QStringList m_groups;
    db::Recordset m_records;
    QString m_printerName;
    const Layout *m_formatting = nullptr;
    std::unordered_map<const ReportObject *, InstanceFormat> m_instance;
    std::unique_ptr<Design> m_design;
};

// The "{column}" markers of a text, in order: the column names between the braces.
QStringList embeddedFields(const QString &text);

// A Windows colour as drawn; system colour indexes take the palette's colour.
QColor toColor(WinColor color);
WinColor fromColor(const QColor &color);

} // namespace reporting

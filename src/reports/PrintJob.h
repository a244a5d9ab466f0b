#pragma once
// One print, preview or export as a value: the whole input of a print run. The print dialog makes it
// (PrintJobs.h) from its request, its parameter rows, the style and export records of the run, the
// program's registers, the window the template prints from, the printer and the margins saved for
// it, the company's header, logo and postage imprint, the template's identifier and loaded
// instance, the banner, the documents folder and the date. The run reads the job's database for the
// document and the report's data alone, and nothing else of the program's state, as the sales save
// reads only its document.
#include "platform/db/Database.h"
#include "platform/reporting/Report.h"
#include "reports/MarginLayout.h"
#include "reports/ReportHeader.h"
#include "reports/ReportParams.h"
#include "reports/StyleRecord.h"
#include "reports/TemplateCatalogue.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>

namespace reports {

enum class PrintMode { Preview, Print, Export };
// How the run's failure report names the mode: "Podglad", "Drukuj", "Export".
QString modeName(PrintMode mode);

// The copy mark of one printout.
enum class CopyMark { None, Original, Copy, Both };
// The printouts of one document for the choice of "Oryginał, Kopia", a mark each: "ory" the
// original, "kop" a copy, "orykop" one printout with both marks, "ory+kop" the original and a copy,
// "ory+2kop" the original and two copies; "brak" and anything else one printout without a mark.
QList<CopyMark> copyMarks(const QString &copies);

// The registers the printouts name, as the program holds them when the job is made.
struct PrintRegisters {
    qint32 sales = 0; // the current sales register (its footer, its documents' range)
    QString salesName;
    bool salesMonthOnly = false; // it keeps the sale date as a month
    QString salesMark;           // the mark its documents' names carry
    QString purchaseName;
};

// What the window a template prints from shows: its statement and filter words, the texts its
// boxes show, and the chart it draws. `open` false: no such window is open.
struct WindowView {
    bool open = false;
    QString sql;
    QString filter;
    QHash<QString, QString> boxes; // by the box's name
    QImage chart;
};

// The margins a printout keeps: the least on every side (twips: the printer's widest unprintable
// edge, 5 mm at least) and those saved for the printer and the template's paper, or the standard
// ones in their place (millimetres).
struct PageSetup {
    double leastMargin = 5 * kTwipsPerMm;
    int top = kStandardMarginMm;
    int bottom = kStandardMarginMm;
    int left = kStandardMarginMm;
};

struct PrintJob {
    // The database the run reads the report's records and the document from.
    db::Database database;
    PrintMode mode = PrintMode::Print;
    // The mask listed, the caption and the caller's parameters; the document print range rewrites
    // ParRap2 and ParRap3.
    PrintRequest request;
    QString szablon;
    // The template's entry in the catalogue.
    QString title;
    QString paper;
    RepParamList params{RepParamRow{}};
    RepStyleRec style;
    reporting::ExportOptions exportOptions;
    PrintRegisters registers;
    WindowView window;
    // The mark of this printout; the print loop gives each printout of a document its own.
    CopyMark mark = CopyMark::None;
    reporting::PrintOptions output;
    QString printer;
    PageSetup page;
    bool bezlogo = false;
    // The company data and the own bank account of the header lines.
    CompanyHeader company;
    // The company logo's bytes; empty when it has none, it is no picture or the style shows none.
    QByteArray logo;
    // The banner ("rapPakiet") and the template's report identifier ("rapIdent").
    QString banner;
    QString ident;
    // The postage imprint an envelope prints; the folder "<Dokumenty>" stands for in a product
    // picture's path.
    QString imprint;
    QString documentsFolder;
    // The date the printout carries: its print date, a duplicate's date of issue.
    QDate date;
    // The template's loaded instance, shared by every run of it (each starts from its design);
    // null when it could not be loaded.
    std::shared_ptr<reporting::Report> report;

    // Row n of the parameters (from 1); null, no value and the empty text for a row there is not.
    const RepParamRow *param(int position) const;
    QVariant paramValue(int position) const;
    QString paramText(int position) const;
};

} // namespace reports

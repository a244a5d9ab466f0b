#pragma once
// The texts of a sales document printout ("rapDOKNP1", "rapDOKBP1", "rapDOKNS1", "rapDOKBS1",
// "rapDOKWD1", "rapDOKWD2") and of the warehouse issue note beside it ("rapDOKWZ1"). The request
// carries the document: ParRap1 the register key, ParRap2 its number, ParRap3 its kind, ParRap4 and
// ParRap5 the register's VAT basis and method, ParRap6 whether the register keeps the sale date as a
// month, ParRap7 the document's own bank account.
#include "reports/TemplateCatalogue.h"

#include <QString>

namespace db {
class Database;
}
namespace reporting {
class Report;
class Section;
}

namespace reports {

// What the print dialog's rows choose for the printout.
struct DocumentChoices {
    QString copies;    // "brak", "ory", "kop", "orykop", "ory+kop", "ory+2kop"
    QString duplicate; // "Tak" prints the duplicate mark
    qint32 footerRegister = 0; // the register whose footer the printout carries
};

bool isDocumentPrintout(const QString &szablon);

// Fills the printout; powtorz is the copy-mark sequence of one document (false for its first
// printout, true while another printout is to follow).
void fillDocumentPrintout(db::Database &database, reporting::Report &report, const QString &szablon,
                          const PrintRequest &request, const DocumentChoices &choices, bool &powtorz);

// The issue note's reference to its sales document.
void fillIssueNote(reporting::Report &report, const PrintRequest &request);

// The copy marks of one printout by the copies choice; the only part of the printout that changes
// from one printout of a document to the next.
void showCopyMarks(reporting::Report &report, const QString &copies, bool &powtorz);

// The heading of a block of a correction's lines, while the block's group header is formatted:
// the lines after the correction ("Jest") and the lines before it ("Było", stored with the
// quantities and values reversed, so the values print with a minus and the totals are their
// difference). Any other document's lines have no heading.
QString correctionBlockHeading(const QString &kind, bool before, bool english);
void formatCorrectionBlock(reporting::Report &report, reporting::Section &section);
// Registers formatCorrectionBlock for Section7 of the six document printouts.
void registerDocumentHandlers();

// The intra-community payment text: the Polish payment words followed by their English glosses.
QString paymentGlosses(QString text);

} // namespace reports

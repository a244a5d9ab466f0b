#pragma once
// The texts of a sales document printout ("rapDOKNP1", "rapDOKBP1", "rapDOKNS1", "rapDOKBS1",
// "rapDOKWD1", "rapDOKWD2") and of the warehouse issue note beside it ("rapDOKWZ1"). The job's
// request names the document: ParRap1 the register key, ParRap2 its number, ParRap3 its kind,
// ParRap4 and ParRap5 the register's VAT basis and method, ParRap6 whether the register keeps the
// sale date as a month, ParRap7 the document's own bank account; its rows 3 and 4 choose the copy
// marks and the duplicate mark.
#include "reports/DocumentTexts.h"
#include "reports/PrintJob.h"

#include <QString>

namespace reporting {
class Report;
class Section;
}

namespace reports {

bool isDocumentPrintout(const QString &szablon);

// The printouts of one document the job makes, a copy mark each: those of the choice of row 3 for
// the document printouts, one without a mark for any other template.
QList<CopyMark> printoutMarks(const PrintJob &job);

// Which document the job prints.
DocumentKey documentKey(const PrintJob &job);

// Fills the printout of the job from its document, read once, in one pass.
void fillDocumentPrintout(reporting::Report &report, const PrintJob &job, const PrintedDocument &document);

// The issue note's reference to its sales document.
void fillIssueNote(reporting::Report &report, const PrintJob &job);

// The copy marks of one printout.
void showCopyMarks(reporting::Report &report, CopyMark mark);

// The heading of a block of a correction's lines, while the block's group header is formatted:
// the lines after the correction ("Jest") and the lines before it ("Było", stored with the
// quantities and values reversed, so the values print with a minus and the totals are their
// difference). Any other document's lines have no heading.
QString correctionBlockHeading(const QString &kind, bool before, bool english);
void formatCorrectionBlock(reporting::Report &report, reporting::Section &section);

// The intra-community payment text: the Polish payment words followed by their English glosses.
QString paymentGlosses(QString text);

} // namespace reports

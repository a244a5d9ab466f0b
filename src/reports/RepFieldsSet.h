#pragma once
// The print step that gives a loaded template the texts its records do not carry: the sales
// document printouts (DocumentPrintout.h), the titles and sums of the register lists and reports
// (ReportTitles.h) and the envelope. The template's name chooses the work; an object or section
// the template lacks skips its step without a message, and so does a step that fails.
#include "reports/TemplateCatalogue.h"

#include <QString>

namespace reporting {
class Report;
}

namespace reports {

// szablon is the name the catalogue lists (also where it loads another template in its place);
// opcja "Podglad", "Drukuj" or "Export". powtorz comes back true when the same document is to be
// printed once more with its next copy mark.
void RepFieldsSet(const PrintRequest &request, reporting::Report &report, const QString &szablon, const QString &opcja,
                  bool &powtorz);
// The same outside a print run; the envelope, laid out differently for the preview, is left out.
void RepFieldsSet(const PrintRequest &request, reporting::Report &report, const QString &szablon, bool &powtorz);

} // namespace reports

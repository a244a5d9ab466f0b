#pragma once
// Putting laid-out pages on paper or into a PDF file.
#include "platform/reporting/Document.h"

#include <QString>

namespace reporting {

// Prints the pages (every page, or the job's first to last page counted from 1) on the print
// queue of that name, with the job's copies and collation handed to the print system. Throws
// NoPagesInRange, printing nothing, for a range past the last page (as an export does), and
// ReportError when the queue is unknown or the job fails.
void printDocument(const Document &document, const QString &printerName, const PrintOptions &options);

// Writes the pages (all when first is 0 or less, else first to last counted from 1) as a PDF file
// with its fonts embedded. The file is written under a new name beside it and renamed into place,
// so a failure keeps the old file whole and a link standing at the path is replaced, not followed.
// Throws ReportError when it cannot be written.
void writePdf(const Document &document, const QString &path, int first = 0, int last = 0);

} // namespace reporting

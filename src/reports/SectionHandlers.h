#pragma once
// The handlers the program's templates run while their sections are formatted, registered by
// template and section name: what the template files cannot say as data (a logo, an envelope's
// imprint, a chart, pictures, a correction's headings).
#include "platform/reporting/Report.h"

#include <QString>

#include <functional>

namespace reports {

using SectionHandler = std::function<void(reporting::Report &, reporting::Section &)>;
// The handler run for that section of that template; "*" as the template serves every template
// that has no handler of its own for the section.
void registerSectionHandler(const QString &templateName, const QString &sectionName, SectionHandler handler);
// The handler registered, or none.
SectionHandler registeredHandler(const QString &templateName, const QString &sectionName);

} // namespace reports

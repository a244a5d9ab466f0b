#pragma once
// The program's report templates: one data file per designer name (":/templates/rapFADOK1.json"),
// built through the reporting layer's building API, and the field sets A to V the templates bind
// their fields against (":/templates/fieldsets.json"). The handlers that run while sections are
// formatted are C++ functions registered by template and section name (SectionHandlers.h).
#include "platform/reporting/Report.h"
#include "reports/SectionHandlers.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace reports {

struct TemplateField {
    QString name;
    QString type;  // "long", "text", "currency", "date/time"...
    int width = 0; // texts: the most characters
};
using FieldSet = QList<TemplateField>;

// The field sets by letter; an empty set for a letter there is none of.
FieldSet templateFieldSet(const QString &letter);
QStringList templateFieldSetNames();

// A template file that cannot be built: the message names the file and the object.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The template's field set letter and title as loaded, read back from the report.
inline constexpr char kFieldSetProperty[] = "vendroFieldSet";
inline constexpr char kSubjectProperty[] = "vendroSubject";

// Builds a report from a template file's text; fileName only names it in errors. Throws
// TemplateError for text that is no template, a binding outside the template's field set, a
// repeated object name, an unknown kind or role, an object in a section the template lacks.
std::shared_ptr<reporting::Report> buildTemplate(const QByteArray &text, const QString &fileName);
// The built-in template of that designer name; null when there is none. Throws TemplateError when
// its file is broken.
std::shared_ptr<reporting::Report> loadTemplate(const QString &designer);
// The designer names that have a built-in template.
QStringList builtInTemplates();
// Installs loadTemplate as the catalogue's report loader (a broken file loads nothing).
void installTemplateLoader();

// ---- Format handlers --------------------------------------------------------------------------
// The handler a loaded template runs for that section (SectionHandlers.h), the program's own
// registered first.
SectionHandler sectionHandler(const QString &templateName, const QString &sectionName);

// The page header's logo: draws the report's Logo in "picLogo"; no logo, a logo that cannot be
// drawn or no such object leaves it empty, without a message.
void drawLogo(reporting::Report &report, reporting::Section &section);

} // namespace reports

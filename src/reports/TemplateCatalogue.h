#pragma once
// The fixed catalogue of report templates: for each of the 30 template masks the templates the
// print dialog offers (designer name, paper code, title), the parameter rows of its grid in binding
// order, and whose e-mail address the export proposes; and the designer that prints a template.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>

namespace controls {
class OrvList;
class OrvParam;
} // namespace controls

namespace reports {

// What a caller asks the print dialog for, held by the dialog: the masks of the document and of
// the report templates offered (empty: none), the mask whose templates are listed, the caption (the
// dialog's and the key of its remembered settings) and the report parameters ParRap1..ParRap8
// (index 0 unused; a parameter not given is invalid).
struct PrintRequest {
    QString MasSzabDok;
    QString MasSzabRap;
    QString MasSzab;
    QString Caption;
    std::array<QVariant, 9> ParRap{};
};

// The rows, the grid, the templates and the mail context of the request's mask. A mask the
// catalogue does not know loads nothing.
void RepTemplatesLoad(const PrintRequest &request, controls::OrvList &list, controls::OrvParam &grid);

// The 30 masks and, in catalogue order, the 47 designers.
QStringList catalogueMasks();
QStringList designerNames();
// The designer that prints a template: every designer its own, "rapRPZAK1/2/3/5" the purchase
// documents' "rapZADOK1/2/3/5", "rapWIKON2" "rapWIKON1"; empty for any other name (exact
// comparison).
QString RepDesignerName(const QString &templateName);

// The reporting layer's report object made from the template of a designer name; null when it
// cannot be made.
using ReportObject = QObject;
using ReportLoader = std::function<std::shared_ptr<ReportObject>(const QString &designer)>;
// The reporting layer installs the loader; without one no report loads.
void setReportLoader(ReportLoader loader);
// The shared instance of the template's designer, loaded on its first use; null for a name that
// has no designer or a designer that cannot be loaded (reported to ErrorReport with an empty name).
std::shared_ptr<ReportObject> RepObjectGet(const QString &templateName);
// Forgets the shared instances (a new loader, a test).
void RepObjectsRelease();

} // namespace reports

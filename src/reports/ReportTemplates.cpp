/*
 * Turns a JSON template from the program's resources into a report: loadTemplate finds the file,
 * buildTemplate parses it, and a TemplateReader used for that one build creates the sections and
 * objects. Field names in the template are checked against a named field set, read once from
 * fieldsets.json and shared by later builds. The handlers run at print time are registered on
 * first need and hung on the sections by template and section name. A name with no template gives
 * a null report, while a template with a mistake in it throws TemplateError and yields no report
 * at all.
 */
#include "reports/ReportTemplates.h"

#include "reports/TemplateCatalogue.h"
#include "reports/TemplateHandlers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace reports {

namespace {

using namespace reporting;
using reporting::ReportObject;

// The ":/" prefix is Qt's resource system, so templates are built into the program and can't be
// written at run time. The closing slash matters, as file names are appended directly.
const QString kTemplateFolder = QStringLiteral(":/templates/");

// A file that can't be opened reads as empty, the same as an empty file; callers notice only
// through what the parsing then gives.
QByteArray readResource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs its reading once, on the first call, and keeps the result until the program ends. If
// fieldsets.json can't be read or parsed, the hash stays empty and every template then fails in
// readHead with "unknown field set".
const QHash<QString, FieldSet> &fieldSets()
{
    static const QHash<QString, FieldSet> sets = [] {
        QHash<QString, FieldSet> read;
        const QJsonObject all =
            QJsonDocument::fromJson(readResource(kTemplateFolder + QStringLiteral("fieldsets.json"))).object();
        const QJsonObject byLetter = all.value(QStringLiteral("sets")).toObject();
        for (auto set = byLetter.begin(); set != byLetter.end(); ++set)
            for (const QJsonValue &field : set.value().toArray()) {
                const QJsonArray parts = field.toArray();
                // Each field is an array of two texts and a whole number, taken by position; a
                // part left out reads as empty text or 0. Fields keep their order in the file.
                read[set.key()].append({parts.at(0).toString(), parts.at(1).toString(), parts.at(2).toInt()});
            }
        return read;
    }();
    return sets;
}

// ---- Reading a template file --------------------------------------------------------------------

class TemplateReader {
public:
    TemplateReader(const QString &fileName, const QJsonObject &root) : m_file(fileName), m_root(root) {}

    // Meant to be called once per reader, since m_fields is filled and not cleared. The order is
    // fixed: the head gives the field set and the paper, which the sections need, and the objects
    // look up their sections by name.
    std::shared_ptr<Report> build()
    {
        m_report = std::make_shared<Report>();
        readHead();
        for (const QJsonValue &section : m_root.value(QStringLiteral("sections")).toArray())
            readSection(section.toObject());
        for (const QJsonValue &object : m_root.value(QStringLiteral("objects")).toArray())
            readObject(object.toObject());
        // Waits until all objects are read, because a caption may stand in the file before the
        // object it names.
        checkCaptions();
        attachHandlers();
        m_report->keepDesign();
        return m_report;
    }

private:
    // Being noreturn lets boundField's checks and the end of addByKind stand without a dummy
    // return. The message reads like "rapX.json, Text1: repeated object name", or without the name
    // when the fault concerns the whole file.
    [[noreturn]] void fail(const QString &what, const QString &name = {}) const
    {
        const QString where = name.isEmpty() ? m_file : QStringLiteral("%1, %2").arg(m_file, name);
        throw TemplateError(QStringLiteral("%1: %2").arg(where, what).toStdString());
    }

    void readHead()
    {
        m_name = m_root.value(QStringLiteral("name")).toString();
        m_report->ReportComments = m_root.value(QStringLiteral("title")).toString();
        m_report->setObjectName(m_name);
        m_report->setProperty(kSubjectProperty, m_root.value(QStringLiteral("subject")).toString());
        // A template without "paper" is A4 upright. "A4" gives orientation 1 and "A4<->" gives 2,
        // set here because readSection later takes the page width from it.
        const QString paper = m_root.value(QStringLiteral("paper")).toString(QStringLiteral("A4"));
        if (paper != QLatin1String("A4") && paper != QLatin1String("A4<->"))
            fail(QStringLiteral("unknown paper \"%1\"").arg(paper));
        m_report->PaperOrientation = paper == QLatin1String("A4") ? 1 : 2;
        const QString letter = m_root.value(QStringLiteral("fieldSet")).toString();
        for (const TemplateField &field : templateFieldSet(letter))
            m_fields.insert(field.name.toLower(), field.type);
        // An unknown letter comes back from templateFieldSet as an empty set, not as an error, so
        // emptiness is the test; a set listed without fields is refused the same way.
        if (m_fields.isEmpty())
            fail(QStringLiteral("unknown field set \"%1\"").arg(letter));
        m_report->setProperty(kFieldSetProperty, letter);
    }

    // Checks the name whatever its case but returns it as the template spells it. A missing
    // "field" key is looked up as empty text and so is refused like an unknown name.
    QString boundField(const QJsonObject &object, const QString &name) const
    {
        const QString field = object.value(QStringLiteral("field")).toString();
        if (!m_fields.contains(field.toLower()))
            fail(QStringLiteral("field \"%1\" is not in the template's field set").arg(field), name);
        return field;
    }

    void readSection(const QJsonObject &json)
    {
        static const QHash<QString, SectionKind> roles = {
            {QStringLiteral("reportHeader"), SectionKind::ReportHeader},
            {QStringLiteral("pageHeader"), SectionKind::PageHeader},
            {QStringLiteral("groupHeader"), SectionKind::GroupHeader},
            {QStringLiteral("details"), SectionKind::Details},
            {QStringLiteral("groupFooter"), SectionKind::GroupFooter},
            {QStringLiteral("pageFooter"), SectionKind::PageFooter},
            {QStringLiteral("reportFooter"), SectionKind::ReportFooter},
        };
        const QString name = json.value(QStringLiteral("name")).toString();
        const QString role = json.value(QStringLiteral("role")).toString();
        if (!roles.contains(role))
            fail(QStringLiteral("unknown section role \"%1\"").arg(role), name);
        // Objects are tied to sections by name alone, so a second section of the same name would
        // make that lookup ambiguous.
        if (m_report->section(name))
            fail(QStringLiteral("repeated section"), name);
        // A group starts with its header; a footer of a group without one starts it too.
        const QString groupField = json.value(QStringLiteral("group")).toString();
        if (!groupField.isEmpty()) {
            // boundField reads the key "field", so the group's name is wrapped in a small object
            // to pass through the same check.
            const QString field = boundField(QJsonObject{{QStringLiteral("field"), groupField}}, name);
            if (!m_report->groupColumns().contains(field))
                m_report->addGroup(field);
        }
        Section &section =
            m_report->addSection(roles.value(role), json.value(QStringLiteral("height")).toDouble(), name);
        // The width it was designed for is the page's as it lies, landscape included.
        section.Width = m_report->pageSize().width() - m_report->LeftMargin - m_report->RightMargin;
        section.Suppress = json.value(QStringLiteral("suppressed")).toBool();
        // A missing, zero or negative count becomes 1, so the section has at least one column.
        section.Columns = std::max(1, json.value(QStringLiteral("columns")).toInt(1));
        section.NewPageAfter = json.value(QStringLiteral("newPageAfter")).toBool();
        section.RepeatOnEachPage = json.value(QStringLiteral("repeat")).toBool();
        section.KeepWithPrevious = json.value(QStringLiteral("keepWithPrevious")).toBool();
        section.KeepWithNext = json.value(QStringLiteral("keepWithNext")).toBool();
        section.ShrinkToFit = json.value(QStringLiteral("shrinkToFit")).toBool();
    }

    // Reads x, y, width and height in that order. A missing or short array gives 0 for the absent
    // numbers instead of failing.
    static QRectF rectOf(const QJsonObject &json)
    {
        const QJsonArray r = json.value(QStringLiteral("rect")).toArray();
        return {r.at(0).toDouble(), r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toDouble()};
    }

    reporting::ReportObject &addByKind(Section &section, const QString &name, const QJsonObject &json)
    {
        const QString kind = json.value(QStringLiteral("kind")).toString();
        const QRectF rect = rectOf(json);
        if (kind == QLatin1String("text")) {
            const QString text = json.value(QStringLiteral("text")).toString();
            ReportObject &object = m_report->addText(section, name, text, rect);
            object.EmbedsFields = json.value(QStringLiteral("embed")).toBool();
            // Fields inside the text are only checked, the returned name being unused: a misspelt
            // one stops the loading instead of surfacing at print time.
            if (object.EmbedsFields)
                for (const QString &field : reporting::embeddedFields(text))
                    boundField(QJsonObject{{QStringLiteral("field"), field}}, name);
            return object;
        }
        if (kind == QLatin1String("field"))
            return m_report->addField(section, name, boundField(json, name), rect);
        if (kind == QLatin1String("summary"))
            return m_report->addSummary(section, name, boundField(json, name), summaryFunction(json, name), rect);
        if (kind == QLatin1String("page"))
            return m_report->addSpecial(section, name, SpecialValue::PageNofM, rect);
        if (kind == QLatin1String("record"))
            return m_report->addSpecial(section, name, SpecialValue::RecordNumber, rect);
        if (kind == QLatin1String("date"))
            return m_report->addSpecial(section, name, SpecialValue::PrintDate, rect);
        // A line uses the rectangle's corners as its ends: [100, 50, 300, 0] runs from (100, 50)
        // to (400, 50).
        if (kind == QLatin1String("line"))
            return m_report->addLine(section, name, rect.topLeft(), rect.bottomRight());
        if (kind == QLatin1String("box"))
            return m_report->addBox(section, name, rect);
        if (kind == QLatin1String("picture"))
            return m_report->addPicture(section, name, rect); // empty until a run gives it a picture
        fail(QStringLiteral("unknown kind \"%1\"").arg(kind), name);
    }

    SummaryFunction summaryFunction(const QJsonObject &json, const QString &name) const
    {
        static const QHash<QString, SummaryFunction> functions = {
            {QStringLiteral("sum"), SummaryFunction::Sum},
            {QStringLiteral("count"), SummaryFunction::Count},
            {QStringLiteral("average"), SummaryFunction::Average},
            {QStringLiteral("minimum"), SummaryFunction::Minimum},
            {QStringLiteral("maximum"), SummaryFunction::Maximum},
        };
        // A summary that names no function is a sum; a name that is present but unknown is
        // refused.
        const QString function = json.value(QStringLiteral("function")).toString(QStringLiteral("sum"));
        if (!functions.contains(function))
            fail(QStringLiteral("unknown summary \"%1\"").arg(function), name);
        return functions.value(function);
    }

    void readObject(const QJsonObject &json)
    {
        const QString name = json.value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            fail(QStringLiteral("an object without a name"));
        // The name must be unique in the whole report, not just in its section, since findObject
        // searches by name alone, as drawLogo does for "picLogo".
        if (m_report->findObject(name))
            fail(QStringLiteral("repeated object name"), name);
        Section *section = m_report->section(json.value(QStringLiteral("section")).toString());
        if (!section)
            fail(QStringLiteral("no section \"%1\"").arg(json.value(QStringLiteral("section")).toString()), name);
        reporting::ReportObject &object = addByKind(*section, name, json);
        // Must come before the money default below: readLook overwrites NumberFormat, with empty
        // text when the template has no "format", and only that emptiness lets the default in.
        readLook(object, json);
        // A sum the engine computes over whole amounts comes back as a whole number: a money field
        // still prints as money.
        if (object.Kind == reporting::ObjectKind::Field && object.NumberFormat.isEmpty() &&
            m_fields.value(json.value(QStringLiteral("field")).toString().toLower()) == QLatin1String("currency"))
            object.NumberFormat = QStringLiteral("#,##0.00");
    }

    void readLook(reporting::ReportObject &object, const QJsonObject &json) const
    {
        const QJsonObject font = json.value(QStringLiteral("font")).toObject();
        // A missing size keeps the one the object was created with, whereas missing bold or italic
        // turns them off.
        object.Font.Size = font.value(QStringLiteral("size")).toDouble(object.Font.Size);
        object.Font.bold = font.value(QStringLiteral("bold")).toBool();
        object.Font.italic = font.value(QStringLiteral("italic")).toBool();
        const QString align = json.value(QStringLiteral("align")).toString();
        // Other text, or none, leaves the alignment the object was created with.
        if (align == QLatin1String("right"))
            object.HorAlignment = Alignment::Right;
        else if (align == QLatin1String("center"))
            object.HorAlignment = Alignment::Center;
        object.NumberFormat = json.value(QStringLiteral("format")).toString();
        object.CanGrow = json.value(QStringLiteral("grow")).toBool();
        object.CanShrink = json.value(QStringLiteral("shrink")).toBool();
        object.LabelOf = json.value(QStringLiteral("labelOf")).toString();
        object.Suppress = json.value(QStringLiteral("hidden")).toBool();
        // The presence of the key decides, not its value.
        if (json.contains(QStringLiteral("longDate")))
            object.DateFormat.DateWindowsDefaultType = 1;
    }

    // A caption names an object beside it: one of its own section.
    void checkCaptions() const
    {
        for (const auto &section : m_report->Sections())
            for (const auto &object : section->ReportObjects)
                if (!object->LabelOf.isEmpty() &&
                    std::none_of(section->ReportObjects.begin(), section->ReportObjects.end(),
                                 [&object](const auto &other) { return other->Name == object->LabelOf; }))
                    fail(QStringLiteral("a caption of \"%1\", which is not in its section").arg(object->LabelOf),
                         object->Name);
    }

    // Looks handlers up by the "name" inside the template, not by its file name, so renaming one
    // there detaches its handlers. Sections without a handler keep their Format as it was.
    void attachHandlers()
    {
        for (const auto &section : m_report->Sections())
            if (SectionHandler handler = sectionHandler(m_name, section->Name))
                section->Format = handler;
    }

    QString m_file;
    QJsonObject m_root;
    QString m_name;
    // When two fields of a set differ only in case, the later one's type is kept.
    QHash<QString, QString> m_fields; // name in lower case (the engine finds columns whatever their case) to type
    std::shared_ptr<Report> m_report;
};

// The static initialiser makes repeated calls harmless. registerTemplateHandlers must not call
// sectionHandler or buildTemplate, as that would re-enter the initialiser while it is still
// running.
void registerBuiltInHandlers()
{
    static const bool registered = [] {
        registerSectionHandler(QStringLiteral("*"), QStringLiteral("Section2"), drawLogo);
        registerTemplateHandlers();
        return true;
    }();
    (void)registered;
}

} // namespace

FieldSet templateFieldSet(const QString &letter)
{
    return fieldSets().value(letter);
}

QStringList templateFieldSetNames()
{
    QStringList names = fieldSets().keys();
    // Hash keys come in no fixed order; sorting makes the list the same on each run.
    names.sort();
    return names;
}

std::shared_ptr<Report> buildTemplate(const QByteArray &text, const QString &fileName)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Valid JSON whose top level is an array is refused too, as the reader needs an object.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw TemplateError(QStringLiteral("%1: not a template (%2)").arg(fileName, error.errorString()).toStdString());
    registerBuiltInHandlers();
    return TemplateReader(fileName, document.object()).build();
}

std::shared_ptr<Report> loadTemplate(const QString &designer)
{
    const QString path = kTemplateFolder + designer + QStringLiteral(".json");
    // An empty name, one with a slash or one without a file gives null and no exception. The slash
    // test keeps the lookup directly inside the template folder.
    if (designer.isEmpty() || designer.contains(QLatin1Char('/')) || !QFile::exists(path))
        return nullptr;
    return buildTemplate(readResource(path), designer + QStringLiteral(".json"));
}

QStringList builtInTemplates()
{
    QStringList names;
    // Drops the five characters of ".json", so "rapX.json" becomes "rapX", the form loadTemplate
    // takes. The "rap*" pattern leaves out fieldsets.json.
    for (const QString &file : QDir(kTemplateFolder).entryList({QStringLiteral("rap*.json")}, QDir::Files, QDir::Name))
        names << file.chopped(5);
    return names;
}

void installTemplateLoader()
{
    // The lambda widens the report to QObject for the loader's signature; a TemplateError passes
    // through it to whoever asked for the report.
    setReportLoader([](const QString &designer) -> std::shared_ptr<QObject> { return loadTemplate(designer); });
}

SectionHandler sectionHandler(const QString &templateName, const QString &sectionName)
{
    // Registers first, so a lookup made before any template was built still finds the built-in
    // handlers.
    registerBuiltInHandlers();
    return registeredHandler(templateName, sectionName);
}

// Runs as a section's format handler, taking the image bytes from the report itself. Without
// bytes, without a "picLogo" object or with bytes Qt can't decode, the picture stays as it was.
void drawLogo(Report &report, Section &)
{
    if (report.Logo.isEmpty())
        return;
    reporting::ReportObject *picture = report.findObject(QStringLiteral("picLogo"));
    const QImage logo = QImage::fromData(report.Logo);
    if (picture && !logo.isNull())
        picture->Picture = logo;
}

} // namespace reports

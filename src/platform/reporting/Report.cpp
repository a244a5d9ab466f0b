/*
 * Holds a report's design (sections, objects, groups, settings) with the records to run it on, and
 * hands them to the layout for pages, printing or export. keepDesign copies the design by value
 * and restoreDesign writes it back into the same objects, so that one run's changes do not reach
 * the next. While a section is being formatted, m_formatting answers the hooks' questions about
 * values, and what they set by name goes to m_instance, not into the design. Pages drawn later
 * work on a separate copy of the report.
 */
#include "platform/reporting/Report.h"

#include "platform/reporting/Export.h"

#include "platform/reporting/Document.h"
#include "platform/reporting/Layout.h"
#include "platform/reporting/Output.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>

namespace reporting {

namespace {

// The Windows system colours the templates and the style editor may hold, by index.
QColor systemColor(int index)
{
    // Without an application object there is no theme palette to ask, so a default one serves.
    const QPalette palette = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    switch (index) {
    case 5:
        return palette.color(QPalette::Base); // window background
    case 6:
        return palette.color(QPalette::Shadow); // window frame
    case 8:
        return palette.color(QPalette::Text); // window text
    case 13:
        return palette.color(QPalette::Highlight);
    case 14:
        return palette.color(QPalette::HighlightedText);
    case 15:
        return palette.color(QPalette::Button); // button face
    case 16:
        return palette.color(QPalette::Dark); // button shadow
    case 17:
        return palette.color(QPalette::PlaceholderText); // grey text
    case 18:
        return palette.color(QPalette::ButtonText);
    case 20:
        return palette.color(QPalette::Light); // button highlight
    case 21:
        return palette.color(QPalette::Shadow); // dark shadow
    case 22:
        return palette.color(QPalette::Midlight);
    case 23:
        return palette.color(QPalette::ToolTipText);
    case 24:
        return palette.color(QPalette::ToolTipBase);
    default:
        return palette.color(QPalette::WindowText);
    }
}

} // namespace

// A plain colour has red in its lowest byte, then green, then blue: 0x0080FF is red 255, green
// 128, blue 0. A negative value names a system colour by its low byte: 0x8000000F, negative as a
// signed number, gives index 15. kTransparent is tested first so that it is read as neither.
QColor toColor(WinColor color)
{
    if (color == kTransparent)
        return Qt::transparent;
    if (color < 0)
        return systemColor(color & 0xFF);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Packs the bytes in the order toColor reads them. The alpha is dropped, so Qt::transparent gives
// 0, the same as black.
WinColor fromColor(const QColor &color)
{
    return WinColor(color.red() | (color.green() << 8) | (color.blue() << 16));
}

// The names come in text order with repeats kept, so that they can be matched to the markers one
// by one. Empty braces are no marker: "{City} {} {City}" gives City twice.
QStringList embeddedFields(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("\\{([^{}]+)\\}"));
    QStringList columns;
    for (auto match = marker.globalMatch(text); match.hasNext();)
        columns << match.next().captured(1);
    return columns;
}

bool ReportObject::setPictureData(const QByteArray &bytes)
{
    QImage image;
    // Bytes that cannot be read also clear the picture set before, so the object does not go on
    // showing an old image.
    if (bytes.isEmpty() || !image.loadFromData(bytes)) {
        Picture = QImage();
        return false;
    }
    Picture = image;
    return true;
}

// A handle may hold no object. Its setters then do nothing and Text() is empty, so callers need
// not check, but a wrong handle goes unnoticed.
void ObjectHandle::SetText(const QString &text) const
{
    if (m_object)
        m_object->SetText(text);
}

QString ObjectHandle::Text() const
{
    return m_object ? m_object->Text() : QString();
}

void ObjectHandle::setSuppress(bool suppress) const
{
    if (m_object)
        m_object->Suppress = suppress;
}

void ObjectHandle::apply(const std::function<void(ReportObject &)> &change) const
{
    if (m_object)
        change(*m_object);
}

// Sections and objects by value, in their order, with the page settings.
struct Report::Design {
    struct SectionState {
        SectionSettings settings;
        std::function<void(Report &, Section &)> format;
        std::vector<ReportObject> objects;
    };
    std::vector<SectionState> sections;
    ReportSettings settings;
    QString printerName;
};

Report::Report(QObject *parent) : QObject(parent) {}

Report::~Report() = default;

void Report::keepDesign()
{
    auto design = std::make_unique<Design>();
    for (const auto &section : m_sections) {
        // Only the SectionSettings part of the section is copied here. Its objects are held by
        // unique pointers, so the loop below copies what they point to.
        Design::SectionState state{*section, section->Format, {}};
        for (const auto &object : section->ReportObjects)
            state.objects.push_back(*object);
        design->sections.push_back(std::move(state));
    }
    design->settings = *this;
    design->printerName = m_printerName;
    // Put in place last: if copying throws, the design kept before is still whole.
    m_design = std::move(design);
}

void Report::restoreDesign()
{
    // The first call has nothing to put back and takes the present state as the design, so this
    // can be called before every run without keepDesign.
    if (!m_design) {
        keepDesign();
        return;
    }
    const Design &design = *m_design;
    // States are matched to sections by position alone, so the counts must agree before the loop
    // indexes both. Sections may not be added between keeping and restoring.
    if (design.sections.size() != m_sections.size())
        throw ReportError("the report was changed after its design was kept");
    // Objects are put back in place: handles and pointers to them stay valid.
    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        Section &section = *m_sections[s];
        const Design::SectionState &state = design.sections[s];
        if (state.objects.size() != section.ReportObjects.size())
            throw ReportError("the report was changed after its design was kept");
        // The casts assign the settings part alone; assigning the whole section would touch the
        // list that owns its objects.
        static_cast<SectionSettings &>(section) = state.settings;
        section.Format = state.format;
        for (std::size_t o = 0; o < state.objects.size(); ++o)
            *section.ReportObjects[o] = state.objects[o];
    }
    static_cast<ReportSettings &>(*this) = design.settings;
    m_printerName = design.printerName;
    // What the hooks kept and set for single instances belongs to the run before, so it goes too.
    RunState.clear();
    m_instance.clear();
}

Section &Report::addSection(SectionKind kind, Twips height, const QString &name)
{
    auto section = std::make_unique<Section>();
    section->Name = name.isEmpty() ? QStringLiteral("Section%1").arg(m_sections.size() + 1) : name;
    section->Kind = kind;
    section->Height = height;
    // Worked out from the paper and margins as they stand now; changing them later does not change
    // sections already added.
    section->Width = PaperSize.width() - LeftMargin - RightMargin;
    // A group section gets the number of the group added last, so addGroup must come first. After
    // two calls of addGroup, a header added here belongs to group 2.
    if (kind == SectionKind::GroupHeader || kind == SectionKind::GroupFooter)
        section->Group = int(m_groups.size());
    m_sections.push_back(std::move(section));
    return *m_sections.back();
}

// Group numbers start at 1, outermost first; the layout uses 0 for the whole report.
int Report::addGroup(const QString &column)
{
    m_groups.append(column);
    return int(m_groups.size());
}

ReportObject &Report::add(Section &section, ObjectKind kind, const QString &name, const QRectF &rect)
{
    auto object = std::make_unique<ReportObject>();
    object->Kind = kind;
    object->Name = name;
    object->Left = rect.left();
    object->Top = rect.top();
    object->Width = rect.width();
    object->Height = rect.height();
    // The section holds the object by pointer, so the returned reference stays valid when more
    // objects are added.
    section.ReportObjects.push_back(std::move(object));
    return *section.ReportObjects.back();
}

ReportObject &Report::addText(Section &section, const QString &name, const QString &text, const QRectF &rect)
{
    ReportObject &object = add(section, ObjectKind::Text, name, rect);
    object.SetText(text);
    return object;
}

ReportObject &Report::addField(Section &section, const QString &name, const QString &column, const QRectF &rect)
{
    ReportObject &object = add(section, ObjectKind::Field, name, rect);
    object.DataField = column;
    return object;
}

ReportObject &Report::addSummary(Section &section, const QString &name, const QString &column, SummaryFunction function,
                                 const QRectF &rect)
{
    ReportObject &object = add(section, ObjectKind::Summary, name, rect);
    object.SummarizedField = column;
    object.Function = function;
    return object;
}

ReportObject &Report::addSpecial(Section &section, const QString &name, SpecialValue value, const QRectF &rect)
{
    ReportObject &object = add(section, ObjectKind::Special, name, rect);
    object.Special = value;
    return object;
}

// The rectangle holds the line's start and its run: from (100, 50) to (100, 250) gives width 0 and
// height 200. A line drawn upwards or to the left has a negative extent.
ReportObject &Report::addLine(Section &section, const QString &name, const QPointF &from, const QPointF &to)
{
    return add(section, ObjectKind::Line, name, QRectF(from, to));
}

ReportObject &Report::addBox(Section &section, const QString &name, const QRectF &rect)
{
    return add(section, ObjectKind::Box, name, rect);
}

ReportObject &Report::addPicture(Section &section, const QString &name, const QRectF &rect)
{
    return add(section, ObjectKind::Picture, name, rect);
}

// Compares names exactly, case included. Where two objects share a name, the first in section
// order is found.
ReportObject *Report::findObject(const QString &name) const
{
    for (const auto &section : m_sections)
        for (const auto &object : section->ReportObjects)
            if (object->Name == name)
                return object.get();
    return nullptr;
}

// For callers that cannot go on without the object: an unknown name throws here, where findObject
// gives null.
ReportObject &Report::strictObject(const QString &name) const
{
    if (ReportObject *object = findObject(name))
        return *object;
    throw std::out_of_range("no report object " + name.toStdString());
}

Section *Report::section(const QString &name) const
{
    for (const auto &section : m_sections)
        if (section->Name == name)
            return section.get();
    return nullptr;
}

std::vector<ReportObject *> Report::allObjects() const
{
    std::vector<ReportObject *> objects;
    for (const auto &section : m_sections)
        for (const auto &object : section->ReportObjects)
            objects.push_back(object.get());
    return objects;
}

void Report::SelectPrinter(const QString &driverName, const QString &deviceName, const QString &port)
{
    (void)driverName, (void)port; // a device name is all a print queue needs here
    m_printerName = deviceName;
}

QSizeF Report::pageSize() const
{
    return PaperOrientation == 2 ? PaperSize.transposed() : PaperSize;
}

void Report::SetDataSource(const db::Recordset &records, int kind)
{
    if (kind != 3)
        throw ReportError("unknown kind of report data");
    m_records = records;
    // State the hooks kept from the former records must not carry over to the new ones.
    RunState.clear();
}

QVariant Report::FieldValue(const QString &column) const
{
    return m_formatting ? m_formatting->fieldValue(column) : QVariant();
}

// Gives an invalid value outside formatting and for an unknown name alike, so a hook cannot tell
// the two apart.
QVariant Report::ObjectValue(const QString &name) const
{
    const ReportObject *object = findObject(name);
    if (!m_formatting || !object)
        return {};
    return m_formatting->objectValue(*object);
}

// The entry is made on first use and keyed by the object, which itself stays unchanged. The result
// is null outside formatting or for an unknown name; the setters below then do nothing.
InstanceFormat *Report::instanceFormat(const QString &name)
{
    const ReportObject *object = findObject(name);
    return m_formatting && object ? &m_instance[object] : nullptr;
}

void Report::SetFormattedPicture(const QString &name, const QImage &picture)
{
    if (InstanceFormat *format = instanceFormat(name))
        format->picture = picture;
}

void Report::SetFormattedSuppress(const QString &name, bool suppress)
{
    if (InstanceFormat *format = instanceFormat(name))
        format->suppress = suppress;
}

void Report::SetFormattedText(const QString &name, const QString &text)
{
    if (InstanceFormat *format = instanceFormat(name))
        format->text = text;
}

void Report::clearDataSource()
{
    m_records = db::Recordset();
}

std::shared_ptr<const Document> Report::makePages()
{
    // The layout holds this report by reference and lives for this call only; the shared document
    // outlives it.
    return Layout(*this, m_records).run();
}

std::shared_ptr<const Document> Report::makePagesDrawnWhenShown()
{
    // These pages are laid out again when drawn, so they need a report that stays as it is. The
    // copy lets this one be changed or restored meanwhile.
    const std::shared_ptr<Report> frozen = copy();
    const std::shared_ptr<const Document> pages = Layout::pagesDrawnWhenShown(frozen);
    RunState = frozen->RunState; // what the hooks kept (a message told) holds for this report's runs too
    return pages;
}

// Copies sections and objects as new ones, so pointers and handles into this report do not lead
// into the copy. The kept design is not taken along: the first restoreDesign on the copy keeps its
// state at that time.
std::shared_ptr<Report> Report::copy() const
{
    auto copied = std::make_shared<Report>();
    copied->setObjectName(objectName());
    for (const QByteArray &name : dynamicPropertyNames())
        copied->setProperty(name.constData(), property(name.constData()));
    for (const auto &section : m_sections) {
        // Built directly, since addSection would work out name, width and group anew.
        auto own = std::make_unique<Section>();
        static_cast<SectionSettings &>(*own) = *section;
        // The hook is handed its report and section as arguments, so it works on the copy; a
        // pointer it captured still leads where it did.
        own->Format = section->Format;
        for (const auto &object : section->ReportObjects)
            own->ReportObjects.push_back(std::make_unique<ReportObject>(*object));
        copied->m_sections.push_back(std::move(own));
    }
    copied->m_groups = m_groups;
    static_cast<ReportSettings &>(*copied) = *this;
    copied->m_printerName = m_printerName;
    copied->m_records = m_records;
    copied->RunState = RunState;
    return copied;
}

void Report::PrintOut(const QString &printer, const PrintOptions &options)
{
    const std::shared_ptr<const Document> pages = makePages();
    // The printer chosen with SelectPrinter wins over the argument, which serves only when none
    // was chosen.
    printDocument(*pages, m_printerName.isEmpty() ? printer : m_printerName, options);
}

void Report::Export()
{
    // Both options must be set before the call; destination type 1 with a file name is the one
    // combination accepted.
    if (ExportOptions.DestinationType != 1 || ExportOptions.DiskFileName.isEmpty())
        throw ReportError("no export file");
    exportReport(*this);
}

} // namespace reporting

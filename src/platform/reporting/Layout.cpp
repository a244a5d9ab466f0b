#include "platform/reporting/Layout.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace reporting {

namespace {

bool isTextual(ObjectKind kind)
{
    return kind == ObjectKind::Text || kind == ObjectKind::Field || kind == ObjectKind::Summary ||
           kind == ObjectKind::Special;
}

bool isBody(SectionKind kind)
{
    return kind != SectionKind::PageHeader && kind != SectionKind::PageFooter;
}

// A value that sums: money exactly, any other number through its decimal form.
std::optional<num::Currency> amountOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<num::Currency>())
        return value.value<num::Currency>();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return num::Currency::fromUnits(value.toLongLong());
    case QMetaType::Float:
        return num::Currency::fromFloat(value.toFloat());
    case QMetaType::Double:
        return num::Currency::fromDouble(value.toDouble());
    default: {
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        return ok ? std::optional(num::Currency::fromDouble(number)) : std::nullopt;
    }
    }
}

// The decimals a summary prints with: its mask's, those of money's own mask without one.
int printedDecimals(const QString &mask)
{
    for (const char *named : {"", "Standard", "Fixed", "Currency"})
        if (mask.compare(QLatin1String(named), Qt::CaseInsensitive) == 0)
            return 2;
    if (mask.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return 4;
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    const QStringView decimals = QStringView(mask).mid(point + 1);
    return int(std::min<qsizetype>(
        4, std::count_if(decimals.begin(), decimals.end(), [](QChar c) { return c == u'0' || c == u'#'; })));
}

bool lessThan(const QVariant &a, const QVariant &b)
{
    const std::optional<num::Currency> x = amountOf(a);
    const std::optional<num::Currency> y = amountOf(b);
    if (x && y)
        return *x < *y;
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

} // namespace

// The report knows the layout while one section is formatted; what the hook set for the instance
// is forgotten when the instance is laid out.
class Layout::Formatting {
public:
    Formatting(Layout &layout, const Row &row) : m_layout(layout)
    {
        m_layout.m_row = &row;
        m_layout.m_report.m_formatting = &layout;
    }
    ~Formatting()
    {
        m_layout.m_report.m_formatting = nullptr;
        m_layout.m_report.m_instance.clear();
        m_layout.m_row = nullptr;
    }
    Formatting(const Formatting &) = delete;
    Formatting &operator=(const Formatting &) = delete;

private:
    Layout &m_layout;
};

Layout::Layout(Report &report, db::Recordset records)
    : m_report(report), m_records(std::move(records)), m_document(std::make_shared<Document>())
{
}

void Layout::setSectionSink(SectionSink sink, bool pages)
{
    m_sink = std::move(sink);
    m_pages = pages;
}

std::shared_ptr<const Document> Layout::run()
{
    begin();
    // The report and first page headers show the first record, as a document's header shows the
    // header fields every line of it carries.
    const bool any = m_records.isOpen() && !(m_records.bof() && m_records.eof());
    if (any)
        m_records.moveFirst();
    m_stepRow = any ? 0 : -1;
    startPage(any ? readRow() : Row(m_fieldIndex.size()));
    m_firstPage = false;
    runSteps({});
    return m_document;
}

void Layout::begin()
{
    m_document->pageSize = m_report.pageSize();
    m_document->title = m_report.ReportComments;
    m_document->printDate = m_report.PrintDate.isNull() ? QDate::currentDate() : m_report.PrintDate;
    resolveColumns();
    resetSummaries(0);
    makeSteps();
}

// ---- Steps --------------------------------------------------------------------------------------

// What a record sets going, in order: the footers of the groups it closes (outermost last, with the
// record before it), the summaries of those groups started again, the headers of the groups it
// opens (outermost first), the record counted and its details. The end of the records closes every
// group and places the report's footers. `changed` is the outermost group that changes, from 0.
std::vector<Layout::Step> Layout::makeSteps(bool first, bool end, int changed) const
{
    const int groups = int(m_groupSlots.size());
    std::vector<Step> steps;
    const auto placing = [&](SectionKind kind, int group, bool previous, bool current) {
        for (Section *section : sectionsOf(kind, group))
            steps.push_back({Step::Kind::Place, section, previous, current});
    };
    if (!first)
        for (int g = groups - 1; g >= changed; --g)
            placing(SectionKind::GroupFooter, g + 1, true, false);
    if (end) {
        placing(SectionKind::ReportFooter, 0, true, false);
        steps.push_back({Step::Kind::Finish});
        return steps;
    }
    steps.push_back({Step::Kind::Reset, nullptr, false, false, changed + 1});
    // A group header stands on the record it heads, as the details do.
    for (int g = changed; g < groups; ++g)
        placing(SectionKind::GroupHeader, g + 1, false, true);
    steps.push_back({Step::Kind::Count});
    placing(SectionKind::Details, 0, false, true);
    return steps;
}

// The steps of the records are few and the same for every record that closes as many groups: made
// once for each case, so that a record runs its steps without making them.
void Layout::makeSteps()
{
    const int groups = int(m_groupSlots.size());
    m_steps.clear();
    for (int changed = 0; changed <= groups; ++changed)
        m_steps.push_back(makeSteps(false, false, changed));
    m_steps.push_back(makeSteps(true, false, 0));
    m_steps.push_back(makeSteps(false, true, 0));
    m_steps.push_back(makeSteps(true, true, 0));
}

const std::vector<Layout::Step> &Layout::stepsOf(bool first, bool end, int changed) const
{
    const int groups = int(m_groupSlots.size());
    if (first || end)
        return m_steps[std::size_t(groups + (first ? 1 : 0) + (end ? 2 : 0))];
    return m_steps[std::size_t(changed)];
}

// The outermost group whose value differs between the two rows; the number of groups when none does.
int Layout::changedGroup(const Row &row, const Row &previous) const
{
    const int groups = int(m_groupSlots.size());
    for (int g = 0; g < groups; ++g)
        if (row[m_groupSlots[g]] != previous[m_groupSlots[g]])
            return g;
    return groups;
}

void Layout::execute(const Step &step, const Row &row, const Row &previous)
{
    switch (step.kind) {
    case Step::Kind::Place:
        m_rowIsCurrent = step.current;
        place(*step.section, step.previous ? previous : row);
        m_rowIsCurrent = false;
        return;
    case Step::Kind::Reset:
        resetSummaries(step.group);
        return;
    case Step::Kind::Count:
        accumulate(row);
        ++m_recordNumber;
        return;
    case Step::Kind::Finish:
        finishPage(previous);
        return;
    }
}

// Runs the steps from the cursor to the end of the records, or, laying one page out again, until the
// next page is started. The recordset is put on the cursor's record (past the last at the end).
void Layout::runSteps(Cursor from)
{
    const bool any = m_records.isOpen() && !(m_records.bof() && m_records.eof());
    Row previous(m_fieldIndex.size());
    if (any && from.record > 0) {
        m_records.setAbsolutePosition(from.record - 1);
        previous = readRow();
        m_records.moveNext();
    } else if (any) {
        m_records.moveFirst();
    }
    for (qint64 record = from.record;; ++record) {
        const bool end = !any || m_records.eof();
        const Row row = end ? Row(m_fieldIndex.size()) : readRow();
        const bool first = record == 0;
        const std::vector<Step> &steps = stepsOf(first, end, first || end ? 0 : changedGroup(row, previous));
        for (std::size_t step = record == from.record ? from.step : 0; step < steps.size(); ++step) {
            const std::size_t pages = m_document->pages.size();
            m_stepRow = steps[step].previous ? record - 1 : (end ? -1 : record);
            execute(steps[step], row, previous);
            if (m_document->pages.size() > pages && pageStarted({record, step + 1}))
                return;
        }
        if (end)
            return;
        previous = row;
        m_records.moveNext();
    }
}

// A page was started by the step before the cursor: noted where pages are noted; true where the
// layout makes one page only and has made it.
bool Layout::pageStarted(Cursor next)
{
    if (m_replaying)
        return true;
    if (m_noting)
        notePage(next);
    return false;
}

// ---- Pages drawn when shown ---------------------------------------------------------------------

// What a page is laid out again from: the layout's state after the step that started it, and what
// that step put on the page below its headers (sections carried over, headers repeated, its own).
struct Layout::PageNote {
    Cursor next;                // the step after the one that started the page
    qint64 headerRow = -1;      // the record the page's headers show; -1: none
    bool headerCurrent = false; // the recordset stood on it
    std::vector<std::pair<const ReportObject *, Accumulator>> sums;
    qint64 recordNumber = 0;
    Twips y = 0;
    bool pageHasBody = false;
    bool breakPending = false;
    int column = 0;
    Twips rowTop = 0;
    Twips rowHeight = 0;
    std::vector<Placed> placed; // their first items counted from the first below the headers
    std::vector<DrawItem> body;
};

class Layout::NotedPages : public PageSource {
public:
    NotedPages(std::shared_ptr<Report> report, std::vector<PageNote> notes)
        : m_report(std::move(report)), m_notes(std::move(notes))
    {
    }
    int count() const { return int(m_notes.size()); }
    Page page(int index) const override
    {
        Layout layout(*m_report, m_report->dataSource());
        return layout.replay(index == 0 ? nullptr : &m_notes.at(std::size_t(index)));
    }

private:
    std::shared_ptr<Report> m_report;
    std::vector<PageNote> m_notes;
};

std::shared_ptr<const Document> Layout::pagesDrawnWhenShown(const std::shared_ptr<Report> &report)
{
    Layout first(*report, report->dataSource());
    first.m_noting = true;
    first.m_notes.emplace_back(); // the first page begins with the report
    const std::shared_ptr<const Document> counted = first.run();
    auto source = std::make_shared<NotedPages>(report, std::move(first.m_notes));
    if (source->count() != counted->pageCount())
        throw ReportError("the pages were not noted as they were made");
    auto shown = std::make_shared<Document>();
    shown->pageSize = counted->pageSize;
    shown->title = counted->title;
    shown->printDate = counted->printDate;
    const int count = source->count();
    shown->drawnWhenShown(std::move(source), count);
    return shown;
}

Layout::~Layout() = default;

void Layout::notePage(Cursor next)
{
    PageNote note;
    note.next = next;
    note.headerRow = m_pageRow;
    note.headerCurrent = m_pageRowCurrent;
    note.sums.assign(m_sums.begin(), m_sums.end());
    note.recordNumber = m_recordNumber;
    note.y = m_y;
    note.pageHasBody = m_pageHasBody;
    note.breakPending = m_breakPending;
    note.column = m_column;
    note.rowTop = m_rowTop;
    note.rowHeight = m_rowHeight;
    for (Placed placed : m_placed) {
        placed.firstItem -= m_bodyItems;
        note.placed.push_back(placed);
    }
    const std::vector<DrawItem> &items = m_document->pages.back().items;
    note.body.assign(items.begin() + qsizetype(m_bodyItems), items.end());
    m_notes.push_back(std::move(note));
}

// The page the note begins (the first without one), laid out again to its end.
Page Layout::replay(const PageNote *note)
{
    m_replaying = true;
    if (!note) {
        run();
        return std::move(m_document->pages.front());
    }
    begin();
    m_firstPage = false;
    for (const auto &[object, sum] : note->sums)
        m_sums[object] = sum;
    m_recordNumber = note->recordNumber;
    m_stepRow = note->headerRow;
    m_rowIsCurrent = note->headerCurrent;
    startPage(rowAt(note->headerRow));
    m_rowIsCurrent = false;
    std::vector<DrawItem> &items = m_document->pages.back().items;
    items.insert(items.end(), note->body.begin(), note->body.end());
    m_placed.clear();
    for (Placed placed : note->placed) {
        placed.firstItem += m_bodyItems;
        m_placed.push_back(placed);
    }
    m_y = note->y;
    m_pageHasBody = note->pageHasBody;
    m_breakPending = note->breakPending;
    m_column = note->column;
    m_rowTop = note->rowTop;
    m_rowHeight = note->rowHeight;
    runSteps(note->next);
    return std::move(m_document->pages.front());
}

// The record at that position as a row, the recordset left standing on it; an empty row for -1.
Layout::Row Layout::rowAt(qint64 position)
{
    if (position < 0 || !m_records.isOpen())
        return Row(m_fieldIndex.size());
    m_records.setAbsolutePosition(position);
    return readRow();
}

// ---- Columns ------------------------------------------------------------------------------------

void Layout::resolveColumns()
{
    for (const QString &column : m_report.groupColumns())
        m_groupSlots.push_back(slotOf(column));
    for (ReportObject *object : m_report.allObjects()) {
        if (object->Kind == ObjectKind::Field)
            m_objectSlot[object] = slotOf(object->DataField);
        else if (object->Kind == ObjectKind::Summary)
            m_objectSlot[object] = slotOf(object->SummarizedField);
        else if (object->Kind == ObjectKind::Text && object->EmbedsFields)
            for (const QString &column : embeddedFields(object->Text()))
                m_embedded[object].push_back(slotOf(column));
    }
    for (const auto &section : m_report.Sections())
        for (const auto &object : section->ReportObjects)
            if (object->Kind == ObjectKind::Summary)
                m_sumGroup[object.get()] =
                    section->Kind == SectionKind::GroupFooter || section->Kind == SectionKind::GroupHeader
                        ? section->Group
                        : 0;
}

// The column's place in a row read, found by the engine's name; a name written with its table
// also finds the plain column, and a plain name a column the engine wrote with its table.
int Layout::columnIndex(const QString &column) const
{
    int index = -1;
    if (m_records.isOpen() && !column.isEmpty()) {
        index = m_records.fieldIndex(column);
        if (index < 0 && column.contains(QLatin1Char('.')))
            index = m_records.fieldIndex(column.section(QLatin1Char('.'), -1));
        if (index < 0 && !column.contains(QLatin1Char('.'))) {
            const QStringList names = m_records.fieldNames();
            for (int i = 0; i < names.size() && index < 0; ++i)
                if (names[i].endsWith(QLatin1Char('.') + column, Qt::CaseInsensitive))
                    index = i;
        }
    }
    return index;
}

int Layout::slotOf(const QString &column)
{
    const QString key = column.toLower();
    if (const auto found = m_slots.constFind(key); found != m_slots.constEnd())
        return found.value();
    const int slot = int(m_fieldIndex.size());
    m_fieldIndex.push_back(columnIndex(column));
    m_slots.insert(key, slot);
    return slot;
}

Layout::Row Layout::readRow() const
{
    Row row(m_fieldIndex.size());
    for (std::size_t slot = 0; slot < m_fieldIndex.size(); ++slot)
        if (m_fieldIndex[slot] >= 0)
            row[slot] = m_records.value(m_fieldIndex[slot]);
    return row;
}

// ---- Summaries ----------------------------------------------------------------------------------

void Layout::accumulate(const Row &row)
{
    for (auto &[object, sum] : m_sums) {
        const QVariant &value = row[m_objectSlot.at(object)];
        if (value.isNull() || !value.isValid())
            continue;
        ++sum.count;
        // A total is the sum of the rows as they print: each rounded as the summary shows it.
        if (const std::optional<num::Currency> amount = amountOf(value))
            sum.sum += amount->rounded(sum.decimals, num::Rounding::HalfAwayFromZero);
        if (!sum.minimum.isValid() || lessThan(value, sum.minimum))
            sum.minimum = value;
        if (!sum.maximum.isValid() || lessThan(sum.maximum, value))
            sum.maximum = value;
    }
}

// Summaries of the groups from that number inwards start again; 0: every summary.
void Layout::resetSummaries(int fromGroup)
{
    for (const auto &[object, group] : m_sumGroup)
        if (fromGroup == 0 || (group > 0 && group >= fromGroup))
            m_sums[object] = Accumulator{.decimals = printedDecimals(object->NumberFormat)};
}

QVariant Layout::summaryValue(const ReportObject &object) const
{
    const auto found = m_sums.find(&object);
    if (found == m_sums.end())
        return {};
    const Accumulator &sum = found->second;
    switch (object.Function) {
    case SummaryFunction::Sum:
        return QVariant::fromValue(sum.sum);
    case SummaryFunction::Count:
        return sum.count;
    case SummaryFunction::Average:
        return sum.count ? QVariant::fromValue(num::Currency::divide(sum.sum, num::Currency::fromUnits(sum.count)))
                         : QVariant();
    case SummaryFunction::Minimum:
        return sum.minimum;
    case SummaryFunction::Maximum:
        return sum.maximum;
    }
    return {};
}

// ---- Pages --------------------------------------------------------------------------------------

std::vector<Section *> Layout::sectionsOf(SectionKind kind, int group) const
{
    std::vector<Section *> found;
    for (const auto &section : m_report.Sections())
        if (section->Kind == kind && (group == 0 || section->Group == group))
            found.push_back(section.get());
    return found;
}

void Layout::placeAll(SectionKind kind, const Row &row, int group)
{
    for (Section *section : sectionsOf(kind, group))
        place(*section, row);
}

Twips Layout::footerHeight() const
{
    Twips height = 0;
    for (Section *section : sectionsOf(SectionKind::PageFooter))
        if (!section->Suppress)
            height += section->Height;
    return height;
}

void Layout::startPage(const Row &row)
{
    m_pageRow = m_stepRow;
    m_pageRowCurrent = m_rowIsCurrent;
    m_document->pages.emplace_back();
    m_y = m_report.TopMargin;
    m_column = 0;
    m_bodyBottom = m_pages ? m_report.pageSize().height() - m_report.BottomMargin - footerHeight()
                           : std::numeric_limits<Twips>::max();
    m_pageHasBody = false;
    m_breakPending = false;
    m_placed.clear();
    if (m_firstPage)
        placeAll(SectionKind::ReportHeader, row); // above the page header on the first page
    placeAll(SectionKind::PageHeader, row);
    m_bodyTop = m_y;
    m_bodyItems = m_document->pages.back().items.size();
}

void Layout::finishPage(const Row &row)
{
    closeColumns();
    m_y = m_bodyBottom;
    placeAll(SectionKind::PageFooter, row);
    // A noted page is laid out again when it is drawn: its drawing is not kept.
    if (m_noting)
        std::vector<DrawItem>().swap(m_document->pages.back().items);
}

void Layout::closeColumns()
{
    if (m_column == 0)
        return;
    m_y = m_rowTop + m_rowHeight;
    m_column = 0;
    m_rowHeight = 0;
}

Twips Layout::columnWidth(int columns) const
{
    const Twips printable = m_report.pageSize().width() - m_report.LeftMargin - m_report.RightMargin;
    return printable / columns;
}

void Layout::place(Section &section, const Row &row)
{
    const int columns = section.Kind == SectionKind::Details ? std::max(1, section.Columns) : 1;
    if (columns == 1)
        closeColumns();
    std::vector<DrawItem> items;
    Twips height = 0;
    {
        const Formatting formatting(*this, row);
        if (section.Format)
            section.Format(m_report, section);
        if (section.Suppress)
            return;
        if (!m_pages) {
            placeRecord(section, row);
            return;
        }
        std::vector<PlacedObject> placed;
        height = makeItems(section, row, items, m_sink ? &placed : nullptr);
        if (m_sink)
            m_sink(section, placed);
    }
    // A section with nothing to print takes no place: it neither starts a page nor takes one.
    if (items.empty() && height <= 0)
        return;
    const bool body = isBody(section.Kind);
    if (body && m_breakPending) {
        finishPage(row);
        startPage(row);
    }
    const bool besideLast = columns > 1 && m_column > 0 && m_column < columns;
    if (!besideLast) {
        closeColumns();
        if (body && section.ShrinkToFit && height > m_bodyBottom - m_y && m_bodyBottom - m_y >= height / 2)
            height = shrinkInto(items, height, m_bodyBottom - m_y);
        if (body && m_pageHasBody && m_y + height > m_bodyBottom && !carryToNextPage(section, height, row)) {
            finishPage(row);
            startPage(row);
            if (section.Kind == SectionKind::Details)
                repeatGroupHeaders(row);
        }
        if (body && section.ShrinkToFit && m_y + height > m_bodyBottom)
            height = shrinkInto(items, height, std::max<Twips>(0, m_bodyBottom - m_y));
        m_rowTop = m_y;
    }
    const Twips x = columns > 1 ? m_column * columnWidth(columns) : 0;
    const QPointF offset(m_report.LeftMargin + x, columns > 1 ? m_rowTop : m_y);
    std::vector<DrawItem> &page = m_document->pages.back().items;
    if (body)
        m_placed.push_back({&section, page.size(), columns > 1 ? m_rowTop : m_y, 0, columns == 1});
    for (DrawItem &item : items) {
        item.rect.translate(offset);
        page.push_back(std::move(item));
    }
    if (columns > 1) {
        m_rowHeight = std::max(m_rowHeight, height);
        if (++m_column == columns)
            closeColumns();
    } else {
        m_y += height;
    }
    if (body) {
        m_placed.back().bottom = columns > 1 ? m_rowTop + m_rowHeight : m_y;
        m_pageHasBody = true;
        m_breakPending = section.NewPageAfter;
    }
}

namespace {

// Whether a page break may not come between two sections placed one after the other.
bool keptTogether(const Section &before, const Section &after)
{
    return after.KeepWithPrevious || before.KeepWithNext;
}

} // namespace

// The section of that height does not fit below the sections placed last, and is kept with the one
// before it: those (the one before it, and before that each one kept with its own predecessor in
// turn) go with it to the next page, when they leave something of the page's body behind and fit
// there with it. False, with nothing moved, when it is not kept so or they do not.
bool Layout::carryToNextPage(const Section &section, Twips height, const Row &row)
{
    if (m_placed.empty() || !keptTogether(*m_placed.back().section, section))
        return false;
    std::size_t from = m_placed.size() - 1;
    while (from > 0 && keptTogether(*m_placed[from - 1].section, *m_placed[from].section))
        --from;
    // Headers are no body left on the page: lines or their totals are.
    const bool leavesBody = std::any_of(m_placed.begin(), m_placed.begin() + qsizetype(from), [](const Placed &p) {
        return p.section->Kind == SectionKind::Details || p.section->Kind == SectionKind::GroupFooter ||
               p.section->Kind == SectionKind::ReportFooter;
    });
    const Twips top = m_placed[from].top;
    const Twips taken = m_placed.back().bottom - top;
    const bool movable =
        std::all_of(m_placed.begin() + from, m_placed.end(), [](const Placed &p) { return p.movable; });
    if (!leavesBody || !movable || taken + height > m_bodyBottom - m_bodyTop)
        return false;

    std::vector<DrawItem> &items = m_document->pages.back().items;
    const std::size_t first = m_placed[from].firstItem;
    std::vector<DrawItem> moved(std::make_move_iterator(items.begin() + qsizetype(first)),
                                std::make_move_iterator(items.end()));
    items.erase(items.begin() + qsizetype(first), items.end());
    std::vector<Placed> sections(m_placed.begin() + qsizetype(from), m_placed.end());
    m_placed.erase(m_placed.begin() + qsizetype(from), m_placed.end());

    finishPage(row);
    startPage(row);
    if (sections.front().section->Kind == SectionKind::Details)
        repeatGroupHeaders(row);
    const Twips shift = m_y - top;
    std::vector<DrawItem> &page = m_document->pages.back().items;
    const std::size_t start = page.size();
    for (DrawItem &item : moved) {
        item.rect.translate(0, shift);
        page.push_back(std::move(item));
    }
    for (Placed placed : sections) {
        placed.firstItem = start + (placed.firstItem - first);
        placed.top += shift;
        placed.bottom += shift;
        m_placed.push_back(placed);
    }
    m_y = m_placed.back().bottom;
    m_pageHasBody = true;
    return true;
}

// The section's items drawn into that room instead of its height: every top and height in the
// proportion of the room to the height. Gives the room.
Twips Layout::shrinkInto(std::vector<DrawItem> &items, Twips height, Twips room)
{
    const double scale = height > 0 ? room / height : 1;
    for (DrawItem &item : items)
        item.rect = QRectF(item.rect.left(), item.rect.top() * scale, item.rect.width(), item.rect.height() * scale);
    return room;
}

// The headers of the groups the details run on in, outermost first, at the top of a new page.
void Layout::repeatGroupHeaders(const Row &row)
{
    for (int group = 1; group <= int(m_groupSlots.size()); ++group)
        for (Section *header : sectionsOf(SectionKind::GroupHeader, group))
            if (header->RepeatOnEachPage)
                place(*header, row);
}

// Without pages: the section's values alone; the texts of fields and summaries are left for the
// export to make where it shows them (formatValue), which most record formats never do.
void Layout::placeRecord(const Section &section, const Row &row)
{
    if (!m_sink)
        return;
    std::vector<PlacedObject> placed;
    placed.reserve(section.ReportObjects.size());
    for (const auto &object : section.ReportObjects)
        if (!object->Suppress)
            placed.push_back(
                {object.get(), valueOf(*object, row), object->Kind == ObjectKind::Text ? object->Text() : QString()});
    m_sink(section, placed);
}

namespace {

// A text that grew past its designed height, where it was designed, and how far it was pushed
// itself.
struct Grower {
    Twips top = 0;
    Twips bottom = 0;
    Twips growth = 0;
    Twips pushed = 0;
};

// How far a point of a section moves down: every text that grew above it pushes it by its growth
// and by however far it was pushed itself. Growers are in the order of their tops.
Twips pushAt(const std::vector<Grower> &growers, Twips y)
{
    Twips push = 0;
    for (const Grower &grower : growers) {
        if (grower.top >= y)
            break;
        if (grower.bottom <= y)
            push = std::max(push, grower.growth + grower.pushed);
    }
    return push;
}

void settle(std::vector<Grower> &growers)
{
    std::sort(growers.begin(), growers.end(), [](const Grower &a, const Grower &b) { return a.top < b.top; });
    for (Grower &grower : growers)
        grower.pushed = pushAt(growers, grower.top);
}

// The bands of a section taken out by objects that shrank, as disjoint intervals in order.
using Bands = std::vector<std::pair<Twips, Twips>>;

// The shrunk objects' bands less every band an object drawn in the section stands in.
Bands shrunkBands(const Bands &shrunk, const Bands &drawn)
{
    Bands free;
    for (auto [top, bottom] : shrunk) {
        Bands pieces{{top, bottom}};
        for (auto [from, to] : drawn) {
            Bands left;
            for (auto [a, b] : pieces) {
                if (to <= a || from >= b) {
                    left.emplace_back(a, b);
                    continue;
                }
                if (from > a)
                    left.emplace_back(a, from);
                if (to < b)
                    left.emplace_back(to, b);
            }
            pieces = std::move(left);
        }
        free.insert(free.end(), pieces.begin(), pieces.end());
    }
    std::sort(free.begin(), free.end());
    Bands merged;
    for (auto band : free) {
        if (!merged.empty() && band.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, band.second);
        else
            merged.push_back(band);
    }
    return merged;
}

// How far a point of a section moves up: the bands taken out above it.
Twips pullAt(const Bands &bands, Twips y)
{
    Twips pull = 0;
    for (auto [top, bottom] : bands)
        if (top < y)
            pull += std::min(bottom, y) - top;
    return pull;
}

bool showsNothing(const DrawItem &item)
{
    return item.type == DrawItem::Type::Text && item.text.isEmpty() && !item.special && item.back == kTransparent &&
           std::all_of(std::begin(item.sides), std::end(item.sides),
                       [](LineStyle side) { return side == LineStyle::None; });
}

} // namespace

// Captions whose object shows nothing (or is not printed at all) are dropped, and so is a caption of
// a dropped caption: each caption's names are followed to their end, every object on the way
// showing something (never further than the section's objects, should names ever run in a ring).
void Layout::dropLabelsWithoutValues(std::vector<Made> &made)
{
    const auto find = [&made](const QString &name) -> const Made * {
        for (const Made &one : made)
            if (one.object->Name == name)
                return &one;
        return nullptr;
    };
    for (Made &label : made) {
        const Made *link = &label;
        for (std::size_t step = 0; !label.dropped && !link->object->LabelOf.isEmpty(); ++step) {
            link = find(link->object->LabelOf);
            label.dropped = !link || showsNothing(link->item) || step == made.size();
        }
    }
}

// The section's draw items at its own origin; gives the height it takes. A text that grows pushes
// down whatever lies below it in the section (and a box or line that reaches below it stretches),
// so that nothing prints over it; one that shrinks and shows nothing gives its band up. A picture set for the instance
// is drawn above the section's other objects, so placeholders stacked on it hide nothing.
Twips Layout::makeItems(const Section &section, const Row &row, std::vector<DrawItem> &items,
                        std::vector<PlacedObject> *placed) const
{
    std::vector<Made> made;
    made.reserve(section.ReportObjects.size());
    for (const auto &object : section.ReportObjects) {
        const InstanceFormat *own = instanceOf(*object);
        if (own && own->suppress ? *own->suppress : object->Suppress)
            continue;
        Twips needed = 0;
        DrawItem item = itemFor(*object, row, own, needed);
        made.push_back({std::move(item), object.get(), needed, own && own->picture});
    }
    dropLabelsWithoutValues(made);
    std::vector<Grower> growers;
    Bands shrunk;
    Bands drawn;
    for (Made &one : made) {
        const ReportObject &object = *one.object;
        if (one.dropped && !object.CanShrink)
            continue;
        one.shrunk = object.CanShrink && (one.dropped || showsNothing(one.item));
        if (one.dropped)
            one.item.text.clear();
        if (placed && !one.dropped)
            placed->push_back({&object, valueOf(object, row), one.item.text});
        if (one.needed > object.Height && isTextual(object.Kind))
            growers.push_back({object.Top, object.Bottom(), one.needed - object.Height});
        if (one.shrunk)
            shrunk.emplace_back(object.Top, object.Bottom());
        else if (!(one.item.type == DrawItem::Type::Picture && one.item.image.isNull()))
            drawn.emplace_back(std::min(object.Top, object.Bottom()), std::max(object.Top, object.Bottom()));
    }
    settle(growers);
    const Bands out = shrunkBands(shrunk, drawn);
    const auto moved = [&](Twips y) { return y + pushAt(growers, y) - pullAt(out, y); };
    Twips height = moved(section.Height);
    items.reserve(made.size());
    std::vector<DrawItem> onTop;
    for (Made &one : made) {
        if (one.shrunk || one.dropped)
            continue;
        const ReportObject &object = *one.object;
        const Twips top = moved(object.Top);
        if (one.item.type == DrawItem::Type::Box || one.item.type == DrawItem::Type::Line) {
            const Twips bottom = moved(object.Bottom());
            one.item.rect = QRectF(object.Left, top, object.Width, bottom - top);
            height = std::max(height, std::max(top, bottom));
        } else {
            one.item.rect.moveTop(top);
            height = std::max(height, top + one.needed);
        }
        // An empty picture draws nothing: no item of it goes into the pages.
        if (one.item.type == DrawItem::Type::Picture && one.item.image.isNull())
            continue;
        (one.onTop ? onTop : items).push_back(std::move(one.item));
    }
    for (DrawItem &item : onTop)
        items.push_back(std::move(item));
    return height;
}

const InstanceFormat *Layout::instanceOf(const ReportObject &object) const
{
    const auto &instance = m_report.m_instance;
    if (instance.empty())
        return nullptr;
    const auto found = instance.find(&object);
    return found == instance.end() ? nullptr : &found->second;
}

QVariant Layout::fieldValue(const QString &column) const
{
    if (!m_row)
        return {};
    if (const auto found = m_slots.constFind(column.toLower()); found != m_slots.constEnd())
        return (*m_row)[std::size_t(found.value())];
    const int index = m_rowIsCurrent ? columnIndex(column) : -1;
    return index >= 0 ? m_records.value(index) : QVariant();
}

QVariant Layout::objectValue(const ReportObject &object) const
{
    if (!m_row)
        return {};
    switch (object.Kind) {
    case ObjectKind::Field:
    case ObjectKind::Summary:
        return valueOf(object, *m_row);
    case ObjectKind::Special:
        return object.Special == SpecialValue::RecordNumber ? QVariant(m_recordNumber) : QVariant();
    case ObjectKind::Text: {
        const InstanceFormat *own = instanceOf(object);
        return own && own->text ? *own->text : object.Text();
    }
    default:
        return {};
    }
}

// ---- Objects ------------------------------------------------------------------------------------

namespace {

// Text that only joins two values: blanks and punctuation.
bool isJoiner(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace() || c.isPunct(); });
}

} // namespace

// One pass over the text: each marker in turn gives way to its value, so a value holding braces
// stays as typed. A joiner waits for the next value that shows.
QString Layout::embeddedText(const ReportObject &object, const QString &text, const Row &row) const
{
    const auto markers = m_embedded.find(&object);
    if (markers == m_embedded.end())
        return text;
    static const QRegularExpression marker(QStringLiteral("\\{([^{}]+)\\}"));
    QString out;
    qsizetype from = 0;
    std::size_t index = 0;
    bool shown = false; // a value shows since the last text that is no joiner
    std::optional<QString> joiner;
    for (auto match = marker.globalMatch(text); match.hasNext() && index < markers->second.size(); ++index) {
        const QRegularExpressionMatch found = match.next();
        const QString before = text.mid(from, found.capturedStart() - from);
        if (index == 0 || !isJoiner(before)) {
            out += before;
            joiner.reset();
            shown = false;
        } else if (shown && !joiner) {
            joiner = before;
        }
        const QString value = formatValue(row[std::size_t(markers->second[index])], object);
        if (!value.isEmpty()) {
            out += joiner.value_or(QString()) + value;
            joiner.reset();
            shown = true;
        }
        from = found.capturedEnd();
    }
    out += text.mid(from);
    return out;
}

QVariant Layout::valueOf(const ReportObject &object, const Row &row) const
{
    switch (object.Kind) {
    case ObjectKind::Field: {
        const auto slot = m_objectSlot.find(&object);
        return slot == m_objectSlot.end() ? QVariant() : row[slot->second];
    }
    case ObjectKind::Summary:
        return summaryValue(object);
    default:
        return {};
    }
}

DrawItem Layout::itemFor(const ReportObject &object, const Row &row, const InstanceFormat *own, Twips &needed) const
{
    DrawItem item;
    item.name = object.Name;
    item.rect = QRectF(object.Left, object.Top, object.Width, object.Height);
    needed = object.Height;
    switch (object.Kind) {
    case ObjectKind::Line:
        item.type = DrawItem::Type::Line;
        break;
    case ObjectKind::Box:
        item.type = DrawItem::Type::Box;
        break;
    case ObjectKind::Picture:
        item.type = DrawItem::Type::Picture;
        item.image = own && own->picture ? *own->picture : object.Picture;
        break;
    default:
        item.type = DrawItem::Type::Text;
        break;
    }
    item.lineStyle = object.LineStyle;
    item.lineColor = object.LineColor;
    item.thickness = object.LineThickness;
    item.fill = object.FillColor;
    item.shadow = object.HasDropShadow;
    if (!isTextual(object.Kind))
        return item;

    item.font = object.Font;
    item.color = object.TextColor;
    item.back = object.BackColor;
    item.align = object.HorAlignment;
    item.wrap = object.CanGrow;
    item.sides[0] = object.LeftLineStyle;
    item.sides[1] = object.TopLineStyle;
    item.sides[2] = object.RightLineStyle;
    item.sides[3] = object.BottomLineStyle;
    item.borderColor = object.BorderColor;
    if (object.Kind == ObjectKind::Special && object.Special == SpecialValue::RecordNumber) {
        item.text = QString::number(m_recordNumber);
        return item;
    }
    if (object.Kind == ObjectKind::Special) {
        item.special = object.Special;
        return item;
    }
    if (own && own->text)
        item.text = *own->text;
    else if (object.Kind == ObjectKind::Text)
        item.text = object.EmbedsFields ? embeddedText(object, object.Text(), row) : object.Text();
    else
        item.text = formatValue(valueOf(object, row), object);
    if (object.CanGrow && !item.text.isEmpty()) {
        const QFontMetricsF metrics(twipsFont(object.Font));
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, object.Width, 1e7), Qt::TextWordWrap, item.text);
        needed = std::max(object.Height, bounds.height());
        item.rect.setHeight(needed);
    }
    return item;
}

} // namespace reporting

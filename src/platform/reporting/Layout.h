#pragma once
// The one pass that makes a report's pages: the records read once from the first, group headers
// and footers where a group's value changes, summaries kept as the rows go by, sections moved to a
// new page where they no longer fit above the page footer. The pass runs each record's steps (its
// sections placed, its summaries kept) in turn, so that a page can be laid out again from the step
// that started it and the state the pass noted there.
#include "platform/numbers/Currency.h"
#include "platform/reporting/Document.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace reporting {

// One object of a placed section as the record exports see it: its value (fields and summaries;
// invalid for the others) and the text it shows (without pages: texts only; Export.h's shownText
// makes the others').
struct PlacedObject {
    const ReportObject *object = nullptr;
    QVariant value;
    QString text;
};
// Told every section as it is placed, in print order, with its objects that are not suppressed.
using SectionSink = std::function<void(const Section &section, const std::vector<PlacedObject> &objects)>;

class Layout {
public:
    Layout(Report &report, db::Recordset records);
    ~Layout();
    Layout(const Layout &) = delete;
    Layout &operator=(const Layout &) = delete;
    std::shared_ptr<const Document> run();
    // The report's pages counted and noted in one pass, each laid out again from its note, over the
    // report and its records, when it is drawn (Report::makePagesDrawnWhenShown). The report must
    // stay as it is and its records stay open while the pages are drawn.
    static std::shared_ptr<const Document> pagesDrawnWhenShown(const std::shared_ptr<Report> &report);
    // Every placed section goes to the sink too. Without pages the run makes one endless page and
    // keeps no drawing, which is all a record export needs.
    void setSectionSink(SectionSink sink, bool pages);

    // For the Format hooks, while a section is formatted (Report::FieldValue, ObjectValue).
    QVariant fieldValue(const QString &column) const;
    QVariant objectValue(const ReportObject &object) const;

private:
    using Row = std::vector<QVariant>;
    struct Accumulator {
        int decimals = 4; // what the summary prints: each value is added as rounded to them
        num::Currency sum;
        qint64 count = 0;
        QVariant minimum;
        QVariant maximum;
    };

    class Formatting;
    // An object of a section being made: its drawing, the height it needs, and how it is left out.
    struct Made {
        DrawItem item;
        const ReportObject *object = nullptr;
        Twips needed = 0;
        bool onTop = false; // a picture set for the instance, drawn over the rest
        bool shrunk = false;
        bool dropped = false; // a caption whose object shows nothing
    };
    static void dropLabelsWithoutValues(std::vector<Made> &made);

    // A step of the run: a section placed, the summaries of groups started again, a record
    // counted, the last page finished.
    struct Step {
        enum class Kind { Place, Reset, Count, Finish };
        Kind kind = Kind::Place;
        Section *section = nullptr;
        bool previous = false; // placed with the record before (a group's footer)
        bool current = false;  // the recordset stands on the section's record
        int group = 0;         // Reset: from this group inwards
    };
    // The step to run next: of the record at that position (the end of the records past the last).
    struct Cursor {
        qint64 record = 0;
        std::size_t step = 0;
    };
    struct PageNote;
    class NotedPages;

    void begin();
    void resolveColumns();
    int slotOf(const QString &column);
    int columnIndex(const QString &column) const;
    Row readRow() const;
    Row rowAt(qint64 position);
    void makeSteps();
    std::vector<Step> makeSteps(bool first, bool end, int changed) const;
    const std::vector<Step> &stepsOf(bool first, bool end, int changed) const;
    int changedGroup(const Row &row, const Row &previous) const;
    void execute(const Step &step, const Row &row, const Row &previous);
    void runSteps(Cursor from);
    bool pageStarted(Cursor next);
    void notePage(Cursor next);
    Page replay(const PageNote *note);

    std::vector<Section *> sectionsOf(SectionKind kind, int group = 0) const;
    void placeAll(SectionKind kind, const Row &row, int group = 0);
    void place(Section &section, const Row &row);
    void placeRecord(const Section &section, const Row &row);
    Twips makeItems(const Section &section, const Row &row, std::vector<DrawItem> &items,
                    std::vector<PlacedObject> *placed = nullptr) const;
    void repeatGroupHeaders(const Row &row);
    void closeColumns();
    Twips columnWidth(int columns) const;
    void startPage(const Row &row);
    void finishPage(const Row &row);
    bool carryToNextPage(const Section &section, Twips height, const Row &row);
    static Twips shrinkInto(std::vector<DrawItem> &items, Twips height, Twips room);
    Twips footerHeight() const;

    DrawItem itemFor(const ReportObject &object, const Row &row, const InstanceFormat *own, Twips &needed) const;
    const InstanceFormat *instanceOf(const ReportObject &object) const;
    QVariant valueOf(const ReportObject &object, const Row &row) const;
    QString embeddedText(const ReportObject &object, const QString &text, const Row &row) const;
    QVariant summaryValue(const ReportObject &object) const;
    void accumulate(const Row &row);
    void resetSummaries(int fromGroup);

    Report &m_report;
    db::Recordset m_records;
    SectionSink m_sink;
    bool m_pages = true;
    std::shared_ptr<Document> m_document;
    Twips m_y = 0;
    Twips m_bodyBottom = 0;
    bool m_pageHasBody = false;
    bool m_breakPending = false;
    bool m_firstPage = true;

    // A body section placed on the page being made: where its drawing begins among the page's items
    // and the band it takes, so that a section kept with it can take it to the next page.
    struct Placed {
        const Section *section = nullptr;
        std::size_t firstItem = 0;
        Twips top = 0;
        Twips bottom = 0;
        bool movable = true; // details in columns stay where they stand
    };
    std::vector<Placed> m_placed;
    Twips m_bodyTop = 0;         // where the page's body begins, below its headers
    std::size_t m_bodyItems = 0; // the page's items before its body: its headers'

    std::vector<std::vector<Step>> m_steps; // by the outermost group a record changes; then the ends
    qint64 m_stepRow = -1;                  // the record of the row the step running places
    qint64 m_pageRow = -1;                  // the record of the row the page's headers show
    bool m_pageRowCurrent = false;
    bool m_noting = false;    // noting each page as it is started, keeping no drawing
    bool m_replaying = false; // laying one page out again: done when the next is started
    std::vector<PageNote> m_notes;

    // The instance being formatted: its row, whether the recordset stands on its record.
    const Row *m_row = nullptr;
    bool m_rowIsCurrent = false;
    qint64 m_recordNumber = 0;
    // Details in columns: the next column of the open row (0: none open), its top and height.
    int m_column = 0;
    Twips m_rowTop = 0;
    Twips m_rowHeight = 0;

    QHash<QString, int> m_slots;   // column name (lower case) -> slot in a row
    std::vector<int> m_fieldIndex; // slot -> the recordset's field index, -1: no such column
    std::vector<int> m_groupSlots; // group number - 1 -> slot
    std::unordered_map<const ReportObject *, int> m_objectSlot;
    std::unordered_map<const ReportObject *, Accumulator> m_sums;
    std::unordered_map<const ReportObject *, int> m_sumGroup; // 0: the whole report
    // Texts with "{column}" markers: the slot of each marker, in order.
    std::unordered_map<const ReportObject *, std::vector<int>> m_embedded;
};

} // namespace reporting

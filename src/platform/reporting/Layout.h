#pragma once
// The one pass that makes a report's pages: the records read once from the first, group headers
// and footers where a group's value changes, summaries kept as the rows go by, sections moved to a
// new page where they no longer fit above the page footer.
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
    std::shared_ptr<const Document> run();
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

    void resolveColumns();
    int slotOf(const QString &column);
    int columnIndex(const QString &column) const;
    Row readRow() const;
    void runRecords();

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
    Twips m_bodyTop = 0; // where the page's body begins, below its headers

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

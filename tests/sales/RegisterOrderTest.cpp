// The document and lines registers read in the orders they open with and in the documents' order as
// an index gives them: a list sorts neither the documents nor the lines of the register (at most a
// document's own lines), and its work grows as its rows do, by the engine's own counters.
#include "SaveFixture.h"

#include "platform/db/Db.h"
#include "purchases/PurchaseLists.h"
#include "sales/SalesRegisters.h"

namespace {

// Documents of one line each (and a purchase's VAT line), numbered from `from`.
void addDocuments(db::Database &base, int from, int count)
{
    db::Transaction adding(base);
    for (int i = from; i < from + count; ++i) {
        const QString number = QStringLiteral("%1/02/24").arg(i);
        const QDateTime issued(QDate(2024, 2, 10), QTime(0, 0));
        base.execute(
            "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok) VALUES (1, 'FVAT', ?, ?, 2, 2024)",
            {number, issued});
        base.execute("INSERT INTO fapoz (Indrsp, Inddok, Numer, Pozycja, WskKor, Miesiac, Rok) "
                     "VALUES (1, 'FVAT', ?, 1, 0, 2, 2024)",
                     {number});
        base.execute("INSERT INTO zadok (Indrza, Numer, Data, Inddok, Miesiac, Rok) VALUES (1, ?, ?, 'FZ', 2, 2024)",
                     {number, issued});
        base.execute("INSERT INTO zapoz (Indrza, Numer, Data, Indvat, Miesiac, Rok) VALUES (1, ?, ?, '23', 2, 2024)",
                     {number, issued});
    }
    adding.commit();
}

// The engine's work of reading a list whole as a window does: its keys, then every page.
db::EngineWork listRead(db::Database &base, const QString &query, qint64 rows)
{
    const db::EngineWork before = base.engineWork();
    db::Recordset list = base.openList(query);
    EXPECT_EQ(list.fetch(rows + 1), rows);
    for (qint64 row = 0; row < rows; ++row)
        list.valueAt(row, 0);
    const db::EngineWork after = base.engineWork();
    return {after.steps - before.steps, after.sorts - before.sorts, after.scanSteps - before.scanSteps};
}

TEST_F(SaveFixture, RegistersReadInAnIndexsOrder)
{
    const QString documents = sales::documentsSelect() + " WHERE fadok.Indrsp = 1 ORDER BY ";
    const QString lines = sales::linesSelect() + " WHERE fapoz.Indrsp = 1 ORDER BY ";
    const QString purchaseLines = QString::fromUtf8(purchases::LineListSelect) + " WHERE zapoz.Indrza = 1 ORDER BY ";
    const QString purchaseDocuments =
        QString::fromUtf8(purchases::DocumentListSelect) + " WHERE zadok.Indrza = 1 ORDER BY ";
    // In the documents' order a document's own lines (or VAT lines) may come sorted, not more.
    const struct {
        QString query;
        bool linesOfADocumentSorted;
    } cases[] = {
        {documents + sales::kDocumentsOrder, false},
        {lines + "1", false},
        {lines + sales::kLinesNumberOrder, true},
        {purchaseDocuments + "1", false},
        {purchaseDocuments + QString::fromUtf8(purchases::DocumentNumberOrder), false},
        {purchaseLines + "1", false},
        {purchaseLines + QString::fromUtf8(purchases::LineNumberOrder), true},
    };
    constexpr int kSmall = 300;
    constexpr int kPage = 100; // rows a list reads at a time
    addDocuments(base(), 1, kSmall);
    std::vector<db::EngineWork> small;
    for (const auto &c : cases)
        small.push_back(listRead(base(), c.query, kSmall));
    addDocuments(base(), kSmall + 1, kSmall);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].query.toStdString());
        const db::EngineWork large = listRead(base(), cases[i].query, 2 * kSmall);
        // Each document's lines sorted once; those of the first page up to twice more as the list opens
        // (the keys that tell the order, then the page itself).
        EXPECT_LE(large.sorts, cases[i].linesOfADocumentSorted ? quint64(2 * kSmall + 3 * kPage) : 0U);
        EXPECT_LE(large.steps, small[i].steps * 21 / 10) << "twice the rows, at most 2.1 times the work";
        EXPECT_LE(large.scanSteps, small[i].scanSteps * 21 / 10 + 10);
    }
}

} // namespace

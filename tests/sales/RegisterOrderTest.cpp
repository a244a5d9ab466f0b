// The document and lines registers read in the orders they open with and in the documents' order as
// an index gives them: neither the first screen nor a read that goes on from where a list stands
// sorts the documents or lines of the register (at most a document's own lines).
#include "SaveFixture.h"

#include "purchases/PurchaseLists.h"
#include "sales/SalesRegisters.h"

namespace {

// The engine's plan of a statement, a step a line.
QStringList planOf(sqlite3 *handle, const QString &sql)
{
    QStringList steps;
    sqlite3_stmt *plan = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(handle, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &plan, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(handle);
    while (sqlite3_step(plan) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    return steps;
}

TEST_F(SaveFixture, RegistersReadInAnIndexsOrder)
{
    for (int i = 1; i <= 120; ++i) {
        const QString number = QStringLiteral("%1/02/24").arg(i);
        base().execute(
            "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok) VALUES (1, 'FVAT', ?, ?, 2, 2024)",
            {number, QDateTime(QDate(2024, 2, 10), QTime(0, 0))});
        base().execute("INSERT INTO fapoz (Indrsp, Inddok, Numer, Pozycja, WskKor, Miesiac, Rok) "
                       "VALUES (1, 'FVAT', ?, 1, 0, 2, 2024)",
                       {number});
        base().execute("INSERT INTO zadok (Indrza, Numer, Data, Inddok, Miesiac, Rok) VALUES (1, ?, ?, 'FZ', 2, 2024)",
                       {number, QDateTime(QDate(2024, 2, 10), QTime(0, 0))});
        base().execute("INSERT INTO zapoz (Indrza, Numer, Data, Indvat, Miesiac, Rok) VALUES (1, ?, ?, '23', 2, 2024)",
                       {number, QDateTime(QDate(2024, 2, 10), QTime(0, 0))});
    }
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
    // The statements the engine runs for the recordsets: the first read and the reads that go on.
    QStringList reads;
    sqlite3_trace_v2(
        base().handle(), SQLITE_TRACE_STMT,
        [](unsigned, void *context, void *stmt, void *) {
            const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(stmt)));
            if (sql.startsWith(QLatin1String("WITH vd_q")))
                static_cast<QStringList *>(context)->append(sql);
            return 0;
        },
        &reads);
    for (const auto &[query, linesSorted] : cases) {
        SCOPED_TRACE(query.toStdString());
        reads.clear();
        db::Recordset list = base().openRecordset(query, db::RecordsetType::Snapshot);
        list.moveLast();
        EXPECT_EQ(list.recordCount(), 120);
        ASSERT_GE(reads.size(), 2) << "the first read and those that go on";
        for (const QString &read : reads) {
            const QStringList plan = planOf(base().handle(), read);
            QStringList sorted = plan.filter(QStringLiteral("TEMP B-TREE"));
            if (linesSorted) // the terms after the document's number and its tie-breaking rowids
                sorted.removeAll(QStringLiteral("USE TEMP B-TREE FOR LAST 4 TERMS OF ORDER BY"));
            EXPECT_TRUE(sorted.isEmpty()) << plan.join('\n').toStdString();
        }
    }
    sqlite3_trace_v2(base().handle(), 0, nullptr, nullptr);
}

} // namespace

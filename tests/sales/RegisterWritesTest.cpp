// The sales register window open over more documents than its first screen while documents are
// saved and deleted: no write makes it read ahead, the rows it has read stay as they were, the rest it
// reads as the register now is (no document twice), and the refresh shows the register as it now is.
#include "SaveFixture.h"

#include "sales/DocumentDelete.h"
#include "sales/karFADOK.h"

#include <QApplication>
#include <QSet>

#include <algorithm>

TEST_F(SaveFixture, OpenRegisterStaysReadableAndRightThroughSavesAndDeletes)
{
    const qint32 reg = current();
    QStringList february;
    for (int i = 1; i <= 150; ++i) {
        february << QStringLiteral("%1/02/24").arg(i);
        base().execute("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Nazkon, WartNetto, WartVAT, WartBrutto, "
                       "Miesiac, Rok, Wskzam) VALUES (?, 'FVAT', ?, ?, 'Kupujący', 100, 23, 123, 2, 2024, False)",
                       {reg, february.last(), QDate(2024, 2, 1 + i % 28)});
    }
    sales::karFADOK window;
    window.resize(1200, 700);
    window.open(base());
    window.show();
    QApplication::processEvents();
    db::Recordset &rows = window.DataSource()->Recordset();
    const auto numbers = [&](qint64 count) {
        QStringList shown;
        const int numer = rows.fieldIndex("Numer");
        for (qint64 row = 0; row < rows.fetch(count); ++row)
            shown << rows.valueAt(row, numer).toString();
        return shown;
    };
    const auto sorted = [](QStringList list) {
        std::sort(list.begin(), list.end());
        return list;
    };
    window.grid()->setBookmark(60);
    ASSERT_FALSE(rows.allFetched());
    const qint64 read = rows.fetch(0);
    const QStringList readBefore = numbers(read);

    sales::SalesDocument invoice = document();
    ASSERT_TRUE(save(invoice).stored());
    const QString saved = value("SELECT Numer FROM fadok WHERE Datawyst = ?", {invoice.issueDate}).toString();
    ASSERT_FALSE(saved.isEmpty());
    ASSERT_TRUE(sales::UsunDokument(nullptr, base(), sales::currentDeletion(reg, "7/02/24", QDate(2024, 2, 8), false)));
    ASSERT_TRUE(save(document()).stored());

    EXPECT_EQ(rows.fetch(0), read) << "a write made the window read ahead";
    EXPECT_EQ(window.currentValue("Numer").toString(), rows.valueAt(60, rows.fieldIndex("Numer")).toString());
    EXPECT_EQ(numbers(read), readBefore);
    const QStringList all = numbers(1000);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size()) << "no document twice";

    window.KarRefresh(false);
    QStringList now = february;
    now.removeOne("7/02/24");
    now << saved
        << value("SELECT Max(Numer) FROM fadok WHERE Datawyst = ? And Numer <> ?", {invoice.issueDate, saved})
               .toString();
    EXPECT_EQ(sorted(numbers(1000)), sorted(now));
    EXPECT_TRUE(errors.reports().empty());
}

// The sales register window open over more documents than its first screen while documents are
// saved and deleted: no write makes it read ahead, the rows it has read stay as they were, the rest it
// reads as the register now is (no document twice), and the refresh shows the register as it now is.
#include "SaveFixture.h"

#include "masterdata/karSWKON.h"
#include "masterdata/karSWPRO.h"
#include "purchases/karZADOK.h"
#include "sales/DocumentDelete.h"
#include "sales/karFADOK.h"
#include "sales/karFAPOZ.h"
#include "shell/PrgStan.h"
#include "support/ListLength.h"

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
    testing_support::waitForLength(window.DataSource()->Recordset()); // the program goes on meanwhile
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
    const qint64 read = rows.fetch(0);
    ASSERT_EQ(read, 150) << "a list knows all its rows";
    const QStringList readBefore = numbers(read);

    sales::SalesDocument invoice = document();
    ASSERT_TRUE(save(invoice).stored());
    const QString saved = value("SELECT Numer FROM fadok WHERE Datawyst = ?", {invoice.issueDate}).toString();
    ASSERT_FALSE(saved.isEmpty());
    ASSERT_EQ(sales::UsunDokument(nullptr, base(), sales::currentDeletion(reg, "7/02/24", QDate(2024, 2, 8), false)),
              sales::DeleteOutcome::Deleted);
    ASSERT_TRUE(save(document()).stored());

    EXPECT_EQ(rows.fetch(0), read) << "the window's rows are those it opened with";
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

// An office's day at a small size: the windows a user leaves open and never refreshes - a second
// sales register, the lines register, contractors, products, purchases - beside a sales register
// refreshed after each save. No save reads any of their lists, no read is left open between saves,
// and the log is written back whole after each of them (no window holds any of it).
TEST_F(SaveFixture, SavesReadNoWindowsList)
{
    const qint32 reg = current();
    for (int i = 1; i <= 300; ++i) {
        base().execute("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Nazkon, WartNetto, WartVAT, WartBrutto, "
                       "Miesiac, Rok, Wskzam) VALUES (?, 'FVAT', ?, ?, 'Kupujący', 100, 23, 123, 2, 2024, False)",
                       {reg, QStringLiteral("%1/02/24").arg(i), QDate(2024, 2, 1 + i % 28)});
        base().execute("INSERT INTO fapoz (Indrsp, Inddok, Numer, Datawyst, Pozycja, WskKor, Nazwa, Miesiac, Rok) "
                       "VALUES (?, 'FVAT', ?, ?, 1, 0, 'Towar', 2, 2024)",
                       {reg, QStringLiteral("%1/02/24").arg(i), QDate(2024, 2, 1 + i % 28)});
        base().execute("INSERT INTO swkon (Indgko, Symbol, Nazwa, Aktywny) VALUES (1, ?, ?, True)",
                       {QStringLiteral("K%1").arg(i), QStringLiteral("Kontrahent %1").arg(i)});
    }
    base().execute("INSERT INTO swrza (Nazwa, Rodzaj, Dokumenty, Indwal) VALUES ('Zakupy', 'V', 'FZ;', 'PLN')");
    shell::PurchaseRegister &purchaseRegister = shell::PrgStan().ZakRejestr;
    purchaseRegister.Indrza = count("SELECT Max(Indrza) FROM swrza");
    purchaseRegister.nazwa = "Zakupy";
    for (int i = 1; i <= 300; ++i)
        base().execute("INSERT INTO zadok (Indrza, Numer, Data, Inddok, Miesiac, Rok) VALUES (?, ?, ?, 'FZ', 2, 2024)",
                       {purchaseRegister.Indrza, QStringLiteral("Z%1").arg(i), QDate(2024, 2, 10)});
    const auto opened = [&](auto window) {
        window->resize(1000, 600);
        window->open(base());
        window->show();
        return window;
    };
    const std::unique_ptr<sales::karFADOK> refreshed = opened(std::make_unique<sales::karFADOK>());
    const std::unique_ptr<sales::karFADOK> second = opened(std::make_unique<sales::karFADOK>());
    const std::unique_ptr<sales::karFAPOZ> lines = opened(std::make_unique<sales::karFAPOZ>());
    const std::unique_ptr<masterdata::karSWKON> contractors = opened(std::make_unique<masterdata::karSWKON>());
    const std::unique_ptr<masterdata::karSWPRO> products = opened(std::make_unique<masterdata::karSWPRO>());
    const std::unique_ptr<purchases::karZADOK> purchases = opened(std::make_unique<purchases::karZADOK>());
    QApplication::processEvents();
    for (framework::RegisterWindowBase *window : std::initializer_list<framework::RegisterWindowBase *>{
             refreshed.get(), second.get(), lines.get(), contractors.get(), products.get(), purchases.get()})
        testing_support::waitForLength(window->DataSource()->Recordset()); // the program goes on meanwhile
    for (framework::RegisterWindowBase *window :
         std::initializer_list<framework::RegisterWindowBase *>{second.get(), lines.get(), contractors.get()})
        EXPECT_GT(window->DataSource()->Recordset().fetch(0), 100) << "more rows than a page";

    for (int saved = 0; saved < 20; ++saved) {
        const quint64 listReads = base().listReads();
        sales::SalesDocument invoice = document();
        ASSERT_TRUE(save(invoice).stored());
        EXPECT_EQ(base().listReads(), listReads) << "a save read a window's list";
        EXPECT_EQ(base().openReads(), 0);
        int log = 0, written = 0;
        ASSERT_EQ(sqlite3_wal_checkpoint_v2(base().handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &written),
                  SQLITE_OK);
        EXPECT_EQ(written, log) << "every frame of the log written back";
        refreshed->KarRefresh(false);
        QApplication::processEvents();
    }
    second->DataSource()->Recordset().moveLast();
    EXPECT_GT(base().listReads(), 0U) << "a window reading on is counted";
    EXPECT_TRUE(errors.reports().empty());
}

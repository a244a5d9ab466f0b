// The file on a network share (tests/support/TwoHosts.h): a register's list and the balance read on
// one computer while two others save into the file show each row once and the figures of one state.
#include "analyses/Balance.h"
#include "analyses/Money.h"
#include "platform/db/Db.h"
#include "support/TwoHosts.h"

#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using testing_support::SharedFolder;
using testing_support::Workstation;

// The balance's rows by section: its totals and the sums of their breakdowns, in ten-thousandths.
struct BalanceRows {
    std::map<QString, qint64> sums; // "A" sales, "C" purchases, "E" the balance; "B" and "D" their breakdowns

    qint64 operator[](const char *section) const
    {
        const auto found = sums.find(QLatin1String(section));
        return found == sums.end() ? 0 : found->second;
    }
};

qint64 amount(const QVariant &value)
{
    return value.isNull() ? 0 : analyses::moneyOf(value).raw();
}

BalanceRows balance(db::Database &file)
{
    analyses::BalanceChoice choice;
    choice.kind = QStringLiteral("B");
    choice.grouping = QStringLiteral("R");
    choice.firstMonth = choice.lastMonth = QStringLiteral("5.2024");
    db::Recordset rows = file.openRecordset(analyses::BilansSql(choice), db::RecordsetType::Snapshot);
    BalanceRows read;
    for (; !rows.eof(); rows.moveNext()) {
        read.sums[rows.value(0).toString()] += amount(rows.value(5));
    }
    return read;
}

TEST(SharedFile, AListAndTheBalanceReadWhileOtherComputersSaveShowOneState)
{
    std::unique_ptr<SharedFolder> share;
    try {
        share = std::make_unique<SharedFolder>(3);
    } catch (const std::exception &missing) {
        FAIL() << missing.what();
    }
    const QString name = QStringLiteral("biuro.mdb");
    Workstation preparing(QStringLiteral(VENDRO_PROBE), {QStringLiteral("prepare"), share->on(1, name)});
    ASSERT_EQ(preparing.restOfLines(), QStringList{QStringLiteral("prepared")}) << preparing.errors().toStdString();
    Workstation sales(QStringLiteral(VENDRO_PROBE),
                      {QStringLiteral("saves"), share->on(1, name), QStringLiteral("S"), QStringLiteral("60")});
    Workstation purchases(QStringLiteral(VENDRO_PROBE),
                          {QStringLiteral("saves"), share->on(2, name), QStringLiteral("Z"), QStringLiteral("60")});
    db::Workspace workspace;
    db::Database file = workspace.openDatabase(share->on(0, name));
    int reads = 0;
    qint64 listed = 0;
    // Until both have saved their last, and once more after.
    for (bool last = false; !last; ++reads) {
        last = sales.finished() && purchases.finished();
        db::Recordset list = file.openList(QStringLiteral("SELECT Numer, WartBrutto FROM fadok ORDER BY Numer"));
        QSet<QString> numbers;
        qint64 rows = 0;
        for (; !list.eof(); list.moveNext(), ++rows)
            numbers.insert(list.value(0).toString());
        EXPECT_EQ(numbers.size(), rows) << "each row once";
        EXPECT_GE(rows, listed) << "no row lost since the last read";
        listed = rows;
        const BalanceRows figures = balance(file);
        EXPECT_EQ(figures["A"], figures["B"]) << "sales and their breakdown";
        EXPECT_EQ(figures["C"], figures["D"]) << "purchases and their breakdown";
        EXPECT_EQ(figures["E"], figures["A"] - figures["C"]) << "the balance of the sales and purchases it shows";
        db::endReads(); // the program waits for the user
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_EQ(listed, 60);
    for (Workstation *saver : {&sales, &purchases}) {
        const QStringList told = saver->restOfLines();
        EXPECT_EQ(told.filter(QStringLiteral("stored ")).size(), 60) << told.join(u'\n').toStdString();
    }
    EXPECT_GT(reads, 1);
}

} // namespace

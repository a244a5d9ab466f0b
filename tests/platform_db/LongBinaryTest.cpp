// Writing a long binary piece by piece: the value read back whole, its pieces' limits, and the old
// value kept whole by every write that does not finish.
#include "DbFixture.h"

#include "platform/db/LongBinary.h"

#include <sqlite3.h>

namespace dbtest {
namespace {

// Each test starts from two rows that both hold "old" in Logo, so a write that reaches the wrong
// row or leaves part of a value behind shows up. A write declares its total size to the writer,
// appends pieces in order and ends with finish(); stored() then reads the column back through an
// ordinary query. The tests share one connection, so they also check that a writer leaves its
// transaction level and settings as they were.
class LongBinaryTest : public DbTest {
protected:
    void SetUp() override
    {
        database = create();
        fill(database, 2);
        database.execute(QStringLiteral("UPDATE swkon SET Logo = ?"), {QByteArray("old")});
    }
    QByteArray stored(int key = 1)
    {
        db::Recordset rs = database.openRecordset(QStringLiteral("SELECT Logo FROM swkon WHERE Indkon = ?"),
                                                  db::RecordsetType::Snapshot, {key});
        return rs.value(0).toByteArray();
    }
    // The i / 251 term keeps pieces from looking alike: i * 7 alone repeats every 256 bytes, so
    // 16384-byte pieces would be identical and a swapped one would pass. With it, byte 0 is 0 and
    // byte 16384 is 65.
    static QByteArray pattern(qint64 size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = char((i * 7 + i / 251) & 0xFF);
        return bytes;
    }
    void write(const QByteArray &bytes)
    {
        // The names differ in case from the "swkon" and "Logo" used elsewhere, so this also needs
        // the lookup to ignore case.
        db::LongBinaryWriter writer(database, QStringLiteral("SWKON"), QStringLiteral("logo"), bytes.size());
        for (qint64 at = 0; at < bytes.size(); at += db::LongBinaryChunk)
            writer.append(bytes.constData() + at, std::min(db::LongBinaryChunk, bytes.size() - at));
        writer.finish();
    }
    db::Database database;
};

TEST_F(LongBinaryTest, PiecesMakeTheFirstRowsValueAndNoOther)
{
    const auto spill = [this] {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(database.handle(), "PRAGMA cache_spill", -1, &stmt, nullptr);
        sqlite3_step(stmt);
        const int value = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return value;
    };
    const int spillBefore = spill();
    // The sizes sit on both sides of 16384; zero appends nothing and goes straight to finish().
    for (const qint64 size : {0LL, 1LL, 16383LL, 16384LL, 16385LL, 3 * 16384LL + 5}) {
        const QByteArray bytes = pattern(size);
        write(bytes);
        EXPECT_EQ(stored(1), bytes) << size;
        EXPECT_EQ(stored(2), QByteArray("old")) << size;
        EXPECT_EQ(database.transactionLevel(), 0);
    }
    EXPECT_EQ(spill(), spillBefore) << "the connection's own setting is back";
}

TEST_F(LongBinaryTest, AnUnfinishedOrRefusedWriteLeavesTheOldValueWhole)
{
    {
        db::LongBinaryWriter writer(database, QStringLiteral("swkon"), QStringLiteral("Logo"), 20000);
        writer.append(pattern(16384).constData(), 16384);
    }
    EXPECT_EQ(stored(), QByteArray("old"));

    const QByteArray big = pattern(16385);
    // The declared size matches the data, so only the length of the single piece can be refused;
    // finish() must then fail too.
    db::LongBinaryWriter tooLarge(database, QStringLiteral("swkon"), QStringLiteral("Logo"), 16385);
    expectError(db::err::InvalidOperation, [&] { tooLarge.append(big.constData(), 16385); });
    expectError(db::err::InvalidOperation, [&] { tooLarge.finish(); });

    db::LongBinaryWriter pastTheEnd(database, QStringLiteral("swkon"), QStringLiteral("Logo"), 4);
    expectError(db::err::InvalidOperation, [&] { pastTheEnd.append(big.constData(), 5); });

    // Three bytes of the declared four. The refused writers above are still alive here, and the
    // read below runs before their destructors.
    db::LongBinaryWriter short_(database, QStringLiteral("swkon"), QStringLiteral("Logo"), 4);
    short_.append(big.constData(), 3);
    expectError(db::err::InvalidOperation, [&] { short_.finish(); });
    EXPECT_EQ(stored(), QByteArray("old"));
}

TEST_F(LongBinaryTest, InsideATransactionItIsUndoneWithIt)
{
    database.beginTrans();
    write("new");
    EXPECT_EQ(stored(), QByteArray("new"));
    // The caller's transaction stays open after finish(), so its rollback decides the outcome.
    EXPECT_EQ(database.transactionLevel(), 1);
    database.rollback();
    EXPECT_EQ(stored(), QByteArray("old"));
}

TEST_F(LongBinaryTest, RefusesWhatCannotTakeIt)
{
    expectError(db::err::ItemNotFound, [&] { db::LongBinaryWriter(database, "swkon", "Brak", 1); });
    expectError(db::err::ItemNotFound, [&] { db::LongBinaryWriter(database, "brak", "Logo", 1); });
    expectError(db::err::DataConversion, [&] { db::LongBinaryWriter(database, "swkon", "Uwagi", 1); });
    database.execute(QStringLiteral("DELETE FROM swkon"));
    expectError(db::err::NoCurrentRecord, [&] { db::LongBinaryWriter(database, "swkon", "Logo", 1); });
    EXPECT_EQ(database.transactionLevel(), 0);
    database.close();

    // A row is needed again, otherwise the empty table could be what refuses the read-only write.
    fill(database = m_workspace.openDatabase(path()), 1);
    database.close();
    db::Database readOnly = m_workspace.openDatabase(path(), {.readOnly = true});
    expectError(db::err::CannotUpdate, [&] { db::LongBinaryWriter(readOnly, "swkon", "Logo", 1); });
}

} // namespace
} // namespace dbtest

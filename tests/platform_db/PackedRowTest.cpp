// The packed form of a row at its boundaries: the two widths of the values' ends (a row's values up
// to 64 KB end in two bytes each, a longer row's in four), numbers in as few bytes as hold them, and
// the shared blocks a read's rows are packed into, filled to their last byte and no further.
#include "platform/db/PackedRow.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>

#include <limits>
#include <vector>

using db::detail::PackedRow;
using db::detail::RowStore;
using db::detail::StoredRow;
using db::detail::StoredValue;

namespace {

// A row whose values' bytes add up to `payload`: a text to fill it, then a number, a Null and bytes.
StoredRow rowOf(size_t payload)
{
    const QByteArray bytes("\x00\xff", 2);
    const qlonglong number = -129; // two bytes
    return {QString(qsizetype(payload - 4), u'x'), number, std::monostate(), bytes};
}

} // namespace

TEST(PackedRow, ValuesComeBackWholeAtEitherWidthOfTheirEnds)
{
    for (const size_t payload : {size_t(4), size_t(0xfffe), size_t(0xffff), size_t(0x10000), size_t(0x10001)}) {
        SCOPED_TRACE(payload);
        const StoredRow row = rowOf(payload);
        const PackedRow packed = PackedRow::of(row);
        ASSERT_EQ(packed.size(), 4);
        EXPECT_EQ(packed.values(), row);
        EXPECT_EQ(packed.bytes(0).size(), qsizetype(payload - 4));
        EXPECT_EQ(packed.kind(2), PackedRow::Kind::Null);
    }
}

TEST(PackedRow, NumbersTakeTheFewestBytesThatHoldThemAndComeBackExactly)
{
    const std::vector<qlonglong> numbers = {0,
                                            1,
                                            -1,
                                            127,
                                            128,
                                            -128,
                                            -129,
                                            32767,
                                            -32768,
                                            (qlonglong(1) << 31) - 1,
                                            -(qlonglong(1) << 31),
                                            (qlonglong(1) << 55),
                                            std::numeric_limits<qlonglong>::max(),
                                            std::numeric_limits<qlonglong>::min()};
    StoredRow row;
    for (const qlonglong number : numbers)
        row.push_back(number);
    row.push_back(0.0);
    row.push_back(-0.0);
    row.push_back(2.5);
    const PackedRow packed = PackedRow::of(row);
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(packed.integer(int(i)), numbers[i]) << numbers[i];
    EXPECT_EQ(packed.bytes(0).size(), 0) << "a zero takes no bytes";
    EXPECT_EQ(packed.bytes(4).size(), 2) << "128 takes two";
    EXPECT_TRUE(std::signbit(packed.real(int(numbers.size()) + 1))) << "-0.0 stays negative";
    EXPECT_EQ(packed.values(), row);
}

// A block is filled to its last byte: a room that ends exactly at its end shares it, one a byte
// longer takes a new block; a room above a quarter of the first block has a block of its own, and
// the rooms after it go on in the block being filled.
TEST(RowStore, RoomsFillABlockToItsLastByteAndNoFurther)
{
    constexpr size_t kRoom = 1000;
    constexpr size_t kRooms = RowStore::kFirstBlock / kRoom;
    constexpr size_t kLeft = RowStore::kFirstBlock - kRooms * kRoom;
    for (const size_t over : {size_t(0), size_t(1)}) {
        SCOPED_TRACE(over);
        RowStore store;
        const RowStore::Room first = store.take(kRoom);
        for (size_t i = 1; i < kRooms; ++i)
            ASSERT_EQ(store.take(kRoom).owner, first.owner);
        const RowStore::Room own = store.take(RowStore::kFirstBlock / 4 + 1);
        EXPECT_NE(own.owner, first.owner);
        const RowStore::Room last = store.take(kLeft + over);
        if (over == 0) {
            EXPECT_EQ(last.owner, first.owner) << "the last byte of the block is used";
            EXPECT_EQ(last.data + kLeft, first.data + RowStore::kFirstBlock);
        } else {
            EXPECT_NE(last.owner, first.owner) << "a room past the block's end takes a new block";
        }
    }
}

// Rows of a statement packed one after another into shared blocks keep their values as the next
// ones come, across many blocks.
TEST(RowStore, RowsPackedIntoSharedBlocksKeepTheirValues)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_stmt *stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4999) "
                                 "SELECT i, substr(hex(zeroblob(i % 700)), 1, i % 700), i / 4.0, "
                                 "CASE WHEN i % 3 = 0 THEN NULL ELSE zeroblob(i % 50) END FROM n",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    RowStore store;
    std::vector<PackedRow> packed;
    std::vector<StoredRow> expected;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int i = sqlite3_column_int(stmt, 0);
        expected.push_back({qlonglong(i), QString(i % 700, u'0'), i / 4.0,
                            i % 3 == 0 ? StoredValue() : StoredValue(QByteArray(i % 50, '\0'))});
        packed.push_back(PackedRow::ofStatement(stmt, 4, store));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    ASSERT_EQ(packed.size(), 5000U);
    for (size_t i = 0; i < packed.size(); ++i)
        ASSERT_EQ(packed[i].values(), expected[i]) << i;
}

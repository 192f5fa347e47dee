// Tables that cost only the slots written.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>

#include "support/ScopedTables.h"
#include "tables/LineTable.h"
#include "tables/TextTable.h"

namespace kirafu::test {
namespace {

TEST(TextTable, SlotsNeverWrittenAreEmptyAndCostNothing) {
    TextTable table(10000000);
    EXPECT_EQ(table.capacity(), 10000000u);
    EXPECT_EQ(table.grown(), 0u);
    const TextTable& read = table;
    EXPECT_EQ(read[9999999], "");
    EXPECT_EQ(table.grown(), 0u);  // reading grows nothing
    table[2] = "c";
    EXPECT_EQ(table.grown(), 3u);
    EXPECT_EQ(read[0], "");
    EXPECT_EQ(read[2], "c");
}

// A shorter list written later leaves the slots behind its end as they were.
TEST(TextTable, NeverShrinks) {
    TextTable table(100);
    for (size_t i = 0; i < 5; ++i) table[i] = "long" + std::to_string(i);
    table[0] = "short";
    table[1] = "*";
    EXPECT_EQ(table.grown(), 5u);
    EXPECT_EQ(table[4], "long4");
}

TEST(TextTable, FirstGivesTheListAsOneArray) {
    TextTable table(10);
    table[0] = "b";
    Text* first = table.First(3);
    first[2] = "a";
    EXPECT_EQ(table.grown(), 3u);
    EXPECT_EQ(table[2], "a");
}

TEST(TextTableDeathTest, ASlotPastTheCapacityIsAProgrammingError) {
    TextTable table(3);
    EXPECT_DEATH(table[3] = "x", "slot 3 of a table of 3 slots");
}

// The lists of a line per file: texts copied into blocks of the table's own, slots moved and
// exchanged as views, the markers kept without bytes.
TEST(LineTable, SetCopiesAndMovesShareTheBytes) {
    LineTable list(10);
    {
        std::string gone = "C:\\a.txt . . . . . 1 KB 2003/01/05 9:05:08";
        list.Set(0, gone);
        gone.assign(gone.size(), 'x');  // the table holds its own copy
    }
    list.Set(1, "C:\\b.txt");
    list.Set(3, "*");
    EXPECT_EQ(list.grown(), 4u);
    EXPECT_EQ(list[2], "") << "a slot never written";
    EXPECT_EQ(list[0], "C:\\a.txt . . . . . 1 KB 2003/01/05 9:05:08");
    list.Swap(0, 1);
    list.Move(2, 0);
    EXPECT_EQ(list[0], "C:\\b.txt");
    EXPECT_EQ(list[1], "C:\\a.txt . . . . . 1 KB 2003/01/05 9:05:08");
    EXPECT_EQ(list[2], "C:\\b.txt");
    EXPECT_EQ(list[2].data(), list[0].data()) << "moved, not copied";
    EXPECT_EQ(list[9], "") << "reading past the slots written grows nothing";
    EXPECT_EQ(list.grown(), 4u);
    static_assert(!std::is_assignable_v<decltype(list[0]), std::string_view>,
                  "a slot is written with Set only");
}

TEST(LineTable, MarkersTakeNoBytesAndLongLinesTheirOwnBlock) {
    LineTable list(1000000);
    for (size_t i = 0; i < 100000; ++i) list.Set(i, i % 2 ? "*" : "-");
    EXPECT_EQ(list.bytes(), 0u);
    const std::string longLine(10 << 20, 'a');
    list.Set(0, "C:\\short");
    list.Set(1, longLine);
    list.Set(2, "C:\\after");
    EXPECT_EQ(list[1], longLine);
    EXPECT_EQ(list[0], "C:\\short");
    EXPECT_EQ(list[2], "C:\\after");
    EXPECT_EQ(list[3], "*");
}

// A list written anew keeps the texts behind its end, and the table the bytes of one list only,
// however many times it is written.
TEST(LineTable, RewritesKeepOneListsBytes) {
    LineTable list(100000);
    auto write = [&list](size_t count, const std::string& stem) {
        list.BeginRewrite();
        for (size_t i = 0; i < count; ++i) list.Set(i, stem + std::to_string(i));
        list.Set(count, "*");
        list.EndRewrite();
    };
    write(50000, "C:\\first\\");
    const size_t oneList = list.bytes();
    for (int again = 0; again < 5; ++again) write(40000, "C:\\again\\");
    EXPECT_LE(list.bytes(), oneList + (4 << 20));
    EXPECT_EQ(list[39999], "C:\\again\\39999");
    EXPECT_EQ(list[40000], "*");
    EXPECT_EQ(list[40001], "C:\\first\\40001") << "behind the end: the older list's text";
    EXPECT_EQ(list[49999], "C:\\first\\49999");
}

// A slot packs a text's length with its address, up to a length at which the length goes before
// the text instead: texts of every length read back whole, whether copied or viewed.
TEST(LineTable, TextsOfEveryLengthReadBackWhole) {
    for (const size_t length :
         {size_t{1}, size_t{2}, size_t{0xFFFE}, size_t{0xFFFF}, size_t{0x10000}, size_t{3} << 20}) {
        SCOPED_TRACE(length);
        const std::string text = "C:\\" + std::string(length, 'n');
        LineTable list(4);
        char* room = list.ReserveBytes(text.size());
        text.copy(room, text.size());
        list.SetView(0, {room, text.size()});
        list.Set(1, text);
        list.SetView(2, {room, length});  // the text less its last three bytes
        EXPECT_EQ(list[0], text);
        EXPECT_EQ(list[1], text);
        EXPECT_EQ(list[2], text.substr(0, length));
        EXPECT_EQ(list[0].data() == room, text.size() < 0xFFFF) << "viewed where it lies";
    }
}

// A table may view texts in a block of another, which stays as long as a slot views it: the
// other table may go first, and a rewrite copies what stays behind the new list's end.
TEST(LineTable, KeptBlocksOutliveTheirTableUntilRewritten) {
    LineTable list(10);
    std::weak_ptr<char[]> baselineBytes;
    {
        LineTable baseline(10);
        const std::string_view text = "C:\\same . . . 1 KB 2003/01/05 9:05:08";
        char* room = baseline.ReserveBytes(text.size());
        text.copy(room, text.size());
        baseline.SetView(0, {room, text.size()});
        const LineTable::Block block = baseline.NewestBlock();
        baselineBytes = block.bytes;
        EXPECT_TRUE(block.Holds(baseline[0]));
        EXPECT_FALSE(block.Holds("C:\\elsewhere"));

        list.BeginRewrite();
        list.Keep(block);
        list.Keep(block);  // once is enough
        list.SetView(0, baseline[0]);
        list.SetView(1, baseline[0]);
        list.Set(2, "*");
        list.EndRewrite();
    }
    EXPECT_FALSE(baselineBytes.expired());
    EXPECT_EQ(list[1], "C:\\same . . . 1 KB 2003/01/05 9:05:08");

    list.BeginRewrite();
    list.Set(0, "C:\\new");
    list.Set(1, "*");
    list.EndRewrite();
    EXPECT_TRUE(baselineBytes.expired());
    EXPECT_EQ(list[0], "C:\\new");
    EXPECT_EQ(list[2], "*");
    EXPECT_EQ(list.bytes() > 0, true);
}

// Slots published by the writing thread are read on another while the writer goes on, across
// the chunks the slots come in.
TEST(LineTable, SlotsPublishedAreReadOnAnotherThread) {
    constexpr size_t kCount = 100000;
    LineTable list(kCount);
    std::atomic<size_t> published{0};
    std::thread reader([&] {
        for (size_t n = 0; n < kCount;) {
            if (n < published.load(std::memory_order_acquire)) {
                ASSERT_EQ(list.Written(n), "C:\\" + std::to_string(n));
                ++n;
            } else {
                std::this_thread::yield();
            }
        }
    });
    for (size_t n = 0; n < kCount; ++n) {
        list.Set(n, "C:\\" + std::to_string(n));
        published.store(n + 1, std::memory_order_release);
    }
    reader.join();
}

TEST(LineTableDeathTest, ASlotPastTheCapacityIsAProgrammingError) {
    LineTable list(3);
    EXPECT_DEATH(list.Set(3, "x"), "slot 3 of a table of 3 slots");
}

TEST(WorkingTablesDeathTest, TablesUsedBeforeTheyExistAbort) {
    EXPECT_DEATH(TheTables(), "used before they were created");
}

// The default capacities hold real drives, and a set that large is made at no cost.
TEST(WorkingTables, DefaultCapacitiesAreMadeEmpty) {
    ScopedTables t(Capacities::Default());
    EXPECT_EQ(t->CurrentList.capacity(), 10000001u);
    EXPECT_EQ(t->ResultList.capacity(), 10000000u);
    EXPECT_EQ(t->DisplayLines.capacity(), 10000001u);
    EXPECT_EQ(t->FolderTable.size(), 10u);
    EXPECT_EQ(t->FolderTable[9].capacity(), 100000u);
    EXPECT_EQ(t->CurrentList.grown() + t->FolderTable[9].grown(), 0u);
}

}  // namespace
}  // namespace kirafu::test

// Tables that cost only the slots written.
#include <gtest/gtest.h>

#include "support/ScopedTables.h"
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

// The one count of display lines every reader takes.
#include <gtest/gtest.h>

#include "present/DisplayLines.h"
#include "support/RowName.h"
#include "support/ScopedTables.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

struct CountCase {
    const char* label;
    int32_t listCount;
    int32_t displayLineCount;
    int32_t slots;  // DisplayLines' capacity
    int32_t inUse;
};

class DisplayLinesInUseTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(DisplayLinesInUseTest, TakesTheSmallestBound) {
    const CountCase& c = GetParam();
    Capacities caps = Capacities::Standard();
    caps.displaySlots = c.slots;
    ScopedTables t(caps);
    t->ListCount = c.listCount;
    t->DisplayLineCount = c.displayLineCount;
    EXPECT_EQ(DisplayLinesInUse(), c.inUse);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DisplayLinesInUseTest,
    ::testing::Values(CountCase{"AfterATreeOrAPastLog", 12, 12, 100, 12},
                      CountCase{"NoChange", 0, 0, 100, 0},
                      // Update leaves ListCount at its survey's entry count.
                      CountCase{"UpdateWithMoreEntriesThanLines", 30000, 12, 100, 12},
                      CountCase{"UpdateWithFewerEntriesThanLines", 4, 12, 100, 4},
                      CountCase{"NeverPastTheTable", 500, 500, 100, 100},
                      CountCase{"NeverBelowZero", -3, 12, 100, 0}),
    RowName());

}  // namespace
}  // namespace kirafu::test

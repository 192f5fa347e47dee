#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "compare/ClassifyChanges.h"
#include "compare/EntryIdentities.h"
#include "mock/RecordingProgressBar.h"
#include "support/ListFixture.h"

namespace kirafu {
namespace {

using test::Lines;
using test::LoadLists;
using test::RecordingProgressBar;
using test::Results;
using test::ScopedTables;

// Lists long enough for the look-ups to be shared between two threads: the survey mostly follows
// the baseline, with lines left out and others put in, texts repeated in the baseline, texts
// only in the survey and texts that differ in one byte only; then a part in no order.
TEST(EntryIdentities, EqualTextsGetEqualIdentitiesInLongLists) {
    std::mt19937 rng(7);
    auto text = [](int n) { return "C:\\d\\" + std::string(40, 'x') + std::to_string(n); };
    Lines previous, current;
    for (int i = 0; i < 120000; ++i) previous.push_back(text(static_cast<int>(rng() % 90000)));
    for (const Text& line : previous) {
        const auto roll = rng() % 20;
        if (roll != 0) current.push_back(line);
        if (roll >= 18) current.push_back(text(static_cast<int>(rng() % 110000)));
    }
    for (int i = 0; i < 30000; ++i) current.push_back(text(static_cast<int>(rng() % 110000)));
    ScopedTables tables({200000, 10, 10, 50, 10});
    LoadLists(previous, current);

    EntryIdentities ids;
    ids.Build(TheTables().PreviousList);
    ids.LookUpCurrent(TheTables().PreviousList, TheTables().CurrentList,
                      static_cast<int32_t>(current.size()));

    std::map<std::string, int32_t> first;
    ASSERT_EQ(ids.previousCount(), static_cast<int32_t>(previous.size()));
    for (size_t p = 0; p < previous.size(); ++p) {
        const int32_t id = first.emplace(previous[p], static_cast<int32_t>(p)).first->second;
        ASSERT_EQ(ids.previous()[p], id) << "previous " << p;
    }
    for (size_t k = 0; k < current.size(); ++k) {
        const auto found = first.find(current[k]);
        ASSERT_EQ(ids.current()[k], found == first.end() ? kNoIdentity : found->second)
            << "current " << k;
    }
}

// Identities made for another baseline than the one in PreviousList are not used.
TEST(EntryIdentities, ThoseOfAnotherBaselineAreWorkedOutAnew) {
    ScopedTables tables;
    LoadLists({"C:\\other"}, {});
    EntryIdentities stale;
    stale.Build(TheTables().PreviousList);

    LoadLists({"C:\\a", "C:\\b", "C:\\c"}, {"C:\\c", "C:\\a", "C:\\d"});
    RecordingProgressBar bar;
    ClassifyChanges(bar, &stale);
    EXPECT_EQ(Results(), (Lines{"C:\\d+", "C:\\b-"}));
    EXPECT_FALSE(stale.built());
}

}  // namespace
}  // namespace kirafu

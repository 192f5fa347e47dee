// The baseline's lines of folders the survey could not list go into the survey where the
// folders' files would have been, so that they are neither deleted nor added.
#include <gtest/gtest.h>

#include "platform/Error.h"
#include "support/RowName.h"
#include "support/ScopedTables.h"
#include "survey/PassedOver.h"
#include "tables/WorkingTables.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label
using Lines = std::vector<std::string>;

// One row: the survey's lines, the baseline's lines, the folders that could not be listed, and the
// survey expected afterwards.
struct KeepCase {
    const char* label;
    Lines survey;    // CurrentList before, end marker left out
    Lines baseline;  // PreviousList, end marker left out
    // Each entry holds the folder as a drive path, the error met, and the position in the survey
    // where the folder's files would have gone.
    std::vector<WalkReport::Folder> unlisted;
    Lines expected;  // CurrentList after, end marker left out
};

// Each row gets its own set of tables for as long as the test runs.
class KeepTest : public testing::TestWithParam<KeepCase> {
  protected:
    test::ScopedTables tables;
};

TEST_P(KeepTest, PutsTheBaselinesLinesWhereTheFoldersFilesWouldHaveBeen) {
    const KeepCase& c = GetParam();
    WorkingTables& t = TheTables();
    for (size_t i = 0; i < c.survey.size(); ++i) t.CurrentList.Set(i, c.survey[i]);
    t.CurrentList.Set(c.survey.size(), "*");
    // ListCount leaves out the end marker, which goes in the slot just after the last line.
    t.ListCount = static_cast<int32_t>(c.survey.size());
    for (size_t i = 0; i < c.baseline.size(); ++i) t.PreviousList.Set(i, c.baseline[i]);
    t.PreviousList.Set(c.baseline.size(), "*");
    // Only the unlisted folders of the walk are set; the rest of WalkReport keeps its start
    // values.
    t.Walked.unlisted = c.unlisted;

    // Baseline lines that lie inside an unlisted folder are inserted at that folder's position,
    // and the lines after them move down.
    KeepPassedOverLines();
    EXPECT_EQ(test::Slots(t.CurrentList, 0, static_cast<size_t>(t.ListCount)), c.expected);
    EXPECT_EQ(t.CurrentList[static_cast<size_t>(t.ListCount)], "*");
    // keptLines counts the lines inserted, which is how much longer the list has grown.
    EXPECT_EQ(t.Walked.keptLines, static_cast<int64_t>(c.expected.size() - c.survey.size()));
}

// Positions index the survey as it was before anything was inserted. Folders sharing a position
// insert in the order they were unlisted, as with c\d and e at position 2. A folder's own path
// plus a separator must begin the baseline line, so a\lockedToo.txt and ab\x.txt stay out. When
// the same folder is unlisted twice, its baseline lines are inserted only at its first position.
INSTANTIATE_TEST_SUITE_P(
    Walks, KeepTest,
    testing::Values(
        KeepCase{"NothingPassedOver", {"T:\\a.txt 1"}, {"T:\\gone.txt 1"}, {}, {"T:\\a.txt 1"}},
        KeepCase{"AFolderWithItsWholeSubtree",
                 {"T:\\a\\kept.txt 1", "T:\\b\\z.txt 1"},
                 {"T:\\a\\kept.txt 1", "T:\\a\\locked\\x.txt 1", "T:\\a\\locked\\deep\\y.txt 1",
                  "T:\\a\\lockedToo.txt 1", "T:\\b\\z.txt 1"},
                 {{"T:\\a\\locked", {Reason::kAccessDenied}, 1}},
                 {"T:\\a\\kept.txt 1", "T:\\a\\locked\\x.txt 1", "T:\\a\\locked\\deep\\y.txt 1",
                  "T:\\b\\z.txt 1"}},
        KeepCase{"SeveralFoldersInWalkOrder",
                 {"T:\\a.txt 1", "T:\\c\\c.txt 1"},
                 {"T:\\a.txt 1", "T:\\b\\b.txt 1", "T:\\c\\c.txt 1", "T:\\c\\d\\d.txt 1",
                  "T:\\e\\e.txt 1"},
                 {{"T:\\b", {Reason::kIoError}, 1},
                  {"T:\\c\\d", {Reason::kAccessDenied}, 2},
                  {"T:\\e", {Reason::kNotFound}, 2}},
                 {"T:\\a.txt 1", "T:\\b\\b.txt 1", "T:\\c\\c.txt 1", "T:\\c\\d\\d.txt 1",
                  "T:\\e\\e.txt 1"}},
        KeepCase{"TheRootKeepsEverything",
                 {},
                 {"T:\\a.txt 1", "T:\\b\\b.txt 1"},
                 {{"T:\\", {Reason::kAccessDenied}, 0}},
                 {"T:\\a.txt 1", "T:\\b\\b.txt 1"}},
        KeepCase{"AFolderMetTwiceTakesItsLinesOnce",
                 {"T:\\z.txt 1"},
                 {"T:\\Program Files\\p.txt 1", "T:\\z.txt 1", "T:\\Program Files\\p.txt 1"},
                 {{"T:\\Program Files", {Reason::kAccessDenied}, 0},
                  {"T:\\Program Files", {Reason::kAccessDenied}, 1}},
                 {"T:\\Program Files\\p.txt 1", "T:\\Program Files\\p.txt 1", "T:\\z.txt 1"}},
        // "ソ" is 83 5C: its second byte is no separator, so "T:\x83\" names no folder.
        KeepCase{"ShiftJisNames",
                 {},
                 {"T:\\\x83\x5C\\a.txt 1", "T:\\\x83\x5C\x83\x5C.txt 1"},
                 {{"T:\\\x83\x5C", {Reason::kAccessDenied}, 0}},
                 {"T:\\\x83\x5C\\a.txt 1"}},
        KeepCase{"ALikeNamedFolderIsNotInside",
                 {},
                 {"T:\\ab\\x.txt 1", "T:\\a\\y.txt 1"},
                 {{"T:\\a", {Reason::kAccessDenied}, 0}},
                 {"T:\\a\\y.txt 1"}}),
    test::RowName());

// The list already holds 29999 lines and its end marker, and one baseline line lies under the
// unlisted folder. Inserting it would give too many lines, so the call must throw Failure.
TEST(KeepPassedOverLines, MoreLinesThanTheListHoldsStopTheCommand) {
    test::ScopedTables tables;
    WorkingTables& t = TheTables();
    for (int i = 0; i < 29999; ++i)
        t.CurrentList.Set(static_cast<size_t>(i), "T:\\f" + std::to_string(i));
    t.CurrentList.Set(29999, "*");
    t.ListCount = 29999;
    t.DriveRoot = "T:";
    t.PreviousList.Set(0, "T:\\locked\\x.txt");
    t.PreviousList.Set(1, "*");
    t.Walked.unlisted = {{"T:\\locked", {Reason::kAccessDenied}, 0}};
    EXPECT_THROW(KeepPassedOverLines(), Failure);
}

}  // namespace
}  // namespace kirafu

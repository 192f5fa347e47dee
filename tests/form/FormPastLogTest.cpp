// The past-log command over recording controls: the order of its steps, and what a refusal or a
// cancel leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/Form1Fixture.h"
#include "present/PastLog.h"
#include "support/ResultExamples.h"
#include "support/RowName.h"
#include "tables/WorkingTables.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

struct LoadCase {
    const char* label;
    int before;    // the scroll bar's position before the load; its range is 0 to 100
    bool changes;  // the position then lies above the 15 lines, and comes down
};

class PastLogStepsTest : public Form1Test, public ::testing::WithParamInterface<LoadCase> {};

// The dialog opens in the drive's data folder; only the maximum is set (a position above it
// comes down, and its change event redraws); the screen drawn; Button5 shown; labels 7, 8, 9.
TEST_P(PastLogStepsTest, StepsInOrder) {
    const LoadCase& c = GetParam();
    MakeForm();
    drive.MakeFile("Kirafu/KF99013090507.log", ExampleLogBytes());
    openDialog1.answer = drive.Host("Kirafu/KF99013090507.log");
    scrollBar1.position = c.before;
    log.clear();
    form->Button4Click();
    ASSERT_TRUE(messages.shown.empty());
    EXPECT_EQ(openDialog1.startedIn, drive.Host("Kirafu"));
    ControlLog expected{"ScrollBar1 max 15"};
    if (c.changes) expected.push_back("ScrollBar1 change");
    for (const char* step :
         {"Button5 show", "Label7 caption ", "Label8 caption ", "Label9 caption  "})
        expected.push_back(step);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(TheTables().PastLogShown, 1);
}

INSTANTIATE_TEST_SUITE_P(Positions, PastLogStepsTest,
                         ::testing::Values(LoadCase{"AboveComesDown", 40, true},
                                           LoadCase{"BelowStays", 10, false}),
                         RowName());

// A refused file: the refusal drawn over the screen as it is, on a white band of one row across
// the screen inside its frame (so that it is not mixed with the first line, and the rows below
// keep theirs), in the colour the screen used last, and nothing else done.
TEST_F(Form1Test, ARefusedFileIsOnlySaidOnTheScreen) {
    MakeForm();
    drive.MakeFile("Kirafu/zenkaidt.txt", ExampleLogBytes());
    openDialog1.answer = drive.Host("Kirafu/zenkaidt.txt");
    log.clear();
    image1.calls.clear();
    form->Button4Click();
    EXPECT_EQ(log, ControlLog{});
    EXPECT_EQ(image1.calls, (std::vector<std::string>{"brush 00FFFFFF", "fill 1 10 544 22",
                                                      "text 10 10 " + RefusalMessage()}));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(TheTables().PastLogShown, 0);
}

TEST_F(Form1Test, ACancelledDialogChangesNothing) {
    MakeForm();
    log.clear();
    image1.calls.clear();
    form->Button4Click();
    EXPECT_EQ(openDialog1.shown, 1);
    EXPECT_EQ(log, ControlLog{});
    EXPECT_TRUE(image1.calls.empty());
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace kirafu::test

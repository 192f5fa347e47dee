// Start's progress on one bar: the walk by the baseline's count, then the matching's passes,
// never going back, full at the end and then empty.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "CommandFixture.h"
#include "commands/StartProgress.h"
#include "mock/RecordingProgressBar.h"
#include "support/RowName.h"

namespace kirafu::test {
namespace {

using test::PrintTo;

// Records the shares it is told, as "share N", in the bar's record, so that one list shows the
// whole command's positions in order.
class SharingSurvey final : public SurveyProgress {
  public:
    explicit SharingSurvey(std::vector<std::string>& calls) : calls_(calls) {}
    void Listing(std::string_view, int64_t) override { ++folders; }
    void Share(int thousandths) override {
        calls_.push_back("share " + std::to_string(thousandths));
    }
    int folders = 0;

  private:
    std::vector<std::string>& calls_;
};

// The positions of a record of "share N", "pos N" and "max N" calls, in order.
std::vector<int> Positions(const std::vector<std::string>& calls) {
    std::vector<int> positions;
    for (const std::string& c : calls)
        if (c.rfind("pos ", 0) == 0 || c.rfind("share ", 0) == 0)
            positions.push_back(std::stoi(c.substr(c.find(' ') + 1)));
    return positions;
}

// Up to the final "pos 0": never back, and full at the end.
void ExpectRisingToFullThenEmpty(const std::vector<std::string>& calls) {
    std::vector<int> positions = Positions(calls);
    ASSERT_GE(positions.size(), 2u);
    EXPECT_EQ(positions.back(), 0);
    positions.pop_back();
    EXPECT_EQ(positions.back(), kProgressScale);
    for (size_t i = 1; i < positions.size(); ++i)
        EXPECT_LE(positions[i - 1], positions[i]) << "call " << i;
}

struct Step {
    enum Kind { kExpect, kListing, kMatchMax, kMatchPos, kDone } kind;
    int64_t value;
};

struct MappingCase {
    const char* label;
    std::vector<Step> steps;
    std::vector<std::string> calls;  // of the bar and the survey together
};

class StartProgressMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(StartProgressMappingTest, PositionsOnTheBar) {
    RecordingProgressBar bar;
    SharingSurvey survey(bar.calls);
    {
        StartProgress progress(bar, &survey);
        for (const Step& s : GetParam().steps) {
            switch (s.kind) {
                case Step::kExpect:
                    progress.Expect(s.value);
                    break;
                case Step::kListing:
                    progress.Listing("T:\\", s.value);
                    break;
                case Step::kMatchMax:
                    progress.Matching().SetMax(static_cast<int>(s.value));
                    break;
                case Step::kMatchPos:
                    progress.Matching().SetPosition(static_cast<int>(s.value));
                    break;
                case Step::kDone:
                    progress.Done();
                    break;
            }
        }
    }
    EXPECT_EQ(bar.calls, GetParam().calls);
}

using S = Step;
INSTANTIATE_TEST_SUITE_P(
    Steps, StartProgressMappingTest,
    ::testing::Values(
        MappingCase{"TheWalkByTheBaselinesCount",
                    {{S::kExpect, 1000}, {S::kListing, 0}, {S::kListing, 400}, {S::kListing, 1000}},
                    // a failure after the walk: empty again
                    {"share 300", "share 750", "share 0"}},
        MappingCase{"NoCountNoMove",
                    {{S::kListing, 0}, {S::kListing, 400}, {S::kExpect, 800}, {S::kListing, 400}},
                    {"share 375", "share 0"}},
        MappingCase{"AGrownDriveStopsAtTheWalksEnd",
                    {{S::kExpect, 100}, {S::kListing, 150}, {S::kListing, 300}},
                    {"share 750", "share 0"}},
        MappingCase{"TheMatchingsPasses",
                    {{S::kExpect, 100},
                     {S::kListing, 40},
                     {S::kMatchMax, 100},
                     {S::kMatchPos, 0},
                     {S::kMatchPos, 50},
                     {S::kMatchPos, 99},
                     {S::kMatchMax, 4},
                     {S::kMatchPos, 2},
                     {S::kMatchPos, 0},
                     {S::kDone, 0}},
                    {"share 300", "pos 750", "max 1000", "pos 850", "pos 948", "pos 975",
                     "pos 1000", "pos 0"}},
        MappingCase{"NoLeftOversEndsTheMatching",
                    {{S::kMatchMax, 10},
                     {S::kMatchPos, 9},
                     {S::kMatchMax, 0},
                     {S::kMatchPos, 0},
                     {S::kDone, 0}},
                    {"pos 750", "max 1000", "pos 930", "pos 1000", "pos 0"}},
        MappingCase{"AFailureInTheMatchingEmptiesTheBar",
                    {{S::kMatchMax, 10}, {S::kMatchPos, 5}},
                    {"pos 750", "max 1000", "pos 850", "pos 0"}},
        MappingCase{"NothingShownNothingReset", {{S::kListing, 5}}, {}}),
    RowName());

// A Start of a drive of many folders, its baseline read beside the walk: the bar moves during
// the walk (the survey's shares), then through the matching, never back, full, then empty.
TEST_F(CommandTest, StartsProgressRunsThroughTheWholeCommand) {
    for (int f = 0; f < 40; ++f)
        for (int i = 0; i < 5; ++i)
            drive.MakeFile("d" + std::to_string(f) + "/f" + std::to_string(i) + ".txt", "x");
    Start();  // the baseline
    Later();
    drive.MakeFile("d7/new.txt", "y");

    RecordingProgressBar bar;
    SharingSurvey survey(bar.calls);
    WatchedSurvey watched;
    struct Both final : SurveyProgress {
        SurveyProgress *a, *b;
        void Listing(std::string_view folder, int64_t files) override {
            a->Listing(folder, files);
            b->Listing(folder, files);
        }
        void Share(int thousandths) override { a->Share(thousandths); }
    } both;
    both.a = &survey;
    both.b = &watched;
    // The walk waits at its second folder until the baseline, read beside it, has been read:
    // the folders after it are measured against its count.
    watched.at = "T:\\d0";
    watched.during = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };
    NoView view;
    RunStart(clock, bar, view, &both);

    ExpectRisingToFullThenEmpty(bar.calls);
    int shares = 0;
    for (const std::string& c : bar.calls) shares += c.rfind("share ", 0) == 0;
    EXPECT_GE(shares, 5) << "the bar should move during the walk";
    EXPECT_GE(survey.folders, 42);  // the root, its data folder and the 40 folders
}

}  // namespace
}  // namespace kirafu::test

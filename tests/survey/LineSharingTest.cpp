// The survey's lines and the baseline's: equal lines share the baseline's bytes, and every line
// reads as it was put, whatever the two lists have in common.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/RowName.h"
#include "support/SurveyFixture.h"
#include "survey/BaselineFile.h"
#include "survey/LineSharing.h"

namespace kirafu {
namespace {

using Lines = std::vector<std::string>;
using test::PrintTo;  // rows show by label

Lines Numbered(int first, int end) {
    Lines lines;
    for (int n = first; n < end; ++n)
        lines.push_back("T:\\d\\f" + std::to_string(n) + " . . . 1 KB 2003/01/05 9:05:08");
    return lines;
}

Lines Joined(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct SharingCase {
    const char* label;
    Lines baseline;
    Lines survey;
    int sharedInOrder;  // when lines are only looked for near where the last one was found
    int sharedAtAll;    // when the baseline's look-up is ready too
};

class LineSharingTest : public test::SurveyTest, public testing::WithParamInterface<SharingCase> {};

TEST_P(LineSharingTest, EqualLinesShareTheBaselinesBytes) {
    const SharingCase& c = GetParam();
    std::string file = "03/01/05\r\n 9:05:08\r\n";
    for (const std::string& line : c.baseline) file += line + "\r\n";
    drive.MakeFile("Kirafu/zenkaidt.txt", file + "*\r\n");

    for (const bool lookUp : {false, true}) {
        SCOPED_TRACE(lookUp ? "with the look-up" : "in order only");
        bool lookedUp = false;
        // Without anything to run after the reading, the look-up is never ready.
        std::optional<BaselineReadAhead> baseline;
        if (lookUp) {
            baseline.emplace([](const LineTable&) {});
        } else {
            baseline.emplace();
        }
        const BaselineReadAhead& read = *baseline;
        LineSharing sharing(read, [&read, &lookedUp](std::string_view text) -> int64_t {
            lookedUp = true;
            for (size_t n = 0; n < read.LinesRead(); ++n)
                if (read.Line(n) == text) return static_cast<int64_t>(n);
            return -1;
        });
        // Everything read first, so that what is shared does not depend on the threads' pace.
        const auto ready = [&] {
            return read.LinesRead() == c.baseline.size() + 1 &&
                   (!lookUp || read.AfterReadingDone());
        };
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!ready() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(ready()) << "the baseline was not read";

        LineTable list(c.survey.size() + 1);
        list.BeginRewrite();
        for (size_t n = 0; n < c.survey.size(); ++n) sharing.Put(list, n, c.survey[n]);
        list.EndRewrite();
        int shared = 0;
        for (size_t n = 0; n < c.survey.size(); ++n) {
            EXPECT_EQ(list[n], c.survey[n]) << "line " << n;
            shared += read.LinesBlock().Holds(list[n]);
        }
        EXPECT_EQ(shared, lookUp ? c.sharedAtAll : c.sharedInOrder);
        EXPECT_EQ(sharing.shared(), shared);
        if (!lookUp) {
            EXPECT_FALSE(lookedUp) << "looked up before the baseline was all read";
        }
        baseline->Finish();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LineSharingTest,
    testing::Values(SharingCase{"Unchanged", Numbered(0, 100), Numbered(0, 100), 100, 100},
                    SharingCase{"AFileAddedDeletedAndOverwritten", Numbered(0, 100),
                                Joined({Numbered(0, 10),
                                        {"T:\\d\\new"},
                                        Numbered(10, 20),
                                        Numbered(21, 30),
                                        {"T:\\d\\f30 . . . 2 KB 2003/01/05 9:05:08"},
                                        Numbered(31, 100)}),
                                98, 98},
                    // The first line after files deleted together is missed without the look-up:
                    // the next ones are looked for further on.
                    SharingCase{"ManyDeletedTogether", Numbered(0, 100),
                                Joined({Numbered(0, 20), Numbered(60, 100)}), 59, 60},
                    SharingCase{"MoreDeletedTogetherThanLookedFor", Numbered(0, 200),
                                Joined({Numbered(0, 20), Numbered(120, 200)}), 20, 100},
                    SharingCase{"ManyAddedTogether", Numbered(0, 50),
                                Joined({Numbered(0, 10), Numbered(1000, 1100), Numbered(10, 50)}),
                                50, 50},
                    SharingCase{"InAnotherOrder", Numbered(0, 100),
                                Joined({Numbered(50, 100), Numbered(0, 50)}), 49, 100},
                    SharingCase{"NothingInCommon", Numbered(0, 10), Numbered(10, 20), 0, 0},
                    SharingCase{"NoBaselineLines", {}, Numbered(0, 10), 0, 0}),
    test::RowName());

}  // namespace
}  // namespace kirafu

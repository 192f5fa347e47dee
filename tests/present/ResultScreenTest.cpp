// The result screen drawn on a recording canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mock/RecordingCanvas.h"
#include "present/MarkColor.h"
#include "present/ResultScreen.h"
#include "support/RowName.h"
#include "support/ScopedTables.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

// Display line i: "L<i>" and a mark taken from `marks` in turn ("" for none).
std::string Line(int i, const std::string& marks) {
    const char mark = marks[static_cast<size_t>(i) % marks.size()];
    return "L" + std::to_string(i) + (mark == ' ' ? std::string() : std::string(1, mark));
}

struct ScreenCase {
    const char* label;
    int lines;               // DisplayLines[0 .. lines-1] hold lines; later slots "stale"
    std::string marks;       // the marks of the lines, in turn (' ' for none)
    int listCount;           // ListCount (DisplayLineCount is `lines`)
    int top;                 // the scroll bar's position
    bool hideLost;           // CheckBox1 checked
    std::vector<int> shown;  // the lines drawn, row by row
    Color colorAfter;        // the font colour left for a message drawn afterwards
};

class ResultScreenTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ResultScreenTest, DrawsTheLinesFromThePositionOn) {
    const ScreenCase& c = GetParam();
    Capacities caps = Capacities::Standard();
    caps.displaySlots = 64;
    ScopedTables t(caps);
    for (int i = 0; i < 64; ++i) t->DisplayLines[static_cast<size_t>(i)] = "stale-";
    for (int i = 0; i < c.lines; ++i) t->DisplayLines[static_cast<size_t>(i)] = Line(i, c.marks);
    t->ListCount = c.listCount;
    t->DisplayLineCount = c.lines;

    RecordingCanvas canvas;
    DrawResultScreen(canvas, c.top, c.hideLost);

    ASSERT_GE(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0], "brush 00FFFFFF");
    EXPECT_EQ(canvas.calls[1], "rect 0 0 545 337");
    std::vector<std::string> expected;
    for (size_t row = 0; row < c.shown.size(); ++row) {
        expected.push_back("text 10 " + std::to_string(10 + 12 * row) + " " +
                           Line(c.shown[row], c.marks));
    }
    EXPECT_EQ(canvas.Texts(), expected);
    // Every line is drawn in its own colour, set just before it.
    for (size_t k = 2; k < canvas.calls.size(); ++k) {
        if (canvas.calls[k].rfind("text ", 0) != 0) continue;
        const std::string line = canvas.calls[k].substr(canvas.calls[k].find(' ', 8) + 1);
        EXPECT_EQ(canvas.calls[k - 1], "font " + RecordingCanvas::Hex(MarkColor(line)));
    }
    EXPECT_EQ(canvas.fontColor, c.colorAfter);
}

std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ResultScreenTest,
    ::testing::Values(
        ScreenCase{"NoLines", 0, " ", 0, 0, false, {}, kBlack},
        ScreenCase{"FullScreenLeavesTheLastLinesColour", 40, "+->", 40, 0, false, Range(0, 26),
                   kRed},  // line 25 ends in "-"
        ScreenCase{"FromAPositionOn", 40, "+", 40, 10, false, Range(10, 36), kBlack},
        ScreenCase{"PositionAtTheLastLine", 30, "-", 30, 29, false, {29}, kBlack},
        ScreenCase{"PositionAtListCount", 30, "-", 30, 30, false, {}, kBlack},
        ScreenCase{"FewerThan26LinesLeaveBlackBehind", 5, "-", 5, 0, false, Range(0, 5), kBlack},
        ScreenCase{"HiddenLinesTakeNoRow", 8, "*!+", 8, 0, true, {0, 2, 3, 5, 6}, kBlack},
        ScreenCase{"HiddenLinesShowWhenUnchecked", 8, "*!+", 8, 0, false, Range(0, 8), kBlack},
        ScreenCase{"HiddenLineAtThePosition", 8, "*!+", 8, 1, true, {2, 3, 5, 6}, kBlack},
        ScreenCase{"LaterLinesMoveUpIntoHiddenRows", 40, "!++", 40, 0, true,
                   [] {
                       std::vector<int> v;
                       for (int i = 0; v.size() < 26; ++i)
                           if (i % 3 != 0) v.push_back(i);
                       return v;
                   }(),
                   kBlack},
        // After an Update ListCount counts the survey's entries: only the lines of the earlier
        // result are drawn, never a slot past them.
        ScreenCase{"ListCountOfAnUpdatePastTheLines", 3, "+", 30000, 0, false, Range(0, 3), kBlack},
        ScreenCase{"UpdateWithFewerEntriesThanLines", 10, "+", 4, 0, false, Range(0, 4), kBlack},
        ScreenCase{"NegativePositionCountsAsZero", 3, "+", 3, -5, false, Range(0, 3), kBlack}),
    RowName());

TEST(ResultScreen, NeverReadsPastTheTable) {
    Capacities caps = Capacities::Standard();
    caps.displaySlots = 4;
    ScopedTables t(caps);
    for (size_t i = 0; i < 4; ++i) t->DisplayLines[i] = "x+";
    t->ListCount = 100;
    t->DisplayLineCount = 100;
    RecordingCanvas canvas;
    DrawResultScreen(canvas, 0, false);
    EXPECT_EQ(canvas.Texts().size(), 4u);
}

}  // namespace
}  // namespace kirafu::test

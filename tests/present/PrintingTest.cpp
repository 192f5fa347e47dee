// Printing onto a recording printer: the slot plans of the pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mock/RecordingPrinter.h"
#include "platform/NameCodec.h"
#include "present/MarkColor.h"
#include "present/Printing.h"
#include "support/RowName.h"
#include "support/ScopedTables.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

// 8030 device pixels: a slot of 100, and a remainder that stays empty at the foot of the page.
constexpr int kPageHeight = 8030;
// The test reads a text's slot as (y - 30) / kSlot, and expects every slot on a page to be below
// 80.
constexpr int kSlot = 100;

struct PrintCase {
    const char* label;
    int lines;          // display lines "L<i>" with the marks below in turn
    std::string marks;  // ' ' for none
    bool hideLost;      // CheckBox1
    bool pastLog;       // PastLogShown 1
    int greenSlot;      // the green legend line's slot on page 1
    int headerSlot;     // the period header's slot, -1: none
    int firstLineSlot;  // the first display line's slot on page 1
    int linesOnPage1;   // display lines printed on page 1
    int pages;
    int slotsOnLastPage;  // the slots the last page uses, its header included
};

// Marks are taken from `marks` in turn by the line's index; for example, Line(5, "+-*>") gives
// "L5-", since 5 % 4 = 1.
std::string Line(int i, const std::string& marks) {
    const char mark = marks[static_cast<size_t>(i) % marks.size()];
    return "L" + std::to_string(i) + (mark == ' ' ? std::string() : std::string(1, mark));
}

class PrintingTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintingTest, PlacesEveryTextInItsSlot) {
    const PrintCase& c = GetParam();
    ScopedTables t;
    for (int i = 0; i < c.lines; ++i) t->DisplayLines[static_cast<size_t>(i)] = Line(i, c.marks);
    // The no-change message sits in the slot just past the lines. Only NoChange has no lines, and
    // the final comparison shows it is never printed.
    t->DisplayLines[static_cast<size_t>(c.lines)] = Sjis("変更のあったファイルはありません。");
    // Both counts are equal here. The update test below sets them apart to show that
    // DisplayLineCount bounds the printing.
    t->ListCount = c.lines;
    t->DisplayLineCount = c.lines;
    t->PastLogShown = c.pastLog ? 1 : 0;
    // The header is printed only when PastLogShown is 0; the past-log rows expect headerSlot -1.
    t->PeriodHeader = Sjis("99/01/23 10:15:30から 99/01/30 9:05:07まで");

    RecordingPrinter printer(kPageHeight);
    PrintDisplayLines(printer, c.hideLost);

    ASSERT_EQ(static_cast<int>(printer.pages.size()), c.pages);
    EXPECT_EQ(PrintedPageCount(c.hideLost), c.pages) << "the count the print dialog offers";
    EXPECT_EQ(printer.calls.front(), "begin");
    EXPECT_EQ(printer.calls.back(), "end");
    std::vector<std::string> printedLines;
    for (size_t p = 0; p < printer.pages.size(); ++p) {
        const auto& page = printer.pages[p];
        ASSERT_FALSE(page.empty());
        // Each page opens with its number in black.
        EXPECT_EQ(page[0].text, std::to_string(p + 1) + Sjis("ページ目"));
        EXPECT_EQ(page[0].color, kBlack);
        int previousSlot = -1;
        for (const auto& printed : page) {
            EXPECT_EQ(printed.x, 30);
            // Texts must land on whole slots, in rising order, within the 80 slots, and never in
            // slot 1.
            EXPECT_EQ((printed.y - 30) % kSlot, 0);
            const int slot = (printed.y - 30) / kSlot;
            EXPECT_GT(slot, previousSlot);
            EXPECT_LT(slot, 80);
            EXPECT_NE(slot, 1);  // slot 1 stays blank on every page
            previousSlot = slot;
            // Only display lines start with "L". The page number, legend and header all start
            // otherwise, so this picks out exactly the printed lines.
            if (printed.text.rfind("L", 0) == 0) {
                EXPECT_EQ(printed.color, MarkColor(printed.text));
                printedLines.push_back(printed.text);
                if (p == 0 && printedLines.size() == 1) {
                    EXPECT_EQ(slot, c.firstLineSlot);
                }
            }
        }
        // The last page's slot count is its highest slot plus one, since slot 0 always holds the
        // page number.
        if (p + 1 == printer.pages.size()) {
            EXPECT_EQ(previousSlot + 1, c.slotsOnLastPage);
        }
    }

    // Page 1: the legend from slot 2, then the period header.
    const auto& first = printer.pages[0];
    std::vector<std::string> legend = {"  黒(+)＝増えたファイル", "  赤(-)＝削除されたファイル",
                                       "  青(*)＝上書きされた新ファイル"};
    // The lost-file legend line appears only when lost lines are not hidden, leaving four or five
    // legend lines from slot 2.
    if (!c.hideLost) legend.push_back("  茶(!)＝上書きにより失われたファイル");
    legend.push_back("  緑(>)＝フォルダー");
    const Color colors[] = {kBlack, kRed, kBlue, kMaroon, kGreen};
    for (size_t k = 0; k < legend.size(); ++k) {
        EXPECT_EQ(first[k + 1].text, Sjis(legend[k]));
        EXPECT_EQ(first[k + 1].y, 30 + static_cast<int>(k + 2) * kSlot);
        // With lost lines hidden the maroon entry is missing, so entries from k = 3 on take the
        // next colour. For example, k = 3, the folder line, gets kGreen.
        const size_t colorIndex = c.hideLost && k >= 3 ? k + 1 : k;
        EXPECT_EQ(first[k + 1].color, colors[colorIndex]);
    }
    // first[legend.size()] is the green line, because index 0 is the page number. It lands in slot
    // 6 with five legend lines and slot 5 with four.
    EXPECT_EQ(first[legend.size()].y, 30 + c.greenSlot * kSlot);
    const size_t next = legend.size() + 1;
    // The header comes two slots below the green line, with one blank slot between: slot 8 after
    // 6, slot 7 after 5.
    if (c.headerSlot >= 0) {
        ASSERT_GT(first.size(), next);
        EXPECT_EQ(first[next].text, t->PeriodHeader);
        EXPECT_EQ(first[next].y, 30 + c.headerSlot * kSlot);
    } else {
        for (const auto& printed : first) EXPECT_NE(printed.text, t->PeriodHeader);
    }
    int onPage1 = 0;
    for (const auto& printed : first) onPage1 += printed.text.rfind("L", 0) == 0 ? 1 : 0;
    EXPECT_EQ(onPage1, c.linesOnPage1);

    // Every line that is not hidden, in order; nothing else (the no-change message neither).
    std::vector<std::string> expected;
    // A line counts as hidden only when hiding is on and it ends in "!".
    for (int i = 0; i < c.lines; ++i) {
        const std::string line = Line(i, c.marks);
        if (!(c.hideLost && line.back() == '!')) expected.push_back(line);
    }
    EXPECT_EQ(printedLines, expected);
}

// Lines that fill page 1 (72 after a Start with lost files hidden), then 78 hidden ones.
constexpr int kVisibleThenHidden = 72 + 78;

// After a Start unchecked, lines begin at slot 9, so 71 lines fill slots 9..79 and the 72nd goes
// to slot 2 of page 2, giving 3 slots. A past log, or a hidden lost line, moves the start one slot
// up, and both together fit 73 lines. In HiddenLinesLeftOutAndClosedUp, 13 of 40 lines end in "!",
// leaving 27 lines in slots 8..34, so 35 slots. A second page is still printed when only hidden
// lines remain.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrintingTest,
    ::testing::Values(
        PrintCase{"StartUnchecked", 10, "+", false, false, 6, 8, 9, 10, 1, 19},
        PrintCase{"PastLogUnchecked", 10, "+", false, true, 6, -1, 8, 10, 1, 18},
        PrintCase{"StartChecked", 10, "+", true, false, 5, 7, 8, 10, 1, 18},
        PrintCase{"PastLogChecked", 10, "+", true, true, 5, -1, 7, 10, 1, 17},
        PrintCase{"SeventyOneLinesFillOnePage", 71, "+-*>", false, false, 6, 8, 9, 71, 1, 80},
        PrintCase{"SeventyTwoLinesStartPageTwo", 72, "+-*>", false, false, 6, 8, 9, 71, 2, 3},
        PrintCase{"PastLogSeventyTwoLinesFillOnePage", 72, "+-*>", false, true, 6, -1, 8, 72, 1,
                  80},
        PrintCase{"PastLogSeventyThreeLinesStartPageTwo", 73, "+-*>", false, true, 6, -1, 8, 72, 2,
                  3},
        PrintCase{"CheckedSeventyTwoLinesFillOnePage", 72, "+-*>", true, false, 5, 7, 8, 72, 1, 80},
        PrintCase{"CheckedSeventyThreeLinesStartPageTwo", 73, "+-*>", true, false, 5, 7, 8, 72, 2,
                  3},
        PrintCase{"CheckedPastLogSeventyThreeLinesFillOnePage", 73, "+-*>", true, true, 5, -1, 7,
                  73, 1, 80},
        PrintCase{"CheckedPastLogSeventyFourLinesStartPageTwo", 74, "+-*>", true, true, 5, -1, 7,
                  73, 2, 3},
        PrintCase{"HiddenLinesLeftOutAndClosedUp", 40, "+!*", true, false, 5, 7, 8, 27, 1, 35},
        PrintCase{"AFullPageThenOnlyHiddenLines", kVisibleThenHidden,
                  std::string(72, '+') + std::string(78, '!'), true, false, 5, 7, 8, 72, 2, 1},
        PrintCase{"NoChange", 0, "+", false, false, 6, 8, -1, 0, 1, 9},
        PrintCase{"ThreePages", 71 + 78 + 5, "+", false, false, 6, 8, 9, 71, 3, 7}),
    RowName());

TEST(Printing, AfterAnUpdateOnlyTheEarlierResultIsPrinted) {
    Capacities caps = Capacities::Standard();
    caps.displaySlots = 40;
    ScopedTables t(caps);
    for (size_t i = 0; i < 40; ++i) t->DisplayLines[i] = "stale+";
    for (int i = 0; i < 3; ++i) t->DisplayLines[static_cast<size_t>(i)] = Line(i, "+");
    // Only DisplayLineCount lines are printed, so none of the "stale+" slots between 3 and 39
    // appear despite ListCount.
    t->DisplayLineCount = 3;
    t->ListCount = 29000;  // Update left the survey's entry count
    RecordingPrinter printer(kPageHeight);
    PrintDisplayLines(printer, false);
    ASSERT_EQ(printer.pages.size(), 1u);
    for (const auto& printed : printer.pages[0]) EXPECT_NE(printed.text, "stale+");
    EXPECT_EQ(printer.pages[0].back().text, "L2+");
}

}  // namespace
}  // namespace kirafu::test

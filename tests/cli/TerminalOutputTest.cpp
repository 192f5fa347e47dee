// The survey's progress line on a terminal: how wide its texts are, and how they are cut.
#include <gtest/gtest.h>

#include <string>

#include "cli/TerminalOutput.h"
#include "platform/NameCodec.h"
#include "support/RowName.h"

namespace kirafu::cli {
namespace {

using test::PrintTo;  // rows show by name

// The fitted text is the exact expected result, and columns is the width it must fit within.
struct FitCase {
    const char* label;
    std::string text;  // UTF-8
    int columns;
    std::string fitted;
};

class KeepTheEndTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(KeepTheEndTest, FitsTheWidth) {
    const FitCase& c = GetParam();
    EXPECT_EQ(KeepTheEnd(c.text, c.columns), c.fitted);
    // The width check also holds if the expected string is later changed by mistake to one that
    // overflows.
    EXPECT_LE(TerminalWidth(KeepTheEnd(c.text, c.columns)), c.columns);
}

// "C:\abc\def" is 10 columns; at 6 the cut keeps the one-column ellipsis plus the last 5 columns
// "c\def". In "C:\写真\海" at 7 the ellipsis 1 + 真 2 + "\" 1 + 海 2 make 6, and adding 写 would make 8,
// so the cut stops at 6.
INSTANTIATE_TEST_SUITE_P(Rows, KeepTheEndTest,
                         ::testing::Values(FitCase{"Fits", "C:\\a\\b", 10, "C:\\a\\b"},
                                           FitCase{"ExactFit", "C:\\a\\b", 6, "C:\\a\\b"},
                                           FitCase{"CutAtTheFront", "C:\\abc\\def", 6, "…c\\def"},
                                           FitCase{"WideCharactersTakeTwo", "C:\\写真\\海", 7,
                                                   "…真\\海"}),
                         test::RowName());

struct WidthCase {
    const char* label;
    std::string text;
    int columns;
};

class TerminalWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(TerminalWidthTest, CountsColumns) {
    EXPECT_EQ(TerminalWidth(GetParam().text), GetParam().columns);
}

// Widths are terminal columns, not bytes: "写真" is 6 bytes but 4 columns. The four-byte ideograph
// counts 2, like the other wide forms. In "\x99写" the stray byte counts 1 and the kanji 2, giving
// 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, TerminalWidthTest,
    ::testing::Values(WidthCase{"Ascii", "C:\\a", 4}, WidthCase{"Kanji", "写真", 4},
                      WidthCase{"FullWidthForm", "Ａ", 2}, WidthCase{"HalfWidthKana", "ｱ", 1},
                      WidthCase{"SupplementaryIdeograph", "\xF0\xA0\x80\x8B", 2},
                      WidthCase{"EllipsisIsNarrow", "…", 1},
                      // Each byte that is no UTF-8 shows as one replacement character.
                      WidthCase{"CutSequence", "a\xE5\x86", 3},
                      WidthCase{"StrayTrailByte", "\x99写", 3},
                      WidthCase{"OverlongSlash", "\xC0\xAF", 2}),
    test::RowName());

struct BarCase {
    const char* label;
    int columns;
    int percent;
    std::string line;
};

class ComparisonBarWidthTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(ComparisonBarWidthTest, NeverWiderThanTheTerminal) {
    const BarCase& c = GetParam();
    const std::string line = ComparisonProgressLine(c.percent, c.columns);
    EXPECT_EQ(line, c.line);
    // Strictly less: the line always leaves at least one column of the terminal unused.
    EXPECT_LT(TerminalWidth(line), c.columns);
}

// At 25 columns, 比較中 6 + space 1 + "[" 1 + 10 bar cells + "]" 1 + "  50%" 5 is 24. At 20 the
// shortest bar of 5 gives 19. At 19 it would reach 19, so the bar goes and 11 columns remain. At
// 8, 比較中 does not fit and only the 4-column figure stays. At 4 even that is not under the limit,
// so the line is empty.
INSTANTIATE_TEST_SUITE_P(
    Widths, ComparisonBarWidthTest,
    ::testing::Values(BarCase{"Wide", 80, 50,
                              "比較中 [####################....................]  50%"},
                      BarCase{"BarShortened", 25, 50, "比較中 [#####.....]  50%"},
                      BarCase{"BarAtItsShortest", 20, 100, "比較中 [#####] 100%"},
                      BarCase{"NoRoomForTheBar", 19, 7, "比較中   7%"},
                      BarCase{"FigureOnly", 8, 7, "  7%"}, BarCase{"NothingFits", 4, 7, ""}),
    test::RowName());

// Under a locale that is not Japanese the lines are English, cut by the same rules.
struct EnglishLineCase {
    // The line is built when the rows are made, by the real functions, so each row tests one call.
    const char* label;
    std::string line;   // as made
    std::string shown;  // as it should be
    int columns;
};

class EnglishProgressTest : public ::testing::TestWithParam<EnglishLineCase> {};

TEST_P(EnglishProgressTest, NeverWiderThanTheTerminal) {
    EXPECT_EQ(GetParam().line, GetParam().shown);
    EXPECT_LT(TerminalWidth(GetParam().line), GetParam().columns);
}

// Bound once at namespace scope so that the rows below can pass the English wording.
const Wording& kEnglish = WordingOf(Language::kEnglish);

// "Surveying 10 files" is 18 columns and the two spaces before the folder make 20. At 27 that
// leaves 6 columns under the limit: the ellipsis and "bcdef". At 22 only 1 column would remain,
// and the folder is dropped whole. At 15 "files" goes too, leaving "Surveying 10" of 12. With the
// share, "Surveying 10 files 42%" is 22: at 26 the folder no longer fits, and at 22 the share does
// not.
INSTANTIATE_TEST_SUITE_P(
    Widths, EnglishProgressTest,
    ::testing::Values(
        EnglishLineCase{"Survey", SurveyProgressLine("C:\\写真", 10, 80, kEnglish),
                        "Surveying 10 files  C:\\写真", 80},
        EnglishLineCase{"SurveyOneFile", SurveyProgressLine("C:\\a", 1, 80, kEnglish),
                        "Surveying 1 file  C:\\a", 80},
        EnglishLineCase{"SurveyFolderShortened", SurveyProgressLine("C:\\abcdef", 10, 27, kEnglish),
                        "Surveying 10 files  …bcdef", 27},
        EnglishLineCase{"SurveyNoRoomForTheFolder",
                        SurveyProgressLine("C:\\abcdef", 10, 22, kEnglish), "Surveying 10 files",
                        22},
        EnglishLineCase{"SurveyCountAndWord", SurveyProgressLine("C:\\a", 10, 15, kEnglish),
                        "Surveying 10", 15},
        // Start's share once it is known: after the count, before the folder; the share goes
        // first where there is no room for both.
        EnglishLineCase{"SurveyWithTheShare", SurveyProgressLine("C:\\a", 10, 80, kEnglish, 42),
                        "Surveying 10 files 42%  C:\\a", 80},
        EnglishLineCase{"SurveyShareNoRoomForTheFolder",
                        SurveyProgressLine("C:\\abcdef", 10, 26, kEnglish, 42),
                        "Surveying 10 files 42%", 26},
        EnglishLineCase{"SurveyNoRoomForTheShare",
                        SurveyProgressLine("C:\\abcdef", 10, 22, kEnglish, 42),
                        "Surveying 10 files", 22},
        EnglishLineCase{"SurveyShareInJapanese",
                        SurveyProgressLine("C:\\a", 1200, 80, WordingOf(Language::kJapanese), 7),
                        "調査中 1200 ファイル 7%  C:\\a", 80},
        EnglishLineCase{"Comparison", ComparisonProgressLine(50, 30, kEnglish),
                        "Comparing [######......]  50%", 30},
        EnglishLineCase{"ComparisonNoRoomForTheBar", ComparisonProgressLine(7, 20, kEnglish),
                        "Comparing   7%", 20}),
    test::RowName());

}  // namespace
}  // namespace kirafu::cli

/*
 * Checks that MarkColor picks a line's colour from its last byte and that IsHiddenLine hides the
 * lost-version line when hiding is asked for. One parameterised test runs both checks on each
 * ColorCase row, and rows print by their label.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/NameCodec.h"
#include "present/MarkColor.h"
#include "support/ResultExamples.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

struct ColorCase {
    const char* label;
    // Sjis turns the Japanese row into Shift-JIS, so that row ends in a multi-byte character
    // rather than a mark byte.
    std::string line;  // Shift-JIS
    uint32_t color;
    // This is what IsHiddenLine gives with hiding asked for. With hiding off, every row expects
    // false.
    bool hiddenWhenLostAreHidden;
};

class MarkColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(MarkColorTest, ColoursByTheLastByte) {
    EXPECT_EQ(MarkColor(GetParam().line), GetParam().color);
    EXPECT_EQ(IsHiddenLine(GetParam().line, true), GetParam().hiddenWhenLostAreHidden);
    EXPECT_FALSE(IsHiddenLine(GetParam().line, false));
}

// The rows cover each of the five marks, an empty line, a mark that is not last, and a trailing
// Japanese character. Any line without a recognised last byte expects black.
INSTANTIATE_TEST_SUITE_P(
    Rows, MarkColorTest,
    ::testing::Values(ColorCase{"Deleted", "a.txt 1999/01/20 18:02:44-", kRed, false},
                      ColorCase{"NewVersion", "a.txt 1999/01/30 11:20:36*", kBlue, false},
                      ColorCase{"LostOldVersion", "a.txt 1999/01/12 16:45:10!", kMaroon, true},
                      ColorCase{"Heading", "DATA<Folder>", kGreen, false},
                      ColorCase{"Added", "a.txt 1999/01/30 9:15:02+", kBlack, false},
                      ColorCase{"Empty", "", kBlack, false},
                      ColorCase{"MarkNotLast", "a!b", kBlack, false},
                      ColorCase{"EndsInAJapaneseCharacter", Sjis("99/01/30 9:05:07まで"), kBlack,
                                false}),
    RowName());

}  // namespace
}  // namespace kirafu::test

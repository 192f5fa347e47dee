// The survey's progress line on a terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/TerminalOutput.h"
#include "platform/NameCodec.h"
#include "support/RowName.h"

namespace kirafu::cli {
namespace {

using test::PrintTo;  // rows show by name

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
    EXPECT_LE(TerminalWidth(KeepTheEnd(c.text, c.columns)), c.columns);
}

INSTANTIATE_TEST_SUITE_P(Rows, KeepTheEndTest,
                         ::testing::Values(FitCase{"Fits", "C:\\a\\b", 10, "C:\\a\\b"},
                                           FitCase{"ExactFit", "C:\\a\\b", 6, "C:\\a\\b"},
                                           FitCase{"CutAtTheFront", "C:\\abc\\def", 6, "…c\\def"},
                                           FitCase{"WideCharactersTakeTwo", "C:\\写真\\海", 7,
                                                   "…真\\海"}),
                         test::RowName());

TEST(TerminalSurveyProgress, RedrawsAtMostTenTimesASecondAndClearsItself) {
    std::FILE* out = std::tmpfile();
    {
        TerminalSurveyProgress progress(out);
        progress.Listing("C:\\a", 10);
        progress.Listing("C:\\b", 20);  // within 100 ms: not drawn
    }
    std::rewind(out);
    std::string written(4096, '\0');
    written.resize(std::fread(written.data(), 1, written.size(), out));
    std::fclose(out);
    EXPECT_EQ(written, "\r\x1b[K調査中 10 ファイル  C:\\a\r\x1b[K");
}

}  // namespace
}  // namespace kirafu::cli

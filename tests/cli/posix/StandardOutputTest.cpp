// Standard output that goes away or takes nothing: the command still does its work, and says
// what went wrong with its output unless the reader simply left.
#include <gtest/gtest.h>

#include "support/RowName.h"
#include "support/posix/CommandLineFixture.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

struct OutputCase {
    const char* label;
    std::string args;
};

class ClosedPipeTest : public CommandLine, public ::testing::WithParamInterface<OutputCase> {};

// A reader that takes one byte and goes: the result is far larger than a pipe holds, so the
// program writes on into a pipe without a reader. The log is written all the same, nothing is
// said, and the exit code is the command's own (1: files were added).
TEST_P(ClosedPipeTest, WritesTheLogAndEndsQuietly) {
    drive.MakeFile("a.txt");
    ASSERT_EQ(Run("update T").code, 0);
    for (int i = 0; i < 2000; ++i) drive.MakeFile("new/file" + std::to_string(i) + ".txt");
    Outcome o = RunRedirected(GetParam().args, "| head -c 1 >/dev/null");
    EXPECT_EQ(o.code, 1) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_NE(LogBytes().find("file1999.txt"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Rows, ClosedPipeTest,
                         ::testing::Values(OutputCase{"Tree", "start T --color=never"},
                                           OutputCase{"Json", "start T --json"}),
                         RowName());

class FullOutputTest : public CommandLine, public ::testing::WithParamInterface<OutputCase> {};

// Standard output on a device that is always full: every command says so and exits 2.
TEST_P(FullOutputTest, SaysSoAndExitsTwo) {
    drive.MakeFile("a.txt");
    locale = test::kJapaneseLocale;
    ASSERT_EQ(Run("update T").code, 0);
    ASSERT_EQ(Run("start T").code, 0);  // the log that show shows
    Outcome o = RunRedirected(GetParam().args, ">/dev/full");
    EXPECT_EQ(o.code, 2) << o.err;
    EXPECT_NE(o.err.find("kirafu-cli: 標準出力に書き込めません（ディスクの空きがありません）"),
              std::string::npos)
        << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FullOutputTest,
    ::testing::Values(OutputCase{"Start", "start T"}, OutputCase{"StartJson", "start T --json"},
                      OutputCase{"Update", "update T"}, OutputCase{"Show", "show Kirafu/KF*.log"},
                      OutputCase{"ShowJson", "show Kirafu/KF*.log --json"},
                      OutputCase{"Drives", "drives"}, OutputCase{"Help", "--help"},
                      OutputCase{"Version", "--version"}),
    RowName());

}  // namespace
}  // namespace kirafu::test

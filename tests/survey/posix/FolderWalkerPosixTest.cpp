// The walk on Linux: links recorded and never followed, and names Windows cannot hold.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "support/SurveyFixture.h"

namespace kirafu {
namespace {

using test::SurveyTest;
using Lines = std::vector<std::string>;

// The tail of every file made here, and of the links and folders whose times are set to match it.
const std::string kTail = " . . . . . 1 KB 2003/01/05 9:05:08";

Lines Sorted(Lines v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The link gets a line of its own and is not followed, so elsewhere\secret.txt appears once, from
// the walk of elsewhere itself.
TEST_F(SurveyTest, ProgramFilesAsALinkIsNotFollowed) {
    drive.MakeFile("elsewhere/secret.txt");
    ASSERT_EQ(symlink("elsewhere", drive.Host("Program Files").c_str()), 0);
    Lines lines = Survey();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "T:\\elsewhere\\secret.txt" + kTail), 1);
    EXPECT_EQ(lines.size(), 2u) << "the link's own line and the file once";
}

// .git, linked and loop each give a single line with the set time, and none is entered. So .git's
// config is never listed, and loop's chain through linked leads nowhere.
TEST_F(SurveyTest, LinksHiddenFoldersAndOddNamesAreRecordedNotDescended) {
    drive.MakeFile(".git/config");
    drive.MakeFile("real/inside.txt");
    ASSERT_EQ(symlink("real", drive.Host("linked").c_str()), 0);
    ASSERT_EQ(symlink("linked", drive.Host("loop").c_str()), 0);
    drive.SetTime(".git", 1041757508);
    drive.SetTime("linked", 1041757508);
    drive.SetTime("loop", 1041757508);
    EXPECT_EQ(Sorted(Survey()), Sorted({"T:\\.git" + kTail, "T:\\linked" + kTail,
                                        "T:\\loop" + kTail, "T:\\real\\inside.txt" + kTail}));
}

// Bytes with no Shift JIS form are written as %XX, and so is the newline. ソ becomes its Shift JIS
// bytes, and the folders under those names are still walked.
TEST_F(SurveyTest, FoldersWhoseNamesNeedEscapesAreWalked) {
    drive.MakeFile("caf\xC3\xA9/\xE3\x82\xBD/a\nb.txt");  // café/ソ/a<newline>b.txt
    EXPECT_EQ(Survey(), Lines{"T:\\caf%C3%A9\\\x83\x5C\\a%0Ab.txt" + kTail});
}

}  // namespace
}  // namespace kirafu

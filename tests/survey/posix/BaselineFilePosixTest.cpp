// The baseline on Linux: a data folder or baseline that is a link, and an immutable baseline.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/Error.h"
#include "support/SurveyFixture.h"
#include "survey/BaselineFile.h"

namespace kirafu {
namespace {

using test::SurveyTest;
using Lines = std::vector<std::string>;

class BaselineTest : public SurveyTest {
  protected:
    Lines Previous() const {
        const WorkingTables& t = TheTables();
        Lines out;
        for (size_t i = 0; i < t.PreviousList.capacity(); ++i) {
            out.emplace_back(t.PreviousList[i]);
            if (t.PreviousList[i] == "*") break;
        }
        return out;
    }
};

TEST_F(BaselineTest, LinkedDataFilesAreRefused) {
    drive.MakeFile("a.txt");
    drive.MakeFile("elsewhere/zenkaidt.txt", "keep");
    ASSERT_EQ(symlink("elsewhere", drive.Host("Kirafu").c_str()), 0);
    Survey();
    EXPECT_THROW(WriteBaseline(), Failure);
    EXPECT_THROW(EnsureAndReadBaseline(), Failure);
    unlink(drive.Host("Kirafu").c_str());
    drive.MakeFolder("Kirafu");
    ASSERT_EQ(symlink("../elsewhere/zenkaidt.txt", drive.Host("Kirafu/zenkaidt.txt").c_str()), 0);
    EXPECT_THROW(WriteBaseline(), Failure);
    EXPECT_THROW(EnsureAndReadBaseline(), Failure);
    EXPECT_EQ(drive.ReadAll("elsewhere/zenkaidt.txt"), "keep");
}

// An immutable file cannot be opened for writing, not even by root: a baseline that cannot
// be written must still be readable.
TEST_F(BaselineTest, ReadOnlyBaselineCanStillBeRead) {
    drive.MakeFile("Kirafu/zenkaidt.txt", "d\r\n t\r\nC:\\a\r\n*\r\n");
    int fd = open(drive.Host("Kirafu/zenkaidt.txt").c_str(), O_RDONLY);
    int flags = 0;
    bool immutable = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                     (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    close(fd);
    if (!immutable) GTEST_SKIP() << "this filesystem or user cannot make a file immutable";
    TheTables().DriveRoot = "T:";
    EXPECT_NO_THROW(ReadBaseline());
    EXPECT_EQ(Previous(), (Lines{"C:\\a", "*"}));
    fd = open(drive.Host("Kirafu/zenkaidt.txt").c_str(), O_RDONLY);
    flags &= ~FS_IMMUTABLE_FL;
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
    close(fd);
}

}  // namespace
}  // namespace kirafu

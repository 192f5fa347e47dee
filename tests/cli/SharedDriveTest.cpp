// kirafu-cli on drives that someone else uses or writes: a second run stops at once, and what a
// baseline holds never steers the terminal nor keeps a new baseline from being made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "platform/Folders.h"

namespace kirafu::test {
namespace {

namespace fs = std::filesystem;

// The drive's lock held by this test process, as another run would hold it.
class HeldDrive {
  public:
    explicit HeldDrive(const TempDrive& d) {
        d.MakeFolder("Kirafu");
        SystemError error;
        lock = LockFolder("T:\\Kirafu", error);
    }
    Handle lock;
};

TEST_F(CliRun, ASecondRunOnTheSameDriveStopsAtOnce) {
    HeldDrive held(drive);
    ASSERT_TRUE(held.lock.valid());
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"start", "T"}, std::vector<std::string>{"update", "T"}}) {
        ProgramRun o = Run(command);
        EXPECT_EQ(o.code, 2);
        EXPECT_NE(o.err.find("では別の Kirafu が調査しています"), std::string::npos) << o.err;
    }
    EXPECT_FALSE(fs::exists(FsPath(drive.Host("Kirafu/zenkaidt.txt"))));
}

// What a baseline or a log holds reaches the terminal with its control bytes shown, never as
// commands to the terminal; the result log keeps them byte for byte.
TEST_F(CliRun, ControlBytesOfAFileNeverReachTheTerminal) {
    const std::string hostile = "\x1b]0;owned\x07\x1b[2J";
    drive.MakeFile("Kirafu/zenkaidt.txt", "26/01/01\r\n 9:00:00\r\nT:\\" + hostile +
                                              " . . . . . 1 KB 2026/01/01 9:00:00\r\n*\r\n");
    ProgramRun o = Run({"start", "T", "--color=never"});
    EXPECT_EQ(o.code, 1) << o.err;
    EXPECT_EQ(o.out.find('\x1b'), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find('\x07'), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("␛]0;owned␇␛[2J"), std::string::npos) << o.out;
    const std::string logName = LogName();
    EXPECT_NE(drive.ReadAll("Kirafu/" + logName).find(hostile), std::string::npos);
    ProgramRun shown = Run({"show", "Kirafu/" + logName});
    EXPECT_EQ(shown.out.find('\x1b'), std::string::npos) << shown.out;
}

// A baseline too large for the standard tables stopped every Start, and Update, which read it
// first, could not replace it.
TEST_F(CliRun, UpdateReplacesABaselineTooLargeForTheTables) {
    std::string baseline = "26/01/01\r\n 9:00:00\r\n";
    for (int i = 0; i < 30000; ++i)
        baseline += "T:\\f" + std::to_string(i) + " . . . . . 1 KB 2026/01/01 9:00:00\r\n";
    drive.MakeFile("Kirafu/zenkaidt.txt", baseline + "*\r\n");
    EXPECT_EQ(Run({"start", "T", "--standard"}).code, 2);
    ProgramRun o = Run({"update", "T", "--standard"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(Run({"start", "T", "--standard"}).code, 0);
}

}  // namespace
}  // namespace kirafu::test

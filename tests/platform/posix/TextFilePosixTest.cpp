// The text files on Linux: links, FIFOs and devices, openat2 missing or forbidden, modes, owners
// and groups.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "platform/TextFile.h"
#include "support/RowName.h"
#include "support/TempDrive.h"
#include "support/posix/Openat2Answer.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label
using test::TempDrive;

std::vector<std::string> ReadLines(std::string_view drivePath) {
    TextReader r(drivePath);
    std::vector<std::string> lines;
    std::string line;
    while (r.ReadLine(line)) lines.push_back(line);
    return lines;
}

TEST(TextWriter, RefusesSymbolicLinks) {
    TempDrive drive;
    drive.MakeFolder("real");
    drive.MakeFile("real/target.txt", "keep");
    ASSERT_EQ(symlink("real", drive.Host("linked").c_str()), 0);
    ASSERT_EQ(symlink("real/target.txt", drive.Host("file.txt").c_str()), 0);
    EXPECT_THROW(TextWriter("T:\\linked\\new.txt"), Failure);
    EXPECT_THROW(TextWriter("T:\\file.txt"), Failure);
    EXPECT_THROW(TextReader("T:\\linked\\target.txt"), Failure);
    EXPECT_THROW(TextReader("T:\\file.txt"), Failure);
    EXPECT_EQ(drive.ReadAll("real/target.txt"), "keep");
}

// Anything but a regular file is refused at once, without blocking on it: a FIFO in place of a
// baseline made every command hang.
TEST(TextReader, RefusesWhatIsNotARegularFileWithoutWaiting) {
    TempDrive drive;
    drive.MakeFolder("Kirafu");
    ASSERT_EQ(mkfifo(drive.Host("Kirafu/zenkaidt.txt").c_str(), 0644), 0);
    for (auto folder : {TextReader::Folder::kDataFolder, TextReader::Folder::kAnyFolder}) {
        try {
            TextReader r("T:\\Kirafu\\zenkaidt.txt", folder);
            FAIL() << "a FIFO was opened";
        } catch (const Failure& f) {
            EXPECT_EQ(f.message(),
                      Sjis("T:\\Kirafu\\zenkaidt.txt は通常のファイルではないため、開きません。"));
        }
    }
    SetDrives(DriveTable::FromSetting("D=/dev"));
    EXPECT_THROW(TextReader("D:\\zero", TextReader::Folder::kAnyFolder), Failure);
    EXPECT_THROW(TextReader("D:\\null", TextReader::Folder::kAnyFolder), Failure);
    // The one file slot is free again.
    SetDrives(DriveTable::FromSetting("T=" + drive.root()));
    drive.MakeFile("a.txt", "x");
    EXPECT_EQ(ReadLines("T:\\a.txt"), std::vector<std::string>{"x"});
}

// A link anywhere on the way from the drive root to a data file is refused, not only the last.
TEST(TextWriter, RefusesALinkHigherUpThePath) {
    TempDrive drive;
    drive.MakeFolder("elsewhere/Kirafu");
    ASSERT_EQ(symlink("elsewhere", drive.Host("up").c_str()), 0);
    EXPECT_THROW(TextWriter("T:\\up\\Kirafu\\zenkaidt.txt"), Failure);
    EXPECT_THROW(TextReader("T:\\up\\Kirafu\\zenkaidt.txt"), Failure);
    EXPECT_FALSE(std::filesystem::exists(drive.Host("elsewhere/Kirafu/zenkaidt.txt")));
}

// Where openat2 is missing or forbidden the folders are opened part by part, and a link on the
// way is still refused as a link.
TEST(TextWriter, RefusesALinkHigherUpThePathWithoutOpenat2) {
    TempDrive drive;
    drive.MakeFolder("elsewhere/Kirafu");
    ASSERT_EQ(symlink("elsewhere", drive.Host("up").c_str()), 0);
    for (int answer : {ENOSYS, EPERM}) {
        const auto code = test::WithOpenat2Answering(answer, [] {
            try {
                TextWriter w("T:\\up\\Kirafu\\zenkaidt.txt");
                return 1;
            } catch (const Failure& f) {
                return f.message() ==
                               Sjis(
                                   "T:\\up\\Kirafu\\zenkaidt.txt はシンボリックリンクを通るため、"
                                   "使いません。")
                           ? 0
                           : 2;
            }
        });
        if (!code) GTEST_SKIP() << "no seccomp filter can be installed here";
        EXPECT_EQ(*code, 0) << "openat2 answering " << answer;
    }
    EXPECT_FALSE(std::filesystem::exists(drive.Host("elsewhere/Kirafu/zenkaidt.txt")));
}

mode_t ModeOf(const std::string& host) {
    struct stat st {};
    EXPECT_EQ(stat(host.c_str(), &st), 0) << host;
    return st.st_mode & 07777;
}

struct PermissionCase {
    const char* label;
    mode_t oldMode;    // of the file replaced; 0: there is none
    mode_t modelMode;  // of the file named beside it; 0: none is named
    mode_t expected;   // 0: the usual mode of a new file
};

class PermissionTest : public testing::TestWithParam<PermissionCase> {};

// A private baseline stays private when it is replaced, and a log written beside it is as
// private as it is.
TEST_P(PermissionTest, TheNewFileKeepsThePermissions) {
    const PermissionCase& c = GetParam();
    TempDrive drive;
    if (c.oldMode) {
        drive.MakeFile("data.txt", "old");
        ASSERT_EQ(chmod(drive.Host("data.txt").c_str(), c.oldMode), 0);
    }
    if (c.modelMode) {
        drive.MakeFile("model.txt", "model");
        ASSERT_EQ(chmod(drive.Host("model.txt").c_str(), c.modelMode), 0);
    }
    {
        TextWriter w("T:\\data.txt", c.modelMode ? "model.txt" : "");
        w.Write("new");
        w.Commit();
    }
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(ModeOf(drive.Host("data.txt")), c.expected ? c.expected : 0644 & ~mask);
}

INSTANTIATE_TEST_SUITE_P(Modes, PermissionTest,
                         testing::Values(PermissionCase{"PrivateFileStaysPrivate", 0600, 0, 0600},
                                         PermissionCase{"GroupReadableStaysSo", 0640, 0, 0640},
                                         PermissionCase{"OpenFileStaysOpen", 0644, 0, 0644},
                                         PermissionCase{"TheReplacedFileWinsOverTheModel", 0640,
                                                        0600, 0640},
                                         PermissionCase{"ANewFileTakesTheModels", 0, 0600, 0600},
                                         PermissionCase{"ANewFileWithoutAModel", 0, 0, 0}),
                         test::RowName());

// As root the owner and the group stay too: a baseline of root's and group adm stays so.
TEST(TextWriter, KeepsTheGroupOfTheFileItReplaces) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file another group";
    TempDrive drive;
    drive.MakeFile("data.txt", "old");
    ASSERT_EQ(chown(drive.Host("data.txt").c_str(), 0, 4321), 0);
    TextWriter w("T:\\data.txt");
    w.Write("new");
    w.Commit();
    struct stat st {};
    ASSERT_EQ(stat(drive.Host("data.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, 4321u);
}

// For root, another user's data file is neither read nor replaced either.
TEST(DataFiles, AnotherUsersFileIsRefusedForRoot) {
    if (geteuid() != 0) GTEST_SKIP() << "only root refuses another user's file";
    TempDrive drive;
    drive.MakeFile("Kirafu/zenkaidt.txt", "planted");
    ASSERT_EQ(chown(drive.Host("Kirafu/zenkaidt.txt").c_str(), 65534, 65534), 0);
    const auto refused = [](auto make, std::string_view expected) {
        try {
            make();
            ADD_FAILURE() << "not refused";
        } catch (const Failure& f) {
            EXPECT_NE(TextToUtf8(f.message()).find(expected), std::string::npos)
                << TextToUtf8(f.message());
        }
    };
    const char* kOtherUser = "T:\\Kirafu\\zenkaidt.txt はほかのユーザー（uid 65534）のファイル";
    refused([] { TextReader r("T:\\Kirafu\\zenkaidt.txt"); }, kOtherUser);
    refused([] { TextWriter w("T:\\Kirafu\\zenkaidt.txt"); }, kOtherUser);
    // A file picked from anywhere to be shown is no data file of the drive's.
    EXPECT_NO_THROW(TextReader("T:\\Kirafu\\zenkaidt.txt", TextReader::Folder::kAnyFolder));
}

// A temporary name of a process that still runs (init, number 1) is left alone.
TEST(StaleTemporaries, OneOfARunningProcessStays) {
    TempDrive drive;
    drive.MakeFile(TemporaryName("zenkaidt.txt", 1), "x");
    RemoveStaleTemporaries("T:");
    EXPECT_TRUE(std::filesystem::exists(drive.Host(TemporaryName("zenkaidt.txt", 1))));
}

}  // namespace
}  // namespace kirafu

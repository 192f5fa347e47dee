#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "platform/TextFile.h"
#include "support/Openat2Answer.h"
#include "support/TempDrive.h"

namespace kirafu {
namespace {

using test::TempDrive;

std::vector<std::string> ReadLines(std::string_view drivePath) {
    TextReader r(drivePath);
    std::vector<std::string> lines;
    std::string line;
    while (r.ReadLine(line)) lines.push_back(line);
    return lines;
}

TEST(TextWriter, WritesLineEndsAsCrLf) {
    TempDrive drive;
    {
        TextWriter w("T:\\a.txt");
        w.Write("one\n two\n");
        w.Write("three");
        w.Commit();
    }
    EXPECT_EQ(drive.ReadAll("a.txt"), "one\r\n two\r\nthree");
}

TEST(TextWriter, ReplacesTheOldFile) {
    TempDrive drive;
    drive.MakeFile("a.txt", "old old old");
    TextWriter w("T:\\a.txt");
    w.Write("new");
    w.Commit();
    EXPECT_EQ(drive.ReadAll("a.txt"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive.root()), {}), 1);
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

TEST(TextWriter, NamesTheFileWhenItCannotBeCreated) {
    TempDrive drive;
    try {
        TextWriter w("T:\\missing\\a.txt");
        FAIL();
    } catch (const Failure& f) {
        EXPECT_EQ(
            f.message(),
            Sjis("T:\\missing\\a.txt を作成できません（ファイルまたはフォルダーがありません）。"));
    }
}

TEST(TextReader, ReadsWholeLinesOfAnyLength) {
    TempDrive drive;
    std::string longLine(kMaxLineBytes - 1, 'x');  // over many reads of the file
    drive.MakeFile("a.txt", "a\r\n\r\n" + longLine + "\r\nlf only\nlone\rcr\r\nlast");
    EXPECT_EQ(ReadLines("T:\\a.txt"),
              (std::vector<std::string>{"a", "", longLine, "lf only", "lone\rcr", "last"}));
}

TEST(TextReader, EmptyFileHasNoLine) {
    TempDrive drive;
    drive.MakeFile("a.txt", "");
    EXPECT_TRUE(ReadLines("T:\\a.txt").empty());
    drive.MakeFile("b.txt", "x\r\n");
    EXPECT_EQ(ReadLines("T:\\b.txt"), std::vector<std::string>{"x"});
}

TEST(TextReader, MissingFileAndFolderFail) {
    TempDrive drive;
    drive.MakeFolder("dir");
    EXPECT_THROW(TextReader("T:\\none.txt"), Failure);
    EXPECT_THROW(TextReader("T:\\dir"), Failure);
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

// A file that claims a longer line than any the program writes takes no memory for it.
TEST(TextReader, RefusesALineLongerThanAnyTheProgramWrites) {
    TempDrive drive;
    drive.MakeSparseFile("big.txt", 64LL << 20);  // 64 MiB of zero bytes: one line
    try {
        ReadLines("T:\\big.txt");
        FAIL() << "the line was read";
    } catch (const Failure& f) {
        EXPECT_NE(TextToUtf8(f.message()).find("T:\\big.txt の行が長すぎます"), std::string::npos);
    }
    drive.MakeFile("long.txt", std::string(kMaxLineBytes, 'x') + "\r\nend");
    EXPECT_EQ(ReadLines("T:\\long.txt").size(), 2u) << "a line at the limit comes back whole";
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

// A writer killed after naming its new file leaves that name; the next writer there removes
// it, unless its process still runs.
TEST(TextWriter, RemovesTheTemporariesOfDeadWriters) {
    TempDrive drive;
    drive.MakeFile("a.txt.tmp999999", "left by a killed run");
    drive.MakeFile("a.txt.tmp1", "process 1 still runs");
    drive.MakeFile("a.txt.tmpx", "not ours");
    TextWriter w("T:\\a.txt");
    w.Write("new");
    w.Commit();
    EXPECT_FALSE(std::filesystem::exists(drive.Host("a.txt.tmp999999")));
    EXPECT_TRUE(std::filesystem::exists(drive.Host("a.txt.tmp1")));
    EXPECT_TRUE(std::filesystem::exists(drive.Host("a.txt.tmpx")));
}

TEST(Trim, RemovesBytesUpToBlankAtBothEnds) {
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(Trim("\x01\x20"), "");
    EXPECT_EQ(Trim("\x81\x40x\x81\x40"), "\x81\x40x\x81\x40");  // Shift-JIS bytes are kept
}

}  // namespace
}  // namespace kirafu

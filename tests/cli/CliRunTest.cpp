// kirafu-cli run as a user runs it, on drives in temporary folders, its arguments given as they
// are (no shell): the same cases on every system.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "platform/NameCodec.h"
#include "support/HostFiles.h"

namespace kirafu {
namespace {

namespace fs = std::filesystem;
using test::CliRun;
using test::ProgramRun;
using test::TempDrive;

TEST_F(CliRun, UpdateWritesTheBaselineOfTheCurrentFoldersDrive) {
    drive.MakeFile("sub/a.txt");
    ProgramRun o = Run({"update"}, drive.Host("sub"));
    EXPECT_EQ(o.code, 0) << o.err;
    std::string baseline = drive.ReadAll("Kirafu/zenkaidt.txt");
    EXPECT_NE(baseline.find("\r\nT:\\sub\\a.txt . . . . . 1 KB 2003/01/05 9:05:08\r\n*\r\n"),
              std::string::npos);
    // A drive letter typed in lower case is taken in upper case.
    o = Run({"--large", "update", "t:"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_NE(drive.ReadAll("Kirafu/zenkaidt.txt").find("\r\nT:\\sub\\a.txt"), std::string::npos);
}

// "t" and "T" are one drive: a Start in lower case finds nothing changed since an Update in upper
// case, and its lines begin "T:".
TEST_F(CliRun, ALowerCaseLetterIsTheSameDrive) {
    drive.MakeFile("a.txt");
    ASSERT_EQ(Run({"update", "T"}).code, 0);
    ProgramRun o = Run({"start", "t", "--color=never"});
    EXPECT_EQ(o.code, 0) << o.out;
    EXPECT_NE(o.out.find("T:<Drive>"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("t:"), std::string::npos) << o.out;
}

TEST_F(CliRun, ErrorsExitTwoWithTheMessage) {
    locale = test::kJapaneseLocale;
    struct Row {
        const char* label;
        std::function<void(const TempDrive&)> arrange;
        std::vector<std::string> args;
        std::string message;  // part of standard error
    };
    const Row rows[] = {
        {"DataFolderIsAFile",
         [](const TempDrive& d) { d.MakeFile("Kirafu", "x"); },
         {"update", "T"},
         "T:\\Kirafu を開くことができません（フォルダーではありません）。"},
        {"TooManyFolders",
         [](const TempDrive& d) {
             for (int i = 0; i < 51; ++i) d.MakeFolder("A/" + std::to_string(i));
         },
         {"--standard", "update", "T"},
         "フォルダー T:\\A のサブフォルダーが多すぎます"},
        {"BadDrive", [](const TempDrive&) {}, {"update", "12"}, "ドライブは"},
        // Typed text that Shift-JIS cannot hold is named as typed, not a crash.
        {"BadDriveOutsideShiftJis",
         [](const TempDrive&) {},
         {"update", "\xC3\xA9"},
         "指定してください: \xC3\xA9"},
        {"LogOutsideTheDrives",
         [](const TempDrive&) {},
         {"show", "/nowhere/\xF0\x9F\x98\x80KF.log"},
         "どのドライブにもないファイルです: /nowhere/\xF0\x9F\x98\x80KF.log"},
        {"BadUsage", [](const TempDrive&) {}, {"frobnicate"}, "不明なコマンドです"},
        {"RefusedLog",
         [](const TempDrive& d) { d.MakeFile("Kirafu/zenkaidt.txt"); },
         {"show", "Kirafu/zenkaidt.txt"},
         "このファイルは開けません。"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        fs::remove_all(test::FsPath(drive.Host("Kirafu")));
        fs::remove_all(test::FsPath(drive.Host("A")));
        r.arrange(drive);
        ProgramRun o = Run(r.args);
        EXPECT_EQ(o.code, 2);
        EXPECT_NE(o.err.find(r.message), std::string::npos) << o.err;
    }
    const fs::path baseline = test::FsPath(drive.Host("Kirafu/zenkaidt.txt"));
    EXPECT_FALSE(fs::exists(baseline) && fs::file_size(baseline) > 0);
}

TEST_F(CliRun, DrivesListsTheTable) {
    ProgramRun o = Run({"drives"});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, "T:\t" + drive.root() + "\n");
}

TEST_F(CliRun, FirstStartFindsNoChange) {
    drive.MakeFile("a.txt");
    ProgramRun o = Run({"start", "T", "--color=never"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_NE(o.out.find("総ファイル数＝0\n変更のあったファイルはありません。\n"),
              std::string::npos)
        << o.out;
    std::string log = LogBytes();
    std::string tail = "\r\n " + Sjis("変更のあったファイルはありません。") + "\r\n ";
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
}

TEST_F(CliRun, StartReportsAddedDeletedAndOverwrittenFiles) {
    drive.MakeFile("keep.txt");
    drive.MakeFile("old.txt");
    drive.MakeFile("data/over.txt");
    ASSERT_EQ(Run({"update", "T"}).code, 0);
    fs::remove(test::FsPath(drive.Host("old.txt")));
    drive.MakeFile("data/over.txt", std::string(5000, 'o'), 1041761108);  // 10:05:08
    drive.MakeFile("\xE5\x86\x99\xE7\x9C\x9F/new.jpg");                   // 写真/new.jpg

    ProgramRun o = Run({"start", "T"});
    EXPECT_EQ(o.code, 1) << o.err;
    std::string log = LogBytes();
    // The baseline itself was written after its survey, so it shows as a new file; blank its time.
    log = std::regex_replace(log, std::regex("(zenkaidt.txt . . . . . 1 KB )[0-9/: ]+\\+"),
                             "$1<time>+");
    size_t headerEnd = log.find("\r\n");
    ASSERT_NE(headerEnd, std::string::npos);
    EXPECT_EQ(log.substr(headerEnd + 2),
              Sjis(" T:<Drive>\r\n"
                   " ├─Kirafu<Folder>\r\n"
                   " │　　└─zenkaidt.txt . . . . . 1 KB <time>+\r\n"
                   " ├─data<Folder>\r\n"
                   " │　　├─over.txt . . . . . 1 KB 2003/01/05 9:05:08!\r\n"
                   " │　　└─over.txt . . . . . 5 KB 2003/01/05 10:05:08*\r\n"
                   " ├─old.txt . . . . . 1 KB 2003/01/05 9:05:08-\r\n"
                   " └─写真<Folder>\r\n"
                   " 　　　└─new.jpg . . . . . 1 KB 2003/01/05 9:05:08+\r\n"
                   " \r\n"
                   " "));
    EXPECT_NE(o.out.find("総ファイル数＝9\n"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("\x1b["), std::string::npos) << "no colour when stdout is not a terminal";

    std::string logName;
    for (const auto& e : fs::directory_iterator(test::FsPath(drive.Host("Kirafu"))))
        if (e.path().extension() == ".log") logName = e.path().filename().string();
    // A relative path with ".." in it is taken as the path it names.
    ProgramRun shown = Run({"show", "Kirafu/x/../" + logName, "--hide-lost", "--color=always"});
    EXPECT_EQ(shown.code, 0) << shown.err;
    EXPECT_NE(shown.out.find("\x1b[34m│　　└─over.txt"), std::string::npos) << shown.out;
    EXPECT_EQ(shown.out.find("9:05:08!"), std::string::npos)
        << "--hide-lost leaves out the lost version";
}

}  // namespace
}  // namespace kirafu

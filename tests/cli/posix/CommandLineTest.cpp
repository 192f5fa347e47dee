// kirafu-cli run from a POSIX shell, with a drive table of Linux folders.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "platform/NameCodec.h"
#include "support/posix/CommandLineFixture.h"

namespace kirafu {
namespace {

namespace fs = std::filesystem;
using test::CommandLine;
using test::Outcome;
using test::TempDrive;

// What is wrong with KIRAFU_DRIVES is said on standard error, item by item; the rest of the
// table stands.
TEST_F(CommandLine, ABadDriveTableItemIsNamedNotDropped) {
    drive.MakeFolder("a;b");
    runAs =
        "env KIRAFU_DRIVES='T=" + drive.root() + ";Q=relative;T=/tmp;D=" + drive.root() + "/a;b' ";
    Outcome o = Run("drives");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, "D:\t" + drive.root() + "/a\nT:\t" + drive.root() + "\n");
    for (const std::string item : {"「Q=relative」", "「T=/tmp」", "「b」"})
        EXPECT_NE(o.err.find("KIRAFU_DRIVES の" + item + "を無視しました"), std::string::npos)
            << item << "\n"
            << o.err;
    EXPECT_NE(o.err.find("「;」を使えない"), std::string::npos) << o.err;
}

// Run with no locale at all, as cron runs it: the program's own words are English, the
// system's texts stay Japanese.
TEST_F(CommandLine, WithoutALocaleItSpeaksEnglish) {
    drive.MakeFile("a.txt");
    runAs = "env -u LC_ALL -u LC_MESSAGES -u LANG ";
    Outcome o = Run("--help");
    EXPECT_EQ(o.code, 0);
    EXPECT_TRUE(o.out.starts_with("Usage: kirafu-cli")) << o.out;
    o = Run("update T");
    EXPECT_EQ(o.out, "updated the baseline file T:\\Kirafu\\zenkaidt.txt (1 file)\n");
    o = Run("start T --color=never");
    EXPECT_NE(o.out.find("\n総ファイル数＝"), std::string::npos) << o.out;
}

}  // namespace
}  // namespace kirafu

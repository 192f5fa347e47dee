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

}  // namespace
}  // namespace kirafu

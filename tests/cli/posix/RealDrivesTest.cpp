// kirafu-cli on the drives people have: exit codes that look past the data folder, tables that
// fit real drives, what the survey passed over, and the result as JSON.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/NameCodec.h"
#include "support/posix/CommandLineFixture.h"
#include "support/RowName.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

struct ExitCase {
    const char* label;
    std::function<void(const TempDrive&)> change;  // after an update and a first start
    int code;
};

class ExitCodeTest : public CommandLine, public ::testing::WithParamInterface<ExitCase> {};

// Only what changed outside the drive's own data folder counts: its baseline and its logs
// change with every run.
// The name of the one result log in the drive's data folder.
std::string OnlyLogName(const TempDrive& drive) {
    std::string name;
    for (const auto& e : fs::directory_iterator(drive.Host("Kirafu")))
        if (e.path().extension() == ".log") name = e.path().filename().string();
    return name;
}

TEST_P(ExitCodeTest, StartExitsOneOnlyForChangesOutsideTheDataFolder) {
    drive.MakeFile("docs/a.txt");
    ASSERT_EQ(Run("update T").code, 0);
    EXPECT_EQ(Run("start T").code, 0);  // the baseline itself is new, inside Kirafu
    sleep(1);                           // the next log is a file of its own
    GetParam().change(drive);
    Outcome o = Run("start T");
    EXPECT_EQ(o.code, GetParam().code) << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ExitCodeTest,
    ::testing::Values(
        ExitCase{"OnlyTheDataFolder", [](const TempDrive&) {}, 0},
        ExitCase{"AFileAdded", [](const TempDrive& d) { d.MakeFile("docs/b.txt"); }, 1},
        ExitCase{"AFileDeleted", [](const TempDrive& d) { fs::remove(d.Host("docs/a.txt")); }, 1},
        ExitCase{"AFileOverwritten",
                 [](const TempDrive& d) { d.MakeFile("docs/a.txt", "x", 1041761108); }, 1},
        ExitCase{"AFileNamedLikeTheFolder", [](const TempDrive& d) { d.MakeFile("Kirafu2/a.txt"); },
                 1}),
    RowName());

TEST_F(CommandLine, TheDefaultTablesHoldWhatTheStandardOnesRefuse) {
    for (int i = 0; i < 60; ++i) drive.MakeFile("many/" + std::to_string(i) + "/x");
    EXPECT_EQ(Run("update T").code, 0);
    Outcome standard = Run("start T --standard");
    EXPECT_EQ(standard.code, 2);
    EXPECT_NE(standard.err.find("フォルダー T:\\many のサブフォルダーが多すぎます"),
              std::string::npos)
        << standard.err;
    EXPECT_EQ(Run("start T --large").code, 0) << "--large means the default";
}

// A folder that cannot be listed, and one deeper than the walk's reach. Permissions bind only
// an ordinary user, so as root the program runs as nobody.
TEST_F(CommandLine, WhatTheSurveyPassedOverIsSaid) {
    drive.MakeFile("open/a.txt");
    drive.MakeFile("locked/secret.txt");
    drive.MakeFile("1/2/3/4/5/6/7/8/9/10/deep.txt");
    fs::permissions(drive.root(), fs::perms::all);
    for (const auto& e : fs::recursive_directory_iterator(drive.root()))
        fs::permissions(e.path(), e.is_directory() ? fs::perms::all
                                                   : fs::perms::owner_all | fs::perms::others_read);
    fs::permissions(drive.Host("locked"), fs::perms::none);
    if (geteuid() == 0) runAs = "setpriv --reuid=65534 --regid=65534 --clear-groups ";

    Outcome o = Run("update T");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_NE(o.err.find("調査できなかったフォルダー 1 個（その下のファイルは基準ファイルにある"
                         "とおりとして扱いました）: "
                         "T:\\locked（アクセスが拒否されました）"),
              std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("入らなかったフォルダー 1 個"), std::string::npos) << o.err;
    Outcome quiet = Run("start T --quiet");
    EXPECT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    fs::permissions(drive.Host("locked"), fs::perms::owner_all);
}

// Names that need care in JSON: quotes, backslashes, control characters, bytes that are not
// UTF-8, Japanese.
TEST_F(CommandLine, StartAndShowWriteTheResultAsJson) {
    const std::string names[] = {"quo\"te.txt", "back\\slash.txt", "ctl\x01.txt", "bad\xFF.txt",
                                 "\xE6\x97\xA5\xE6\x9C\xAC.txt"};  // 日本.txt
    for (const std::string& name : names) drive.MakeFile("d/" + name, "x");
    drive.MakeFile("d/gone.txt");
    ASSERT_EQ(Run("update T").code, 0);
    for (const std::string& name : names)
        drive.MakeFile("d/" + name, std::string(3000, 'y'), 1041761108);
    fs::remove(drive.Host("d/gone.txt"));
    drive.MakeFile("d/new.txt");

    Outcome o = Run("start T --json");
    ASSERT_EQ(o.code, 1) << o.err;
    ASSERT_EQ(std::system(("python3 -m json.tool '" + scratch + "/out' >/dev/null").c_str()), 0)
        << o.out;
    const auto doc = nlohmann::json::parse(o.out);
    EXPECT_EQ(doc["drive"], "T:");
    EXPECT_TRUE(doc["changed_outside_data_folder"].get<bool>());
    std::map<std::string, nlohmann::json> byDrivePath;
    for (const auto& change : doc["changes"]) byDrivePath[change["drive_path"]] = change;

    const auto& added = byDrivePath.at("T:\\d\\new.txt");
    EXPECT_EQ(added["change"], "added");
    EXPECT_EQ(added["path"], drive.Host("d/new.txt"));
    EXPECT_EQ(added["size_kb"], 1);
    EXPECT_EQ(added["time"], "2003/01/05 9:05:08");
    EXPECT_EQ(byDrivePath.at("T:\\d\\gone.txt")["change"], "deleted");

    const auto& quote = byDrivePath.at("T:\\d\\quo\"te.txt");
    EXPECT_EQ(quote["change"], "overwritten");
    EXPECT_EQ(quote["path"], drive.Host("d/quo\"te.txt"));
    EXPECT_EQ(quote["old"]["size_kb"], 1);
    EXPECT_EQ(quote["new"]["size_kb"], 3);
    EXPECT_EQ(quote["new"]["time"], "2003/01/05 10:05:08");
    EXPECT_EQ(byDrivePath.at("T:\\d\\back%5Cslash.txt")["path"], drive.Host("d/back\\slash.txt"));
    EXPECT_EQ(byDrivePath.at("T:\\d\\ctl%01.txt")["path"], drive.Host("d/ctl\x01.txt"));
    const auto& bad = byDrivePath.at("T:\\d\\bad%FF.txt");
    EXPECT_EQ(bad["path"], drive.Host("d/bad") + "\xEF\xBF\xBD.txt");  // U+FFFD
    std::string hex;
    for (unsigned char c : drive.Host("d/bad\xFF.txt")) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    EXPECT_EQ(bad["path_bytes"], hex);
    const auto& japanese = byDrivePath.at("T:\\d\\\xE6\x97\xA5\xE6\x9C\xAC.txt");
    EXPECT_EQ(japanese["path"], drive.Host("d/\xE6\x97\xA5\xE6\x9C\xAC.txt"));
    EXPECT_FALSE(japanese.contains("path_bytes"));  // valid UTF-8 needs no bytes beside it

    // The log read back gives the same changes.
    Outcome shown = Run("show Kirafu/" + OnlyLogName(drive) + " --json");
    ASSERT_EQ(shown.code, 0) << shown.err;
    const auto log = nlohmann::json::parse(shown.out);
    EXPECT_EQ(log["changes"], doc["changes"]);
    EXPECT_EQ(log["period"], doc["period"]);
}

struct StrayLineCase {
    const char* label;
    std::string stray;      // the line's bytes in the baseline
    std::string line;       // UTF-8, as the document gives it
    std::string lineBytes;  // hexadecimal, or empty when the document has none
};

class StrayLineTest : public CommandLine, public ::testing::WithParamInterface<StrayLineCase> {};

// A baseline line that is no entry line is a change all the same: the document keeps it, and
// says a change outside the data folder happened exactly when the exit code says so.
TEST_P(StrayLineTest, JsonKeepsAChangedLineThatIsNoEntryLine) {
    const StrayLineCase& c = GetParam();
    drive.MakeFile("d/a.txt");
    ASSERT_EQ(Run("update T").code, 0);
    std::string baseline = drive.ReadAll("Kirafu/zenkaidt.txt");
    baseline.insert(baseline.size() - 3, c.stray + "\r\n");  // before the closing "*"
    drive.MakeFile("Kirafu/zenkaidt.txt", baseline);

    Outcome o = Run("start T --json");
    ASSERT_EQ(o.code, 1) << o.err;
    const auto doc = nlohmann::json::parse(o.out);
    EXPECT_TRUE(doc["changed_outside_data_folder"].get<bool>()) << o.out;
    nlohmann::json expected = {{"change", "deleted"}, {"line", c.line}};
    if (!c.lineBytes.empty()) expected["line_bytes"] = c.lineBytes;
    int found = 0;
    for (const auto& change : doc["changes"]) {
        if (change.contains("line")) {
            EXPECT_EQ(change, expected);
            ++found;
        }
    }
    EXPECT_EQ(found, 1) << o.out;

    // Read back from the log: the tree gives the line under the drive, but it is still there.
    Outcome shown = Run("show Kirafu/" + OnlyLogName(drive) + " --json");
    ASSERT_EQ(shown.code, 0) << shown.err;
    const auto log = nlohmann::json::parse(shown.out);
    EXPECT_TRUE(log["changed_outside_data_folder"].get<bool>()) << shown.out;
    found = 0;
    for (const auto& change : log["changes"]) {
        if (change.contains("line")) {
            EXPECT_EQ(change["change"], "deleted");
            EXPECT_TRUE(change["line"].get<std::string>().ends_with(c.line)) << shown.out;
            ++found;
        }
    }
    EXPECT_EQ(found, 1) << shown.out;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StrayLineTest,
    ::testing::Values(StrayLineCase{"Ascii", "garbage line", "garbage line", ""},
                      StrayLineCase{"ShiftJis", "\x82\xb2\x82\xdd",  // ごみ
                                    "\xE3\x81\x94\xE3\x81\xBF", "82b282dd"},
                      StrayLineCase{"NotShiftJis", "x\x81", "x\xEF\xBF\xBD", "7881"}),
    RowName());

}  // namespace
}  // namespace kirafu::test

/*
 * Checks the drive table that maps letters to host folders. Built from a KIRAFU_DRIVES text of
 * letter=folder items, the table turns paths both ways, lists its drives by letter, and leaves out
 * each bad item with a warning naming it. LoadDriveTable runs with HOME and XDG_STATE_HOME pointed
 * into a scratch folder. A set KIRAFU_DRIVES gives the table as written and creates no state
 * folder; an empty or unset one gives a default table with the home folder as a drive, and records
 * the letters in the state folder for the next run.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/DriveTable.h"
#include "platform/NameCodec.h"
#include "support/RowName.h"

namespace kirafu {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;  // rows show by label

// "C=/;D=/x": the table as a KIRAFU_DRIVES text, to compare tables in one line.
std::string TableText(const DriveTable& t) {
    std::string text;
    for (const Drive& d : t.drives())
        text += (text.empty() ? "" : ";") + std::string(1, d.letter) + "=" + d.root;
    return text;
}

TEST(DriveTable, ReadsTheEnvironmentForm) {
    // Letters are taken in either case and a trailing / is dropped. "bad" and the relative folder
    // are skipped, which leaves C, D and Z.
    DriveTable t = DriveTable::FromSetting("c=/;D=/media/usb/;bad;e=relative;Z=/z");
    ASSERT_EQ(t.drives().size(), 3u);
    EXPECT_EQ(t.RootOf('C'), "/");
    EXPECT_EQ(t.RootOf('d'), "/media/usb");
    EXPECT_EQ(t.RootOf('E'), std::nullopt);
    EXPECT_EQ(t.RootOf('z'), "/z");
}

TEST(DriveTable, HostPathsToDriveFormUseTheLongestRoot) {
    DriveTable t = DriveTable::FromSetting("C=/;E=/media/usb");
    EXPECT_EQ(t.ToDrivePath("/media/usb/photos"), "E:\\photos");
    EXPECT_EQ(t.ToDrivePath("/media/usb"), "E:");
    // The longest root matches only at a folder boundary. /media/usbx is not under /media/usb, so
    // it falls to C: with each / turned into \.
    EXPECT_EQ(t.ToDrivePath("/media/usbx/a"), "C:\\media\\usbx\\a");
    EXPECT_EQ(t.ToDrivePath("/"), "C:");
    // Doubled and trailing slashes are dropped, and host names become Shift-JIS, as the next check
    // shows with ソ.
    EXPECT_EQ(t.ToDrivePath("/home//me/"), "C:\\home\\me");
    EXPECT_EQ(t.ToDrivePath("/a/\xE3\x82\xBD"), "C:\\a\\\x83\x5C");
    // A path under no root has no drive form, so the result is nothing.
    EXPECT_EQ(DriveTable::FromSetting("E=/media").ToDrivePath("/home"), std::nullopt);
}

TEST(DriveTable, DrivePathsToHostPaths) {
    DriveTable t = DriveTable::FromSetting("C=/;E=/media/usb");
    EXPECT_EQ(t.ToHostPath("E:\\Kirafu\\zenkaidt.txt"), "/media/usb/Kirafu/zenkaidt.txt");
    EXPECT_EQ(t.ToHostPath("e:\\a"), "/media/usb/a");  // either case names the drive
    EXPECT_EQ(t.ToHostPath("C:"), "/");
    // %5C in a drive path gives back a backslash inside the host name, not a separator.
    EXPECT_EQ(t.ToHostPath("C:\\a%5Cb"), "/a\\b");
    // 83 5C is the character ソ, not a separator.
    EXPECT_EQ(t.ToHostPath("C:\\\x83\x5C\\x"), "/\xE3\x82\xBD/x");
    EXPECT_EQ(t.ToHostPath("Q:\\a"), std::nullopt);
    // An unknown letter gives nothing. So does a .. that would climb above the drive's root.
    EXPECT_EQ(t.ToHostPath("E:\\..\\etc"), std::nullopt);
}

struct SettingRow {
    const char* label;
    std::string setting;
    std::string table;    // what the table holds
    std::string warning;  // UTF-8; "" for none
};

class BadSetting : public ::testing::TestWithParam<SettingRow> {};

// Each bad item is left out and named in a warning; the good ones still make the table.
TEST_P(BadSetting, IsNamedInAWarning) {
    const SettingRow& r = GetParam();
    std::vector<std::string> warnings;
    // Only /media/a;b counts as a folder. This is how the FolderCutAtASemicolon row tells that its
    // item was cut at a ";".
    auto isFolder = [](const std::string& path) { return path == "/media/a;b"; };
    DriveTable t = DriveTable::FromSetting(r.setting, &warnings, isFolder);
    EXPECT_EQ(TableText(t), r.table);
    if (r.warning.empty()) {
        EXPECT_TRUE(warnings.empty()) << TextToUtf8(warnings[0]);
    } else {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(TextToUtf8(warnings[0]), r.warning);
    }
}

// SemicolonBeforeNoFolder differs from FolderCutAtASemicolon only in that /media/x;b is not a
// folder, so "b" gets the plain warning about its form. An item that Shift-JIS cannot hold is
// named by its %XX escapes.
INSTANTIATE_TEST_SUITE_P(
    Items, BadSetting,
    ::testing::Values(
        SettingRow{
            "NotAnItem", "C=/;bad", "C=/",
            "KIRAFU_DRIVES の「bad」を無視しました：「文字=フォルダー」の形ではありません。"},
        SettingRow{
            "NotALetter", "1=/x;C=/", "C=/",
            "KIRAFU_DRIVES の「1=/x」を無視しました：「文字=フォルダー」の形ではありません。"},
        SettingRow{"NoFolder", "D=", "",
                   "KIRAFU_DRIVES の「D=」を無視しました：「文字=フォルダー」の形ではありません。"},
        SettingRow{
            "RelativeFolder", "e=relative/x", "",
            "KIRAFU_DRIVES の「e=relative/x」を無視しました：フォルダーが絶対パスではありません。"},
        SettingRow{
            "LetterTwice", "D=/a;d=/b", "D=/a",
            "KIRAFU_DRIVES の「d=/b」を無視しました：ドライブ D: はすでに指定されています。"},
        SettingRow{"FolderCutAtASemicolon", "D=/media/a;b", "D=/media/a",
                   "KIRAFU_DRIVES の「b」を無視しました：フォルダー名には「;」を使えないため、"
                   "フォルダー /media/a;b はドライブにできません。"},
        SettingRow{"SemicolonBeforeNoFolder", "D=/media/x;b", "D=/media/x",
                   "KIRAFU_DRIVES の「b」を無視しました：「文字=フォルダー」の形ではありません。"},
        SettingRow{"NameThatShiftJisLacks", "\xF0\x9F\x98\x80", "",
                   "KIRAFU_DRIVES "
                   "の「%F0%9F%98%80」を無視しました：「文字=フォルダー」の形ではありません。"},
        SettingRow{"EmptyItemsPassedOver", ";c=/;;Z=/z/;", "C=/;Z=/z", ""}),
    test::RowName());

TEST(DriveTable, ListsDrivesByLetter) {
    EXPECT_EQ(TableText(DriveTable::FromSetting("Z=/z;c=/;E=/e")), "C=/;E=/e;Z=/z");
}

// LoadDriveTable with a set environment, the state folder and home in a temporary folder.
class LoadedTable : public ::testing::Test {
  protected:
    // The value or absence of each variable is saved so TearDown can restore it. home_ is replaced
    // by its canonical path, with symlinks resolved, before it is put in HOME.
    void SetUp() override {
        for (const char* name : {"KIRAFU_DRIVES", "XDG_STATE_HOME", "HOME"})
            if (const char* v = getenv(name))
                saved_.emplace_back(name, v);
            else
                saved_.emplace_back(name, std::nullopt);
        fs::create_directory(home_);
        home_ = fs::canonical(home_).string();
        setenv("XDG_STATE_HOME", state_.c_str(), 1);
        setenv("HOME", home_.c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        fs::remove_all(scratch_);
    }

    // mkdtemp replaces XXXXXX in place and creates a new folder, so each test gets its own scratch
    // folder. It is declared before state_ and home_, which are built from it, so it is set first.
    std::string scratch_ = [] {
        std::string p = (fs::temp_directory_path() / "kirafu-load-XXXXXX").string();
        return std::string(mkdtemp(p.data()));
    }();
    std::string state_ = scratch_ + "/state", home_ = scratch_ + "/home";
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(LoadedTable, SettingGivesTheTableAndTouchesNoState) {
    setenv("KIRAFU_DRIVES", "C=/;D=/media/usb;oops", 1);
    DriveTableLoad load = LoadDriveTable();
    EXPECT_EQ(TableText(load.table), "C=/;D=/media/usb");
    EXPECT_EQ(load.warnings.size(), 1u);
    // With the setting given, the state folder is never created.
    EXPECT_FALSE(fs::exists(state_));
}

// An empty setting means the default table: C: is the root, the home folder has a drive of its
// own, and its letter is remembered for the next run.
TEST_F(LoadedTable, EmptySettingGivesTheDefaultTable) {
    setenv("KIRAFU_DRIVES", "", 1);
    DriveTableLoad first = LoadDriveTable();
    EXPECT_TRUE(first.warnings.empty()) << TextToUtf8(first.warnings[0]);
    EXPECT_EQ(first.table.RootOf('C'), "/");
    auto homeDrive = first.table.ToDrivePath(home_);
    ASSERT_TRUE(homeDrive);
    EXPECT_EQ(homeDrive->size(), 2u) << *homeDrive;  // "X:": the home folder is a drive's root
    EXPECT_TRUE(fs::is_regular_file(state_ + "/kirafu/drive-letters"));
    // A second load reads the remembered letters back and gives the same table.
    EXPECT_EQ(TableText(LoadDriveTable().table), TableText(first.table));
}

TEST_F(LoadedTable, UnusableStateFolderStillGivesTheTable) {
    unsetenv("KIRAFU_DRIVES");
    // A file where the state folder should be stops the letters from being recorded. The table
    // still comes with a drive for the home folder, and one warning reports the failure.
    std::ofstream(state_) << "a file where the folder should be";
    DriveTableLoad load = LoadDriveTable();
    EXPECT_TRUE(load.table.ToDrivePath(home_));
    ASSERT_EQ(load.warnings.size(), 1u);
    EXPECT_NE(TextToUtf8(load.warnings[0]).find("ドライブ文字を記録できません"), std::string::npos)
        << TextToUtf8(load.warnings[0]);
}

}  // namespace
}  // namespace kirafu

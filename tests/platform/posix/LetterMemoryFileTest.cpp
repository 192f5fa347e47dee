/*
 * Tests the Linux drive-letter memory at three levels. The first is its text form, which
 * FormatLetterMemory writes and ParseLetterMemory reads back or refuses. The second is the folder
 * LetterMemoryFolder picks from the xdg value, the home folder and whether the caller is root. The
 * third is LetterMemoryFile, which reads the memory when it is built and writes it through Keep.
 * The StateFile fixture gives each test its own fresh scratch folder, and the state folder is made
 * beneath it by the first run. Warnings go into a vector that the file objects append to, and the
 * last test forks runs that share one file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/NameCodec.h"
#include "platform/posix/DriveLetters.h"
#include "platform/posix/LetterMemoryFile.h"
#include "support/RowName.h"

namespace kirafu {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;  // rows show by label

TEST(LetterMemoryText, RoundTripsAnyIdentity) {
    const LetterMemory memory{
        {'D', "UUID=0b6c2a6e-5d1f-4d8e-9a57-3c1f2b1f7e0a", "2025-03-01"},
        {'F', "DEVICE=/dev/sdb1,ROOT=/a b\tc\nd\\e\x7F", "2024-12-31"},
        {'Z', "HOME=/home/\xE5\x86\x99\xFF", "2025-01-02"},
    };
    const std::string text = FormatLetterMemory(memory);
    // In the F row, the blank, tab, line feed, backslash and DEL each come out as a three-digit
    // octal escape, while the high bytes of the Z row pass as they are. Each line reads letter,
    // date, identity, which is not the order of the initializer's fields.
    EXPECT_EQ(text,
              "kirafu drive letters 1\n"
              "D 2025-03-01 UUID=0b6c2a6e-5d1f-4d8e-9a57-3c1f2b1f7e0a\n"
              "F 2024-12-31 DEVICE=/dev/sdb1,ROOT=/a\\040b\\011c\\012d\\134e\\177\n"
              "Z 2025-01-02 HOME=/home/\xE5\x86\x99\xFF\n");
    // The round trip gives back an equal memory, so parsing undoes every escape that formatting
    // made.
    EXPECT_EQ(ParseLetterMemory(text), memory);
    // A header with no lines after it is a valid, empty memory, not a refusal.
    EXPECT_EQ(ParseLetterMemory("kirafu drive letters 1\n"), LetterMemory{});
}

struct DamageRow {
    const char* label;
    std::string lines;  // after the first line
};

class DamagedText : public ::testing::TestWithParam<DamageRow> {};

// One bad line refuses the whole text: the result is nullopt, never a memory that keeps the good
// lines.
TEST_P(DamagedText, IsRefused) {
    EXPECT_EQ(ParseLetterMemory("kirafu drive letters 1\n" + GetParam().lines), std::nullopt);
}

// Each row is refused: a last line without its line feed, the letter C, a lower-case letter, a
// date not in the 2025-03-01 form, an empty identity, a letter or identity used twice, an escape
// that is not three octal digits, an escape of a byte needing none, a raw blank, or an empty line.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedText,
    ::testing::Values(DamageRow{"CutShort", "D 2025-03-01 UUID=ab"},
                      DamageRow{"LetterC", "C 2025-03-01 UUID=ab\n"},
                      DamageRow{"LowerCaseLetter", "d 2025-03-01 UUID=ab\n"},
                      DamageRow{"NotADate", "D 2025-3-01x UUID=ab\n"},
                      DamageRow{"NoIdentity", "D 2025-03-01 \n"},
                      DamageRow{"LetterTwice", "D 2025-03-01 UUID=ab\nD 2025-03-01 UUID=cd\n"},
                      DamageRow{"IdentityTwice", "D 2025-03-01 UUID=ab\nE 2025-03-01 UUID=ab\n"},
                      DamageRow{"BadEscape", "D 2025-03-01 DEVICE=/a\\9xy\n"},
                      DamageRow{"EscapeOfAPlainByte", "D 2025-03-01 DEVICE=/a\\141\n"},
                      DamageRow{"RawBlank", "D 2025-03-01 DEVICE=/a b\n"},
                      DamageRow{"EmptyLine", "\n"}),
    test::RowName());

// Only the exact header with version 1 is accepted, so empty text and another version number are
// both refused.
TEST(LetterMemoryText, RefusesAnotherHeader) {
    EXPECT_EQ(ParseLetterMemory(""), std::nullopt);
    EXPECT_EQ(ParseLetterMemory("kirafu drive letters 2\n"), std::nullopt);
}

struct FolderRow {
    const char* label;
    // nullptr stands for an unset value, and the rows show that a relative or empty value is
    // treated the same way.
    const char* xdg;
    std::string home;
    bool root;
    // The expected folder, where empty means that no folder can be chosen.
    std::string folder;
};

class StateFolder : public ::testing::TestWithParam<FolderRow> {};

TEST_P(StateFolder, FollowsTheRules) {
    const FolderRow& r = GetParam();
    EXPECT_EQ(LetterMemoryFolder(r.xdg, r.home, r.root), r.folder);
}

// An absolute xdg value wins for root as well as for users. Without one, root gets /var/lib/kirafu
// and a user gets home/.local/state/kirafu. An empty home gives no folder, and a home of / does
// not become //.
INSTANTIATE_TEST_SUITE_P(
    Rules, StateFolder,
    ::testing::Values(FolderRow{"User", nullptr, "/home/me", false, "/home/me/.local/state/kirafu"},
                      FolderRow{"UserWithXdg", "/x/state", "/home/me", false, "/x/state/kirafu"},
                      FolderRow{"RelativeXdgIgnored", "state", "/home/me", false,
                                "/home/me/.local/state/kirafu"},
                      FolderRow{"Root", nullptr, "/root", true, "/var/lib/kirafu"},
                      FolderRow{"RootWithXdg", "/tmp/t", "/root", true, "/tmp/t/kirafu"},
                      FolderRow{"NoHome", nullptr, "", false, ""},
                      FolderRow{"HomeIsTheRoot", "", "/", false, "/.local/state/kirafu"}),
    test::RowName());

class StateFile : public ::testing::Test {
  protected:
    // Removes the whole scratch tree after each test, including the state folder that the runs
    // made.
    ~StateFile() override { fs::remove_all(scratch_); }
    std::string Slurp(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    // Each warning is converted with TextToUtf8 so it can be compared with the UTF-8 literals
    // below.
    std::vector<std::string> Utf8(const std::vector<std::string>& sjis) {
        std::vector<std::string> out;
        for (const std::string& w : sjis) out.push_back(TextToUtf8(w));
        return out;
    }

    // mkdtemp fills in the XXXXXX in place and makes the folder, so each fixture instance gets a
    // folder of its own.
    std::string scratch_ = [] {
        std::string p = (fs::temp_directory_path() / "kirafu-state-XXXXXX").string();
        return std::string(mkdtemp(p.data()));
    }();
    std::string folder_ = scratch_ + "/state/kirafu";  // made by the first run
    std::string file_ = folder_ + "/drive-letters";
    const LetterMemory memory_{{'D', "UUID=ab", "2025-03-01"}, {'E', "HOME=/h", "2025-03-01"}};
};

TEST_F(StateFile, KeepsTheMemoryAndWritesOnlyWhenItChanged) {
    std::vector<std::string> warnings;
    {
        LetterMemoryFile file(folder_, warnings);
        EXPECT_TRUE(file.memory().empty());
        file.Keep(memory_, warnings);
    }
    EXPECT_EQ(Slurp(file_), FormatLetterMemory(memory_));
    // The state folder made by the first run has owner-only permissions, with no group or other
    // bits.
    EXPECT_EQ(fs::status(folder_).permissions() & fs::perms::all, fs::perms::owner_all);
    struct stat before {};
    ASSERT_EQ(stat(file_.c_str(), &before), 0);
    {
        LetterMemoryFile file(folder_, warnings);
        EXPECT_EQ(file.memory(), memory_);
        file.Keep(memory_, warnings);
    }
    struct stat after {};
    ASSERT_EQ(stat(file_.c_str(), &after), 0);
    // The second run reads what the first kept and keeps the same memory again; a changed inode
    // would mean the file had been put in place anew.
    EXPECT_EQ(after.st_ino, before.st_ino) << "rewritten with nothing changed";
    EXPECT_TRUE(warnings.empty());
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    // Only the memory file and its lock file remain, so no temporary file is left behind.
    EXPECT_EQ(names, (std::vector<std::string>{"drive-letters", "drive-letters.lock"}));
}

TEST_F(StateFile, ADamagedFileIsMovedAsideAndRebuilt) {
    fs::create_directories(folder_);
    std::ofstream(file_) << "kirafu drive letters 1\nD 2025-03-01 UUID=a";  // cut short
    std::vector<std::string> warnings;
    {
        LetterMemoryFile file(folder_, warnings);
        EXPECT_TRUE(file.memory().empty());
        file.Keep(memory_, warnings);
    }
    // The cut-short file is not read as a partial memory. It gives one warning naming both paths,
    // its bytes are kept unchanged under .damaged, and Keep writes a fresh file.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(TextToUtf8(warnings[0]), "ドライブ文字の記録 " + file_ + " が壊れていたため、" +
                                           file_ + ".damaged に移して作り直します。");
    EXPECT_EQ(Slurp(file_ + ".damaged"), "kirafu drive letters 1\nD 2025-03-01 UUID=a");
    EXPECT_EQ(Slurp(file_), FormatLetterMemory(memory_));
}

// The folder cannot be made (a file is in the way; root passes permission checks, so no
// permissions are used): the memory read is empty, and a warning tells why it is not kept.
TEST_F(StateFile, AFolderThatCannotBeMadeIsToldWhenThereIsSomethingToKeep) {
    std::ofstream(scratch_ + "/state") << "not a folder";
    std::vector<std::string> warnings;
    LetterMemoryFile file(folder_, warnings);
    EXPECT_TRUE(file.memory().empty());
    file.Keep({}, warnings);
    EXPECT_TRUE(warnings.empty()) << "nothing to keep, nothing to say";
    // Only a non-empty memory that cannot be written produces a warning, and that warning carries
    // the folder path and the reason.
    file.Keep(memory_, warnings);
    EXPECT_EQ(Utf8(warnings), std::vector<std::string>{
                                  "ドライブ文字を記録できません（" + folder_ +
                                  "：フォルダーではありません）。今回のドライブ文字は次の実行で"
                                  "変わることがあります。"});
}

// A folder standing at the file's own path is neither read nor removed: Keep warns once and the
// folder's contents stay.
TEST_F(StateFile, AStateFileThatIsAFolderIsLeftAlone) {
    fs::create_directories(file_ + "/x");
    std::vector<std::string> warnings;
    LetterMemoryFile file(folder_, warnings);
    file.Keep(memory_, warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(TextToUtf8(warnings[0]).find("フォルダーです"), std::string::npos)
        << TextToUtf8(warnings[0]);
    EXPECT_TRUE(fs::is_directory(file_ + "/x"));
}

// Runs started at once each add their own filesystem: none is lost, no letter given twice.
TEST_F(StateFile, RunsAtOnceLoseNoLetter) {
    // Each child is a separate process with its own LetterMemoryFile, so only the lock on the
    // shared file can order their read and write.
    constexpr int kRuns = 6;
    std::vector<pid_t> children;
    for (int i = 0; i < kRuns; ++i) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::vector<std::string> warnings;
            LetterMemoryFile file(folder_, warnings);
            std::vector<MountEntry> mounts{
                {8, unsigned(i), "/", "/media/" + std::to_string(i), "ext4", "/dev/x"}};
            DefaultTable made = BuildDefaultTable(
                mounts, [&](const MountEntry&) { return "run" + std::to_string(i); }, "",
                file.memory(), "2025-03-01");
            // Read, think, write: a run without the lock would write over the others here.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            file.Keep(made.memory, warnings);
            // _exit skips the atexit handlers and stdio flushing inherited from the test process;
            // any warning gives exit status 1.
            _exit(warnings.empty() ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto memory = ParseLetterMemory(Slurp(file_));
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->size(), size_t{kRuns});
    for (size_t i = 0; i < memory->size(); ++i) EXPECT_EQ((*memory)[i].letter, 'D' + int(i));
}

}  // namespace
}  // namespace kirafu

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string_view>

#include "mock/FailingFileIo.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/NameCodec.h"
#include "platform/TextFile.h"
#include "support/HostFiles.h"
#include "support/RowName.h"
#include "support/SurveyFixture.h"
#include "survey/BaselineFile.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label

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
    // Reads a baseline file with the given bytes.
    void ReadFrom(const std::string& bytes) {
        drive.MakeFile("Kirafu/zenkaidt.txt", bytes);
        TheTables().DriveRoot = "T:";
        ReadBaseline();
    }
};

TEST_F(BaselineTest, FirstSurveyIsStoredByteForByteAndReadBack) {
    drive.MakeFile("AUTOEXEC.BAT", "", 1040754600);                        // 2002/12/24 18:30:00
    drive.MakeFile("Windows/win.ini", std::string(3587, 'w'), 901029908);  // 1998/07/21 14:05:08
    Survey();
    EnsureAndReadBaseline();
    EXPECT_EQ(drive.ReadAll("Kirafu/zenkaidt.txt"),
              "03/01/05\r\n"
              " 9:05:08\r\n"
              "T:\\AUTOEXEC.BAT . . . . . 1 KB 2002/12/24 18:30:00\r\n"
              "T:\\Windows\\win.ini . . . . . 4 KB 1998/07/21 14:05:08\r\n"
              "*\r\n");
    const WorkingTables& t = TheTables();
    EXPECT_EQ(t.BaselineDate, "03/01/05");
    EXPECT_EQ(t.BaselineTime, "9:05:08");
    EXPECT_EQ(Previous(), (Lines{Text(t.CurrentList[0]), Text(t.CurrentList[1]), "*"}));
}

TEST_F(BaselineTest, AnExistingBaselineIsNotRewrittenByEnsure) {
    drive.MakeFile("a.txt");
    drive.MakeFile("Kirafu/zenkaidt.txt", "99/01/30\r\n 12:00:00\r\n*\r\n");
    Survey();
    EnsureAndReadBaseline();
    EXPECT_EQ(drive.ReadAll("Kirafu/zenkaidt.txt"), "99/01/30\r\n 12:00:00\r\n*\r\n");
    EXPECT_EQ(TheTables().BaselineTime, "12:00:00");
    EXPECT_EQ(Previous(), Lines{"*"});
}

TEST_F(BaselineTest, LongEntryLinesComeBackWhole) {
    // Entry lines of 196 to 201 bytes, and one of about 1200.
    const std::string folder = "long/" + std::string(150, 'f');
    for (size_t length = 3; length <= 8; ++length)
        drive.MakeFile(folder + "/" + std::string(length, 'n'));
    std::string deep = "deep";
    for (int i = 0; i < 5; ++i) deep += "/" + std::string(230, 'd');
    drive.MakeFile(deep + "/file");
    Survey();
    EnsureAndReadBaseline();
    const WorkingTables& t = TheTables();
    Lines current = test::Slots(t.CurrentList, 0, static_cast<size_t>(t.ListCount) + 1);
    EXPECT_EQ(Previous(), current);
    EXPECT_EQ(current.size(), 8u);
}

struct ReadCase {
    const char* label;
    std::string bytes;
    std::string date, time;
    Lines previous;
};

class BaselineRead : public BaselineTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(BaselineRead, ReadsAsFarAsTheFileGoes) {
    const ReadCase& c = GetParam();
    ReadFrom(c.bytes);
    EXPECT_EQ(TheTables().BaselineDate, c.date);
    EXPECT_EQ(TheTables().BaselineTime, c.time);
    EXPECT_EQ(Previous(), c.previous);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BaselineRead,
    testing::Values(
        ReadCase{"LinesAfterTheEndMarkerIgnored",
                 "d\r\n t\r\nC:\\a\r\n*\r\nC:\\b\r\n",
                 "d",
                 "t",
                 {"C:\\a", "*"}},
        ReadCase{"BlankLineKept",
                 "d\r\n t\r\nC:\\a\r\n   \r\nC:\\b\r\n*\r\n",
                 "d",
                 "t",
                 {"C:\\a", "", "C:\\b", "*"}},
        ReadCase{"Trimmed",
                 "\t d \r\n t\r\n  C:\\a . . 1 KB  \r\n*  \r\n",
                 "d",
                 "t",
                 {"C:\\a . . 1 KB", "*"}},
        ReadCase{
            "LineEndingInStarIsNoMarker", "d\r\n t\r\nC:\\a*\r\n*\r\n", "d", "t", {"C:\\a*", "*"}},
        ReadCase{"LfOnly", "d\n t\nC:\\a\n*\n", "d", "t", {"C:\\a", "*"}},
        // Lines written before drive letters were always upper case are this drive's: only
        // the letter that begins a line of this drive is folded.
        ReadCase{"TheDrivesLetterInTheOtherCase",
                 "d\r\n t\r\nt:\\a\\t:b\r\nT:\\c\r\nu:\\d\r\nt\r\n*\r\n",
                 "d",
                 "t",
                 {"T:\\a\\t:b", "T:\\c", "u:\\d", "t", "*"}}),
    test::RowName());

struct CutShortCase {
    const char* label;
    std::string bytes;
};

class CutShortBaseline : public BaselineTest, public testing::WithParamInterface<CutShortCase> {};

// The program always ends a baseline with the end marker: a file without it lost its end, and
// what it lost would show as added files. It is refused, named, and left as it is.
TEST_P(CutShortBaseline, IsRefusedAndKept) {
    try {
        ReadFrom(GetParam().bytes);
        FAIL() << "read as far as it goes";
    } catch (const Failure& f) {
        EXPECT_EQ(f.message(),
                  Sjis("基準ファイル T:\\Kirafu\\zenkaidt.txt は途中で切れています（最後の行"
                       "「*」がありません）。このファイルとは比べられません。「更新」で新しい"
                       "基準ファイルを作れます。"));
    }
    EXPECT_EQ(drive.ReadAll("Kirafu/zenkaidt.txt"), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CutShortBaseline,
    testing::Values(CutShortCase{"Empty", ""}, CutShortCase{"DateOnly", "03/01/05\r\n"},
                    CutShortCase{"NoEntries", "03/01/05\r\n 9:05:08\r\n"},
                    CutShortCase{"CutInALine", "03/01/05\r\n 9:05:08\r\nC:\\a\r\nC:\\b"},
                    CutShortCase{"LastLineEndsInAStar", "d\r\n t\r\nC:\\a*\r\n"}),
    test::RowName());

TEST_F(BaselineTest, MoreLinesThanTheListHoldsStopTheCommand) {
    std::string bytes = "d\r\n t\r\n";
    for (int i = 0; i < 29999; ++i) bytes += "C:\\f" + std::to_string(i) + "\r\n";
    ReadFrom(bytes + "*\r\n");
    EXPECT_EQ(TheTables().PreviousList[29999], "*");
    try {
        ReadFrom(bytes + "C:\\one-more\r\n*\r\n");
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(
            f.message(),
            Sjis("基準ファイル T:\\Kirafu\\zenkaidt.txt の行数が多すぎます（29999 行まで）。"));
    }
}

// A sparse file of `lines` lines of 60,000 zero bytes each: large to read, small on disk.
void MakeSparseLines(const test::TempDrive& drive, std::string_view relative, int lines) {
    constexpr long long kLine = 60000;
    drive.MakeSparseFile(relative, kLine * lines);
    std::fstream file(test::FsPath(drive.Host(relative)),
                      std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(file);
    for (long long i = 1; i <= lines; ++i) {
        file.seekp(i * kLine - 1);
        ASSERT_TRUE(file.write("\n", 1));
    }
}

// Each line is within the longest line a reader takes, but together they are more than the
// list could ever need: the read stops there instead of taking memory for all of it.
TEST_F(BaselineTest, ABaselineFarLargerThanTheListIsRefused) {
    const int lines = static_cast<int>((30000 + 2) * kLineBudgetBytes / 60000) + 2;
    MakeSparseLines(drive, "Kirafu/zenkaidt.txt", lines);
    TheTables().DriveRoot = "T:";
    try {
        ReadBaseline();
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.message(),
                  Sjis("T:\\Kirafu\\zenkaidt.txt は大きすぎます（122888192 バイトまで）。"
                       "結果ログや基準ファイルではありません。"));
    }
}

TEST_F(BaselineTest, FailedWriteLeavesTheOldBaseline) {
    for (int i = 0; i < 3000; ++i) drive.MakeFile("d/" + std::to_string(i));
    drive.MakeFile("Kirafu/zenkaidt.txt", "99/01/30\r\n 12:00:00\r\n*\r\n");
    Survey();
    test::FailingFileIo io(100000);  // the disk fills up in the middle of the file
    test::ScopedFileIo scoped(io);
    EXPECT_THROW(WriteBaseline(), Failure);
    EXPECT_EQ(drive.ReadAll("Kirafu/zenkaidt.txt"), "99/01/30\r\n 12:00:00\r\n*\r\n");
}

TEST_F(BaselineTest, AFolderNamedLikeTheBaselineCountsAsOne) {
    drive.MakeFolder("Kirafu/zenkaidt.txt");
    Survey();
    EXPECT_THROW(EnsureAndReadBaseline(), Failure);
}

TEST_F(BaselineTest, KirafuFolderWithoutBaselineGetsOne) {
    drive.MakeFolder("Kirafu");
    Survey();
    EnsureAndReadBaseline();
    EXPECT_EQ(drive.ReadAll("Kirafu/zenkaidt.txt"), "03/01/05\r\n 9:05:08\r\n*\r\n");
}

// ---- Reading the baseline while the survey walks the drive ----

// The first opening of the baseline finds it gone: it is removed right before the open, as
// another program might remove it while the survey runs.
class VanishingBaselineIo final : public FileIo {
  public:
    Handle OpenToRead(const Handle& folder, const std::string& name, SystemError& error) override {
        if (!removed_ && name == "zenkaidt.txt") {
            RemoveName(folder, name);
            removed_ = true;
        }
        return FileIo::OpenToRead(folder, name, error);
    }

  private:
    bool removed_ = false;
};

enum class Fault { kNone, kVanishes, kUnreadable };

struct ReadAheadCase {
    const char* label;
    const char* baseline;  // nullptr: the drive has none
    Fault fault;
    bool fromSurvey;  // the baseline read is the one written from this survey
};

class BaselineReadAheadTest : public BaselineTest,
                              public testing::WithParamInterface<ReadAheadCase> {};

// What the tables hold afterwards, or the failure, is what reading the baseline after the
// survey gives.
TEST_P(BaselineReadAheadTest, GivesWhatReadingAfterTheSurveyGives) {
    const ReadAheadCase& c = GetParam();
    drive.MakeFile("a.txt");
    drive.MakeFile("d/b.txt");
    if (c.baseline) drive.MakeFile("Kirafu/zenkaidt.txt", c.baseline);
    VanishingBaselineIo vanishing;
    test::FailingFileIo unreadable;
    unreadable.readBudget = 0;
    std::optional<test::ScopedFileIo> io;
    if (c.fault == Fault::kVanishes) io.emplace(vanishing);
    if (c.fault == Fault::kUnreadable) io.emplace(unreadable);

    bool afterReading = false;
    std::string failure;
    {
        BaselineReadAhead ahead([&afterReading](const LineTable&) { afterReading = true; });
        Survey();
        try {
            ahead.Finish();
        } catch (const Failure& f) {
            failure = f.message();
        }
    }
    const WorkingTables& t = TheTables();
    if (c.fault == Fault::kUnreadable) {
        EXPECT_FALSE(afterReading);
        TheTables().DriveRoot = "T:";
        try {
            ReadBaseline();
            FAIL() << "no failure reading after the survey";
        } catch (const Failure& f) {
            EXPECT_EQ(failure, f.message());
        }
        return;
    }
    EXPECT_EQ(failure, "");
    EXPECT_EQ(afterReading, c.baseline && c.fault == Fault::kNone);
    if (c.fromSurvey) {
        EXPECT_EQ(t.BaselineDate, "03/01/05");
        EXPECT_EQ(Previous(), test::Slots(t.CurrentList, 0, static_cast<size_t>(t.ListCount) + 1));
    } else {
        EXPECT_EQ(t.BaselineDate, "99/01/30");
        EXPECT_EQ(Previous(), (Lines{"T:\\old", "*"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaselineReadAheadTest,
    testing::Values(
        ReadAheadCase{"NoBaselineYet", nullptr, Fault::kNone, true},
        ReadAheadCase{"Existing", "99/01/30\r\n 12:00:00\r\nT:\\old\r\n*\r\n", Fault::kNone, false},
        ReadAheadCase{"GoneBeforeItIsRead", "99/01/30\r\n 12:00:00\r\n*\r\n", Fault::kVanishes,
                      true},
        ReadAheadCase{"Unreadable", "99/01/30\r\n 12:00:00\r\n*\r\n", Fault::kUnreadable, false}),
    test::RowName());

// A survey that fails leaves without Finish: the reading stops and is waited for, and a later
// read gives the whole baseline.
TEST_F(BaselineTest, ReadingAheadEndsWithTheFailedSurvey) {
    std::string bytes = "d\r\n t\r\n";
    for (int i = 0; i < 20000; ++i) bytes += "T:\\f" + std::to_string(i) + "\r\n";
    drive.MakeFile("Kirafu/zenkaidt.txt", bytes + "*\r\n");
    for (int round = 0; round < 20; ++round) {
        BaselineReadAhead ahead;
    }
    TheTables().DriveRoot = "T:";
    ReadBaseline();
    EXPECT_EQ(TheTables().PreviousList[20000], "*");
}

}  // namespace
}  // namespace kirafu

/*
 * Tests the past-log loader in two parts. PassesLogNameTest decides from the path string alone
 * which files may be opened. LoadPastLog then reads an accepted file into DisplayLines, sets
 * ListCount and PastLogShown, and reports a refusal, truncation or read failure in a
 * PastLogOutcome. The fixture fills the working tables with marker values before each test, so a
 * test can see which slots and counters a load leaves alone. Files made on drive_ are what the
 * "C:\\..." paths read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mock/FailingFileIo.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "present/PastLog.h"
#include "support/ResultExamples.h"
#include "support/TempDrive.h"
#include "tables/WorkingTables.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

using Lines = std::vector<std::string>;

struct NameCase {
    const char* label;
    const char* path;
    bool passes;
};

class PastLogNameTest : public ::testing::TestWithParam<NameCase> {};

// The rows show the rule. Counting from one, characters 11 and 12 must be "KF" and the path must
// end in lower-case ".log". In "C:\\abcdefgKF.log", K and F fall at characters 11 and 12, so it
// passes. In "C:\\oldlogs\\KF…" character 11 is a backslash, so it fails.
TEST_P(PastLogNameTest, LooksAtCharacters11And12AndTheEndOnly) {
    EXPECT_EQ(PassesLogNameTest(GetParam().path), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PastLogNameTest,
    ::testing::Values(NameCase{"LogInTheDataFolder", "C:\\Kirafu\\KF99013090507.log", true},
                      NameCase{"BaselineFile", "C:\\Kirafu\\zenkaidt.txt", false},
                      NameCase{"UpperCaseExtension", "C:\\Kirafu\\KF99013090507.LOG", false},
                      NameCase{"LowerCasePrefix", "C:\\Kirafu\\kf99013090507.log", false},
                      NameCase{"LongerFolderName", "C:\\oldlogs\\KF99013090507.log", false},
                      NameCase{"OneFolderDeeper", "C:\\Kirafu\\old\\KF99013090507.log", false},
                      NameCase{"AnySixLetterFolder", "D:\\abcdef\\KF.log", true},
                      NameCase{"NoFolderAtAll", "C:\\abcdefgKF.log", true},
                      NameCase{"TooShortForCharacter12", "C:\\a.log", false},
                      NameCase{"Empty", "", false}),
    RowName());

// Each test starts from tables whose every display slot reads "older", with ListCount 7 and
// PastLogShown 0.
class LoadPastLogTest : public TablesTest {
  protected:
    // Tables with `displaySlots` display lines, slot contents and counters set to show what
    // a load leaves alone.
    void Reset(int32_t displaySlots = 10000) {
        // displaySlots sets how many DisplayLines a load may fill; it also sets the read budget
        // seen in the oversize test.
        MakeTables(WithDisplaySlots(displaySlots));
        WorkingTables& t = TheTables();
        // Every slot up to capacity gets the marker, so a slot past the loaded lines, such as slot
        // 15 of the worked example, proves it was not written.
        for (size_t i = 0; i < t.DisplayLines.capacity(); ++i) t.DisplayLines[i] = "older";
        t.ListCount = 7;
        t.PastLogShown = 0;
    }
    void SetUp() override { Reset(); }

    TempDrive drive_{'C'};
};

TEST_F(LoadPastLogTest, RefusedPathChangesNothing) {
    drive_.MakeFile("Kirafu/zenkaidt.txt", "99/01/30\r\n 9:05:07\r\n*\r\n");
    // The content looks like a log, but the name fails the name test, so the load is refused and
    // the tables keep Reset's values.
    PastLogOutcome outcome = LoadPastLog("C:\\Kirafu\\zenkaidt.txt");
    EXPECT_TRUE(outcome.refused);
    EXPECT_EQ(TheTables().ListCount, 7);
    EXPECT_EQ(TheTables().PastLogShown, 0);
    EXPECT_EQ(TheTables().DisplayLines[0], "older");
    EXPECT_EQ(TextToUtf8(RefusalMessage()), "このファイルは開けません。");
}

// The file the result-log writer makes for the worked example reads back as 15 lines. That is the
// header plus 12 tree lines, plus the closing line and the final lone space, which both come back
// empty once trimmed.
TEST_F(LoadPastLogTest, WorkedExampleLogLoadsFifteenLines) {
    drive_.MakeFile("Kirafu/KF99013090507.log", ExampleLogBytes());
    PastLogOutcome outcome = LoadPastLog("C:\\Kirafu\\KF99013090507.log");
    EXPECT_FALSE(outcome.refused);
    EXPECT_FALSE(outcome.truncated);
    const WorkingTables& t = TheTables();
    EXPECT_EQ(t.ListCount, 15);
    EXPECT_EQ(t.PastLogShown, 1);
    Lines expected = {std::string(kExampleHeader)};
    expected.insert(expected.end(), kExampleTreeAfter.begin(), kExampleTreeAfter.end());
    expected.push_back("");  // the closing line
    expected.push_back("");  // the final lone space
    ExpectLines(ShownLines(), expected);
    EXPECT_EQ(t.DisplayLines[15], "older");
}

TEST_F(LoadPastLogTest, FileThatCannotBeOpenedThrowsAndChangesNothing) {
    // No file was made, so opening fails with a thrown Failure and ListCount and PastLogShown stay
    // as Reset left them.
    EXPECT_THROW(LoadPastLog("C:\\Kirafu\\KF99013090507.log"), Failure);
    EXPECT_EQ(TheTables().ListCount, 7);
    EXPECT_EQ(TheTables().PastLogShown, 0);
}

TEST_F(LoadPastLogTest, AReadFailurePartWayKeepsWhatWasReadAndSaysWhy) {
    // The three lines take 3 + 4 + 4 = 11 bytes. The budget of 12 lets one "x" through before the
    // error.
    drive_.MakeFile("Kirafu/KFtest.log", "h\r\n a\r\n b\r\n" + std::string(5000, 'x'));
    FailingFileIo io(0);
    io.readBudget = 12;  // the three lines and one byte more, then EIO
    ScopedFileIo seam(io);
    PastLogOutcome outcome = LoadPastLog("C:\\Kirafu\\KFtest.log");
    // The lines completed before the error stay loaded and PastLogShown is set. The partial "x"
    // line is dropped, and the outcome carries the message naming the path.
    ASSERT_TRUE(outcome.readFailure);
    EXPECT_EQ(*outcome.readFailure,
              Sjis("C:\\Kirafu\\KFtest.log を読み込みできません（入出力エラーです）。"));
    EXPECT_EQ(ShownLines(), (Lines{"h", "a", "b"}));
    EXPECT_EQ(TheTables().PastLogShown, 1);
}

TEST_F(LoadPastLogTest, ALogFarLargerThanTheTableIsRefusedWhereItPassesTheBudget) {
    Reset(10);  // a budget of (10 + 1) * 4096 = 45056 bytes
    const std::string line(20000, 'x');
    // Each line takes 20002 bytes with its line end. Two lines end at byte 40004, under 45056; the
    // third would end at 60006, past the budget, so only two lines stay.
    drive_.MakeFile("Kirafu/KFtest.log", line + "\r\n" + line + "\r\n" + line + "\r\n");
    PastLogOutcome outcome = LoadPastLog("C:\\Kirafu\\KFtest.log");
    ASSERT_TRUE(outcome.readFailure);
    EXPECT_EQ(*outcome.readFailure,
              Sjis("C:\\Kirafu\\KFtest.log は大きすぎます（45056 バイトまで）。"
                   "結果ログや基準ファイルではありません。"));
    EXPECT_EQ(ShownLines(), (Lines{line, line}));
}

struct ReadCase {
    const char* label;
    int32_t displaySlots;
    std::string content;  // the file's bytes
    Lines lines;          // what DisplayLines[0 .. ListCount-1] then holds
    bool truncated;
};

// The load fixture is combined with parameters so that each row can call Reset with its own slot
// count.
class ReadPastLogTest : public LoadPastLogTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadPastLogTest, LoadsTheLines) {
    const ReadCase& c = GetParam();
    Reset(c.displaySlots);
    drive_.MakeFile("Kirafu/KFtest.log", c.content);
    PastLogOutcome outcome = LoadPastLog("C:\\Kirafu\\KFtest.log");
    ASSERT_FALSE(outcome.refused);
    EXPECT_EQ(outcome.truncated, c.truncated);
    EXPECT_EQ(TheTables().PastLogShown, 1);
    EXPECT_EQ(ShownLines(), c.lines);
}

// Leading blanks and control bytes are trimmed from both ends. A line that is just "*" is stored
// and ends the reading, while "a*" is not a marker. With 3 slots, five lines load the first three
// as truncated, exactly three fit whole, and a star in the last slot ends the reading without
// truncation.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadPastLogTest,
    ::testing::Values(
        ReadCase{"EmptyFile", 10000, "", {}, false},
        ReadCase{"StarLineIsStoredAndEndsTheReading",
                 10000,
                 "h\r\n a\r\n b\r\n*\r\n c\r\n ",
                 {"h", "a", "b", "*"},
                 false},
        ReadCase{"LineEndingInAStarIsNoEndMarker", 10000, " a*\r\n b", {"a*", "b"}, false},
        ReadCase{"LongLineComesBackWhole",
                 10000,
                 " " + std::string(300, 'a') + "\r\n ",
                 {std::string(300, 'a'), ""},
                 false},
        ReadCase{
            "TrimsControlBytesAndBlanksAtBothEnds", 10000, "\t \x01x y \x1f\r\n", {"x y"}, false},
        ReadCase{"LastLineWithoutLineEnd", 10000, "a\r\nb", {"a", "b"}, false},
        ReadCase{"LongerThanDisplayLinesLoadsTheFirstLines",
                 3,
                 "1\r\n2\r\n3\r\n4\r\n5",
                 {"1", "2", "3"},
                 true},
        ReadCase{"ExactlyDisplayLinesIsWhole", 3, "1\r\n2\r\n3\r\n", {"1", "2", "3"}, false},
        ReadCase{"StarInTheLastSlotEndsTheReading", 3, "1\r\n2\r\n*\r\n4", {"1", "2", "*"}, false}),
    RowName());

}  // namespace
}  // namespace kirafu::test

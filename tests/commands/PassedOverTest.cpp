// A folder the survey cannot list is not a folder without files: its files stay as the baseline
// has them, through Start and Update, and the command says which folders it passed over.
#include <gtest/gtest.h>

#include <cerrno>

#include "commands/CommandFixture.h"
#include "commands/PassedOverReport.h"
#include "mock/FailingFileIo.h"
#include "platform/NameCodec.h"
#include "support/RowName.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by label
using Lines = std::vector<std::string>;

const std::string kTail = " . . . . . 1 KB 2003/01/05 9:05:08";

bool Holds(const std::string& text, const std::string& line) {
    return text.find("\r\n" + line + "\r\n") != std::string::npos;
}

TEST_F(CommandTest, AFolderThatCannotBeListedKeepsItsFilesThroughStartAndUpdate) {
    drive.MakeFile("open/a.txt");
    drive.MakeFile("locked/secret.txt");
    drive.MakeFile("locked/deep/more.txt");
    Update();
    {
        FailingFileIo io;
        io.folderErrors["locked"] = Reason::kAccessDenied;
        ScopedFileIo seam(io);
        Later();
        Start();
        EXPECT_EQ(Changes(), Lines{}) << "the locked files are not deleted";
        EXPECT_EQ(TheTables().Walked.keptLines, 2);
        const Lines report = PassedOverReport();
        ASSERT_EQ(report.size(), 1u);
        EXPECT_EQ(
            TextToUtf8(report[0]),
            "調査できなかったフォルダー 1 個（その下のファイルは基準ファイルにあるとおりとして"
            "扱いました）: T:\\locked（アクセスが拒否されました）");
        Later();
        Update();
        const std::string baseline = drive.ReadAll("Kirafu/zenkaidt.txt");
        EXPECT_TRUE(Holds(baseline, "T:\\locked\\secret.txt" + kTail)) << baseline;
        EXPECT_TRUE(Holds(baseline, "T:\\locked\\deep\\more.txt" + kTail)) << baseline;
    }
    Later();
    Start();
    EXPECT_EQ(Changes(), Lines{}) << "the locked files are not added once they can be read";
}

TEST_F(CommandTest, UpdateSaysWhenItCouldNotKeepAFoldersFiles) {
    drive.MakeFile("locked/secret.txt");
    drive.MakeFile("Kirafu/zenkaidt.txt", "26/12/11\r\n 9:00:00\r\nT:\\locked\\secret.txt");
    FailingFileIo io;
    io.folderErrors["locked"] = Reason::kAccessDenied;
    ScopedFileIo seam(io);
    Update();  // the baseline was cut short: it is replaced all the same
    EXPECT_FALSE(Holds(drive.ReadAll("Kirafu/zenkaidt.txt"), "T:\\locked\\secret.txt" + kTail));
    const Lines report = PassedOverReport();
    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(TextToUtf8(report[0]).find("基準ファイルを読めないため、その下のファイルは新しい"
                                         "基準ファイルに入っていません。基準ファイル "
                                         "T:\\Kirafu\\zenkaidt.txt は途中で切れています"),
              std::string::npos)
        << TextToUtf8(report[0]);
}

struct ReportCase {
    const char* label;
    int unlisted;
    int beyondReach;
    Lines expected;  // UTF-8
};

class PassedOverReportTest : public testing::TestWithParam<ReportCase> {
  protected:
    ScopedTables tables;
};

TEST_P(PassedOverReportTest, SaysWhatWasPassedOver) {
    WalkReport& walked = TheTables().Walked;
    for (int i = 0; i < GetParam().unlisted; ++i)
        walked.unlisted.push_back({"T:\\f" + std::to_string(i), {Reason::kIoError}, 0});
    walked.unlistedFolders = GetParam().unlisted;
    walked.foldersBeyondReach = GetParam().beyondReach;
    Lines report;
    for (const std::string& line : PassedOverReport()) report.push_back(TextToUtf8(line));
    EXPECT_EQ(report, GetParam().expected);
}

const std::string kKept = "（その下のファイルは基準ファイルにあるとおりとして扱いました）: ";

INSTANTIATE_TEST_SUITE_P(
    Reports, PassedOverReportTest,
    testing::Values(
        ReportCase{"Nothing", 0, 0, {}},
        ReportCase{"OneFolder",
                   1,
                   0,
                   {"調査できなかったフォルダー 1 個" + kKept + "T:\\f0（入出力エラーです）"}},
        ReportCase{"TheFirstFiveNamed",
                   7,
                   0,
                   {"調査できなかったフォルダー 7 個" + kKept +
                    "T:\\f0（入出力エラーです）、T:\\f1（入出力エラーです）、T:\\f2（入出力エラー"
                    "です）、T:\\f3（入出力エラーです）、T:\\f4（入出力エラーです）、…"}},
        ReportCase{"TooDeep",
                   0,
                   2,
                   {"調査する深さ（ドライブの下 9 階層）を超えたため入らなかったフォルダー 2 個"}}),
    test::RowName());

}  // namespace
}  // namespace kirafu::test

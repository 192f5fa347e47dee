#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "support/RowName.h"
#include "support/SurveyFixture.h"
#include "survey/FolderWalker.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label

using test::SurveyTest;
using Lines = std::vector<std::string>;

const std::string kTail = " . . . . . 1 KB 2003/01/05 9:05:08";

Lines Sorted(Lines v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(SurveyTest, EmptyDriveGivesOnlyTheEndMarker) {
    TheTables().HeadedParts[0] = "old";
    EXPECT_TRUE(Survey().empty());
    const WorkingTables& t = TheTables();
    EXPECT_EQ(t.ListCount, 0);
    EXPECT_EQ(t.CurrentList[0], "*");
    EXPECT_EQ(t.DriveRoot, "T:");
    EXPECT_EQ(t.SurveyDate, "03/01/05");
    EXPECT_EQ(t.SurveyTime, "9:05:08");
    EXPECT_EQ(t.HeadedParts[0], "");
}

TEST_F(SurveyTest, WalksDepthFirstWithEachFoldersFilesFirst) {
    drive.MakeFile("r.txt");
    drive.MakeFile("A/a.txt");
    drive.MakeFile("A/B/b.txt");
    drive.MakeFile("A/B/C/c.txt");
    EXPECT_EQ(Survey(), (Lines{"T:\\r.txt" + kTail, "T:\\A\\a.txt" + kTail,
                               "T:\\A\\B\\b.txt" + kTail, "T:\\A\\B\\C\\c.txt" + kTail}));
}

TEST_F(SurveyTest, LaterSurveysOverwriteFromSlotZero) {
    drive.MakeFile("a.txt");
    drive.MakeFile("b.txt");
    Survey();
    std::filesystem::remove(drive.Host("b.txt"));
    EXPECT_EQ(Survey(), Lines{"T:\\a.txt" + kTail});
    EXPECT_EQ(TheTables().CurrentList[1], "*");
    EXPECT_FALSE(TheTables().CurrentList[2].empty())
        << "slots behind the end marker keep older lines";
}

TEST_F(SurveyTest, ProgramFilesIsSurveyedOnce) {
    drive.MakeFile("Program Files/app.exe");
    drive.MakeFile("Other/x.txt");
    EXPECT_EQ(Sorted(Survey()),
              (Lines{"T:\\Other\\x.txt" + kTail, "T:\\Program Files\\app.exe" + kTail}));
}

TEST_F(SurveyTest, NineFolderLevelsAreSurveyedAndNoMore) {
    std::string nine = "1/2/3/4/5/6/7/8/9";
    drive.MakeFile(nine + "/deep.txt");
    drive.MakeFile(nine + "/10/deeper.txt");
    drive.MakeFolder(nine + "/11");
    EXPECT_EQ(Survey(), Lines{"T:\\1\\2\\3\\4\\5\\6\\7\\8\\9\\deep.txt" + kTail});
    EXPECT_EQ(TheTables().Walked.foldersBeyondReach, 2);  // 10 and 11, not entered
    EXPECT_EQ(TheTables().Walked.unlistedFolders, 0);
}

// Removes a folder just before the walk lists it: a real listing failure, whoever runs the test.
class RemoveBeforeListing final : public SurveyProgress {
  public:
    RemoveBeforeListing(const test::TempDrive& drive, std::string folder, std::string relative)
        : drive_(drive), folder_(std::move(folder)), relative_(std::move(relative)) {}
    void Listing(std::string_view folder, int64_t) override {
        listed.emplace_back(folder);
        if (folder == folder_) std::filesystem::remove_all(drive_.Host(relative_));
    }
    std::vector<std::string> listed;

  private:
    const test::TempDrive& drive_;
    std::string folder_, relative_;
};

TEST_F(SurveyTest, FoldersThatCannotBeListedArePassedOverAndCounted) {
    drive.MakeFile("a/gone/x.txt");
    drive.MakeFile("a/kept.txt");
    RemoveBeforeListing progress(drive, "T:\\a\\gone", "a/gone");
    StartSurvey(clock, &progress);
    const WorkingTables& t = TheTables();
    EXPECT_EQ(t.ListCount, 1);  // a\kept.txt
    EXPECT_EQ(t.Walked.unlistedFolders, 1);
    ASSERT_EQ(t.Walked.unlisted.size(), 1u);
    EXPECT_EQ(t.Walked.unlisted[0].drivePath, "T:\\a\\gone");
    EXPECT_EQ(t.Walked.unlisted[0].error.reason, Reason::kNotFound);
    EXPECT_EQ(t.Walked.unlisted[0].position, 1) << "where its files would have gone";
    // Every folder is announced before it is listed; the "Program Files" the walk adds to a
    // root without one is missing, but that is no loss.
    EXPECT_EQ(progress.listed, (Lines{"T:", "T:\\a", "T:\\a\\gone", "T:\\Program Files"}));
}

TEST_F(SurveyTest, AMissingDriveRootIsPassedOver) {
    TheTables().DriveLetter = "Q";  // not in the drive table
    Survey();
    EXPECT_EQ(TheTables().Walked.unlistedFolders, 1);
    EXPECT_EQ(TheTables().Walked.unlisted.at(0).drivePath, "Q:\\");
}

TEST_F(SurveyTest, LowerCaseDriveLetterStaysLowerCase) {
    drive.MakeFile("a.txt");
    TheTables().DriveLetter = "t";
    EXPECT_EQ(Survey(), Lines{"t:\\a.txt" + kTail});
}

TEST_F(SurveyTest, DriveWithoutMediumGivesNothing) {
    TheTables().DriveLetter = "Q";
    EXPECT_TRUE(Survey().empty());
}

struct FolderLimitCase {
    const char* label;
    std::string parent;  // "" for the root
    int folders;
    bool fits;
};

class FolderLimit : public SurveyTest, public testing::WithParamInterface<FolderLimitCase> {};

TEST_P(FolderLimit, StopsCleanlyPastFiftyFolders) {
    const FolderLimitCase& c = GetParam();
    for (int i = 0; i < c.folders; ++i)
        drive.MakeFile((c.parent.empty() ? "" : c.parent + "/") + "f" + std::to_string(i) + "/x");
    if (c.fits) {
        EXPECT_EQ(Survey().size(), static_cast<size_t>(c.folders));
        return;
    }
    try {
        StartSurvey(clock);
        FAIL() << "no failure";
    } catch (const Failure& f) {
        std::string folder = c.parent.empty() ? "T:\\" : "T:\\" + c.parent;
        EXPECT_EQ(f.message(), Sjis("フォルダー ") + folder +
                                   Sjis(" のサブフォルダーが多すぎます（一つのフォルダーにつき 50 "
                                        "個まで）。調査を中止しました。"));
    }
}

// The default capacities keep more slots: the folders of real drives fit.
TEST(SurveyDefaultTables, AFolderWithManySubFoldersIsWalked) {
    test::ScopedTables tables(Capacities::Default());
    test::TempDrive drive;
    test::MockClock clock{{2003, 1, 5, 9, 5, 8}};
    for (int i = 0; i < 300; ++i) drive.MakeFile("many/" + std::to_string(i) + "/x");
    TheTables().DriveLetter = "T";
    StartSurvey(clock);
    EXPECT_EQ(TheTables().ListCount, 300);
}

INSTANTIATE_TEST_SUITE_P(Limits, FolderLimit,
                         testing::Values(FolderLimitCase{"Fifty", "A", 50, true},
                                         FolderLimitCase{"FiftyOne", "A", 51, false},
                                         FolderLimitCase{"RootFortyNine", "", 49, true},
                                         FolderLimitCase{"RootFiftyWithoutProgramFiles", "", 50,
                                                         false}),
                         test::RowName());

TEST_F(SurveyTest, RootWithFiftyFoldersOneOfThemProgramFiles) {
    for (int i = 0; i < 49; ++i) {
        std::string file = "f";
        file += std::to_string(i);
        file += "/x";
        drive.MakeFile(file);
    }
    drive.MakeFile("Program Files/x");
    EXPECT_EQ(Survey().size(), 50u);
}

// The files in folders of a thousand: a system that looks names up in either case (Windows under
// Wine) takes a time for each new name that grows with the folder.
TEST_F(SurveyTest, StopsCleanlyPastTheFileLimit) {
    for (int i = 0; i < 29999; ++i)
        drive.MakeFile("many/" + std::to_string(i / 1000) + "/" + std::to_string(i));
    EXPECT_EQ(Survey().size(), 29999u);
    drive.MakeFile("one-more");
    try {
        StartSurvey(clock);
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.message(),
                  Sjis("ドライブ T: のファイルが多すぎます（29999 個まで）。調査を中止しました。"));
    }
}

}  // namespace
}  // namespace kirafu

/*
 * Tests the drive survey on a drive that the SurveyTest fixture makes as T:. The fixture's
 * Survey() runs the walk and returns its lines, and TheTables() shows the working tables the walk
 * fills. The checks cover the order of the lines, what a later survey leaves in CurrentList, the
 * limit of nine folder levels, the limits of 50 sub-folders per folder and 29999 files per drive,
 * folders that cannot be listed, and the Program Files folder the walk lists at the root.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "mock/FailingFileIo.h"
#include "platform/Error.h"
#include "platform/FolderListing.h"
#include "platform/NameCodec.h"
#include "support/RowName.h"
#include "support/SurveyFixture.h"
#include "survey/FolderWalker.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label

using test::SurveyTest;
using Lines = std::vector<std::string>;

// The tail of every file these tests make: under 1024 bytes, so 1 KB, stamped with the fixture's
// time.
const std::string kTail = " . . . . . 1 KB 2003/01/05 9:05:08";

// Used where the test does not check the order in which the walk reaches folders.
Lines Sorted(Lines v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(SurveyTest, EmptyDriveGivesOnlyTheEndMarker) {
    // A value set beforehand, so that the check below shows the survey clears it.
    TheTables().HeadedParts[0] = "old";
    EXPECT_TRUE(Survey().empty());
    const WorkingTables& t = TheTables();
    EXPECT_EQ(t.ListCount, 0);
    EXPECT_EQ(t.CurrentList[0], "*");
    // DriveRoot has no trailing backslash, and the date is written with a two-digit year.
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

// Both surveys write from slot 0. After the first, slots 0 to 2 hold a, b and "*". The second
// writes a and "*", so slot 2 still holds the first survey's end marker.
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

// The listings of one folder after another, each folder's files before its sub-folders', as one
// thread alone would take them.
void WalkOneByOne(const std::string& folder, Lines& lines) {
    Lines folders;
    // The reference walk, one listing at a time, gives the order that the threaded survey must
    // match.
    FolderListing& listing = TheListing();
    if (listing.FindFirst(folder)) {
        do {
            const ListingEntry& e = listing.entry();
            // Only entries whose attribute is exactly kAttrDirectory are descended into; every
            // other entry becomes a line.
            if (e.attr == kAttrDirectory)
                folders.push_back(e.name);
            else
                lines.push_back(folder + "\\" + e.name + kTail);
        } while (listing.FindNext());
    }
    // Called whether or not FindFirst found anything.
    listing.FindClose();
    // Sub-folders are walked only after the listing is closed, so the recursion lists through
    // TheListing() while no listing is open.
    for (const std::string& name : folders) WalkOneByOne(folder + "\\" + name, lines);
}

// Many folders, so that both threads list some: whichever listed a folder, the list comes out in
// the walk's order, run after run.
TEST_F(SurveyTest, FoldersListedAheadKeepTheWalksOrder) {
    // Each of d0 to d7 holds top.txt and eight sub-folders, and each sub-folder holds four files
    // and deeper/x.txt. That gives 8 × (1 + 8 × 5) = 328 lines, none of them more than four
    // folders deep.
    for (int i = 0; i < 8; ++i) {
        drive.MakeFile("d" + std::to_string(i) + "/top.txt");
        for (int j = 0; j < 8; ++j) {
            const std::string folder = "d" + std::to_string(i) + "/e" + std::to_string(j);
            for (int k = 0; k < 4; ++k) drive.MakeFile(folder + "/f" + std::to_string(k) + ".txt");
            drive.MakeFile(folder + "/deeper/x.txt");
        }
    }
    Lines oneByOne;
    WalkOneByOne("T:", oneByOne);
    ASSERT_EQ(oneByOne.size(), 8u * (1 + 8 * 5));
    // Twenty runs, because a mix-up in order would show only in some of them.
    for (int run = 0; run < 20; ++run) ASSERT_EQ(Survey(), oneByOne) << "run " << run;
}

// The walk lists Program Files at the root, so a drive that already has one must not give its
// files twice.
TEST_F(SurveyTest, ProgramFilesIsSurveyedOnce) {
    drive.MakeFile("Program Files/app.exe");
    drive.MakeFile("Other/x.txt");
    EXPECT_EQ(Sorted(Survey()),
              (Lines{"T:\\Other\\x.txt" + kTail, "T:\\Program Files\\app.exe" + kTail}));
}

// Folders 1 to 9 are entered. Folders 10 and 11 sit at the tenth level, so deeper.txt is never
// listed, and the two folders are counted as beyond reach rather than as unlisted.
TEST_F(SurveyTest, NineFolderLevelsAreSurveyedAndNoMore) {
    std::string nine = "1/2/3/4/5/6/7/8/9";
    drive.MakeFile(nine + "/deep.txt");
    drive.MakeFile(nine + "/10/deeper.txt");
    drive.MakeFolder(nine + "/11");
    EXPECT_EQ(Survey(), Lines{"T:\\1\\2\\3\\4\\5\\6\\7\\8\\9\\deep.txt" + kTail});
    EXPECT_EQ(TheTables().Walked.foldersBeyondReach, 2);  // 10 and 11, not entered
    EXPECT_EQ(TheTables().Walked.unlistedFolders, 0);
}

// Notes the folders the walk announces.
class Announced final : public SurveyProgress {
  public:
    // Only the folder name is kept; the number passed with it is ignored.
    void Listing(std::string_view folder, int64_t) override { listed.emplace_back(folder); }
    std::vector<std::string> listed;
};

TEST_F(SurveyTest, FoldersThatCannotBeListedArePassedOverAndCounted) {
    drive.MakeFile("a/gone/x.txt");
    drive.MakeFile("a/kept.txt");
    // The folder cannot be opened, whichever thread lists it.
    test::FailingFileIo io;
    // The key is the folder's path inside the test drive, with forward slashes.
    io.folderErrors["a/gone"] = Reason::kAccessDenied;
    test::ScopedFileIo seam(io);
    Announced progress;
    // Called directly rather than through Survey(), so that the progress object can be passed in.
    StartSurvey(clock, &progress);
    const WorkingTables& t = TheTables();
    EXPECT_EQ(t.ListCount, 1);  // a\kept.txt
    EXPECT_EQ(t.Walked.unlistedFolders, 1);
    ASSERT_EQ(t.Walked.unlisted.size(), 1u);
    EXPECT_EQ(t.Walked.unlisted[0].drivePath, "T:\\a\\gone");
    EXPECT_EQ(t.Walked.unlisted[0].error.reason, Reason::kAccessDenied);
    // a\kept.txt takes position 0, and the files of a's sub-folder would have followed it.
    EXPECT_EQ(t.Walked.unlisted[0].position, 1) << "where its files would have gone";
    // Every folder is announced as the walk comes to it; the "Program Files" the walk adds to a
    // root without one is missing, but that is no loss.
    EXPECT_EQ(progress.listed, (Lines{"T:", "T:\\a", "T:\\a\\gone", "T:\\Program Files"}));
}

TEST_F(SurveyTest, AMissingDriveRootIsPassedOver) {
    // The root of a letter with no drive cannot be listed, and is recorded as "Q:\" with its
    // backslash.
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
    // The walk gives no lines and throws nothing.
    EXPECT_TRUE(Survey().empty());
}

// One row: folders sub-folders named f0 up, made under parent, and whether the survey is expected
// to finish.
struct FolderLimitCase {
    const char* label;
    std::string parent;  // "" for the root
    int folders;
    bool fits;
};

class FolderLimit : public SurveyTest, public testing::WithParamInterface<FolderLimitCase> {};

// Each folder gets one file, so a survey that fits gives exactly one line per folder.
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
        // The root shows as "T:\" with its separator, while any other folder has none at the end.
        std::string folder = c.parent.empty() ? "T:\\" : "T:\\" + c.parent;
        // The message names the folder and the limit of 50 sub-folders per folder.
        EXPECT_EQ(f.message(), Sjis("フォルダー ") + folder +
                                   Sjis(" のサブフォルダーが多すぎます（一つのフォルダーにつき 50 "
                                        "個まで）。調査を中止しました。"));
    }
}

// The default capacities keep more slots: the folders of real drives fit.
TEST(SurveyDefaultTables, AFolderWithManySubFoldersIsWalked) {
    // The test makes its own tables, drive and clock rather than using the fixture, because it
    // needs the default capacities. Under those, 300 sub-folders in one folder are walked without
    // a failure.
    test::ScopedTables tables(Capacities::Default());
    test::TempDrive drive;
    test::MockClock clock{{2003, 1, 5, 9, 5, 8}};
    for (int i = 0; i < 300; ++i) drive.MakeFile("many/" + std::to_string(i) + "/x");
    TheTables().DriveLetter = "T";
    StartSurvey(clock);
    EXPECT_EQ(TheTables().ListCount, 300);
}

// At the root the walk adds Program Files, so 49 folders make 50, while 50 folders make 51 and
// stop the survey.
INSTANTIATE_TEST_SUITE_P(Limits, FolderLimit,
                         testing::Values(FolderLimitCase{"Fifty", "A", 50, true},
                                         FolderLimitCase{"FiftyOne", "A", 51, false},
                                         FolderLimitCase{"RootFortyNine", "", 49, true},
                                         FolderLimitCase{"RootFiftyWithoutProgramFiles", "", 50,
                                                         false}),
                         test::RowName());

// With Program Files already among them, 49 + 1 = 50 root folders fit, and none is added.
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
    // 29999 files spread over folders many/0 to many/29, a thousand to each folder.
    for (int i = 0; i < 29999; ++i)
        drive.MakeFile("many/" + std::to_string(i / 1000) + "/" + std::to_string(i));
    EXPECT_EQ(Survey().size(), 29999u);
    // The 30000th file, at the root, goes past the limit of 29999 per drive.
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

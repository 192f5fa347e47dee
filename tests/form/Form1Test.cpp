// The window's start-up steps, in order, over recording controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "form/Form1Fixture.h"
#include "platform/DriveTable.h"
#include "platform/NameCodec.h"
#include "support/RowName.h"
#include "tables/WorkingTables.h"

namespace kirafu::test {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;  // rows show by name

// The drive list filled and the start-up drive chosen, the legends coloured and captioned, the
// report labels set; the tables stamped, the screen cleared and the current folder left. No
// event is raised: the scroll bar is not touched.
TEST_F(Form1Test, StartUpStepsInOrder) {
    MakeForm();
    EXPECT_EQ(log, (ControlLog{
                       "DriveComboBox1 add t: [" + drive.root() + "] T",
                       "DriveComboBox1 choose T",
                       "Button5 hide",
                       "Label1 font 00008000",
                       "Label1 caption " + Sjis("緑＝フォルダー"),
                       "Label3 font 000000FF",
                       "Label3 caption " + Sjis("赤＝削除されたファイル"),
                       "Label4 font 00FF0000",
                       "Label4 caption " + Sjis("青＝上書きされた新ファイル"),
                       "Label6 font 00000080",
                       "Label6 caption " + Sjis("茶＝上書きにより失われたファイル"),
                       "Label2 font 00000000",
                       "Label2 caption " + Sjis("黒＝増えたファイル"),
                       "Label5 caption " + Sjis("上書き前のファイルは検出しない"),
                       "Label7 caption ",
                       "Label8 caption ",
                       "Label9 caption  ",
                   }));
    const WorkingTables& t = TheTables();
    EXPECT_EQ(t.DriveLetter, "T");
    EXPECT_EQ(t.SurveyDate, "26/12/11");
    EXPECT_EQ(t.SurveyTime, "9:05:07");
    EXPECT_EQ(image1.calls, (std::vector<std::string>{"brush 00FFFFFF", "rect 0 0 545 337"}));
    EXPECT_EQ(fs::current_path(), fs::current_path().root_path())
        << "the window keeps no drive in use";
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(progressBar1.calls.empty());
}

struct StartDriveCase {
    const char* label;
    bool currentFolderOnU;  // else "/", on no drive
    bool twoDrives;         // T: and U:; else no drive at all
    char chosen;            // the letter chosen, 0 for none
};

class StartDriveTest : public Form1Test, public ::testing::WithParamInterface<StartDriveCase> {};

// One item a drive, in the table's order, the letter in lower case before its host folder; the
// drive chosen is the drive Start surveys.
TEST_P(StartDriveTest, TheDriveListShowsTheDriveStartSurveys) {
    const StartDriveCase& c = GetParam();
    TempDrive other('U');
    SetDrives(c.twoDrives ? DriveTable::FromSetting("U=" + other.root() + ";T=" + drive.root())
                          : DriveTable::FromDrives({}));
    fs::current_path(c.currentFolderOnU ? other.root() : "/");
    MakeForm();
    using Items = std::vector<std::pair<std::string, char>>;
    const Items items =
        c.twoDrives ? Items{{"t: [" + drive.root() + "]", 'T'}, {"u: [" + other.root() + "]", 'U'}}
                    : Items{};
    EXPECT_EQ(driveComboBox1.items, items);
    EXPECT_EQ(driveComboBox1.ChosenLetter(), c.chosen);
    EXPECT_EQ(TheTables().DriveLetter, c.chosen ? std::string(1, c.chosen) : std::string());
}

INSTANTIATE_TEST_SUITE_P(Drives, StartDriveTest,
                         ::testing::Values(StartDriveCase{"TheCurrentFolders", true, true, 'U'},
                                           StartDriveCase{"TheFirstWhenOnNone", false, true, 'T'},
                                           StartDriveCase{"NoneWithoutDrives", false, false, 0}),
                         RowName());

// What was wrong with the drive table comes in one notice, a line each, and only when there is
// something to say.
TEST_F(Form1Test, NoticesComeInOneBoxALineEach) {
    MakeForm();
    form->ShowNotices({});
    EXPECT_TRUE(messages.shown.empty());
    form->ShowNotices({Sjis("一つ目"), Sjis("二つ目")});
    EXPECT_EQ(messages.warnings, std::vector<std::string>{Sjis("一つ目") + "\n" + Sjis("二つ目")});
    EXPECT_EQ(messages.shown, messages.warnings) << "a notice, not an error";
}

}  // namespace
}  // namespace kirafu::test

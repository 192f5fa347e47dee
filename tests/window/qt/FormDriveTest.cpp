// The drive the window works on: the one its list shows, let go between commands, and what a
// survey passed over said after the result, never in silence.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "mock/FailingFileIo.h"
#include "platform/DriveTable.h"
#include "platform/NameCodec.h"
#include "support/FormFixture.h"
#include "support/posix/LoopMount.h"

namespace kirafu::test {
namespace {

namespace fs = std::filesystem;

// Started from a folder on no drive of the table, the window shows the table's first drive,
// and that is the drive Start surveys.
TEST_F(FormTest, StartsOnTheFirstDriveWhenTheCurrentFolderIsOnNone) {
    TempDrive other('U');
    SetDrives(DriveTable::FromSetting("U=" + other.root() + ";T=" + drive.root()));
    fs::current_path("/");
    MakeForm();
    EXPECT_EQ(TheTables().DriveLetter, "T");
    EXPECT_EQ(form->DriveComboBox1->currentIndex(), 0);
    EXPECT_EQ(form->DriveComboBox1->currentText(),
              QString::fromStdString("t: [" + drive.root() + "]"));
    form->Button1->click();
    EXPECT_EQ(messages.shown, std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(drive.Host("Kirafu/zenkaidt.txt")));
}

// A stick the window was started from, and surveyed, can be unmounted between any two
// commands: the window keeps no folder, descriptor or listing of it.
TEST_F(FormTest, TheDriveCanBeUnmountedBetweenCommands) {
    LoopMount stick(drive.Host("stick"));
    if (!stick.ok()) GTEST_SKIP() << "no filesystem can be mounted here";
    drive.MakeFile("stick/docs/a.txt");
    SetDrives(DriveTable::FromSetting("T=" + stick.mountPoint()));
    fs::current_path(stick.mountPoint());
    const auto logOnStick = [&] {
        for (const auto& e : fs::directory_iterator(drive.Host("stick/Kirafu")))
            if (e.path().extension() == ".log") return e.path().string();
        return std::string();
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"start-up", [&] { MakeForm(); }},
        {"Start", [&] { form->Button1->click(); }},
        {"Update", [&] { form->Button3->click(); }},
        {"the past log",
         [&] {
             openDialog.answer = logOnStick();
             form->Button4->click();
         }},
        {"printing", [&] { form->Button5->click(); }},
    };
    for (const auto& [name, step] : steps) {
        Later();
        step();
        EXPECT_TRUE(stick.Unmount()) << "the drive is still in use after " << name;
        ASSERT_TRUE(stick.Mount());
    }
    EXPECT_EQ(messages.shown, std::vector<std::string>{});
    EXPECT_EQ(printDialog.printer.pages.size(), 1u);
    EXPECT_EQ(openDialog.startedIn, drive.Host("stick/Kirafu")) << "where the logs are";
}

// A folder the survey could not list: the result is shown, then a message names the folder.
TEST_F(FormTest, FoldersPassedOverAreSaidAfterTheResult) {
    drive.MakeFile("locked/secret.txt");
    MakeForm();
    form->Button3->click();
    FailingFileIo io;
    io.folderErrors["locked"] = Reason::kAccessDenied;
    ScopedFileIo seam(io);
    for (auto* button : {form->Button1, form->Button3}) {
        Later();
        messages.shown.clear();
        button->click();
        ASSERT_EQ(messages.warnings.size(), 1u) << "said as a notice, not an error";
        messages.warnings.clear();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(TextToUtf8(messages.shown[0]).find("T:\\locked（アクセスが拒否されました）"),
                  std::string::npos)
            << TextToUtf8(messages.shown[0]);
    }
    EXPECT_TRUE(form->Label7->text().startsWith(Q("前回更新時 "))) << "the result of the Start";
    EXPECT_TRUE(form->Button5->isVisibleTo(form.get()));
}

}  // namespace
}  // namespace kirafu::test

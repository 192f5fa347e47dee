// The drive the window works on: the one its list shows (by letter, opening as wide as its
// longest item), let go between commands, and what a survey passed over said after the result,
// never in silence.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <cerrno>
#include <filesystem>
#include <memory>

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

// The drives are listed by letter, whatever the table's order; the open list is as wide as its
// longest item (a stick mounted a few folders deep), while the closed box keeps its 137 pixels.
TEST_F(FormTest, TheDriveListIsByLetterAndOpensAsWideAsItsLongestItem) {
    TempDrive deep('W');
    const fs::path stick =
        fs::path(deep.root()) / "media" / "someone" / "USB-STICK-WITH-A-LONG-NAME";
    fs::create_directories(stick);
    TempDrive other('U');
    SetDrives(DriveTable::FromSetting("W=" + stick.string() + ";U=" + other.root() +
                                      ";T=" + drive.root()));
    MakeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QComboBox* box = form->DriveComboBox1;
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0).left(2), QStringLiteral("t:"));
    EXPECT_EQ(box->itemText(1).left(2), QStringLiteral("u:"));
    EXPECT_EQ(box->itemText(2), QString::fromStdString("w: [" + stick.string() + "]"));
    const int longest = box->fontMetrics().horizontalAdvance(box->itemText(2));
    ASSERT_GT(longest, 137);
    // Under the Windows style too, which does not widen the list by itself as Fusion does.
    std::unique_ptr<QStyle> windowsStyle(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_TRUE(windowsStyle);
    box->setStyle(windowsStyle.get());
    box->showPopup();
    QWidget* popup = box->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    EXPECT_GE(box->view()->viewport()->width(), longest);
    box->hidePopup();
    box->setStyle(nullptr);
    EXPECT_EQ(box->width(), 137);
    EXPECT_EQ(box->geometry().topLeft(), QPoint(384, 16));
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

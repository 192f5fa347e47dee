// The main window driven as a user drives it, on fixture drives, on Qt's offscreen platform.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mock/FailingFileIo.h"
#include "platform/DriveTable.h"
#include "platform/NameCodec.h"
#include "support/FormFixture.h"
#include "support/RowName.h"
#include "tables/WorkingTables.h"

namespace kirafu::test {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;  // rows show by name

TEST_F(FormTest, StartUpState) {
    MakeForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kirafu"));
    EXPECT_EQ(form->size(), QSize(617, 505));
    EXPECT_EQ(form->Button3->geometry().bottom() + 1, 497);
    EXPECT_FALSE(form->Button5->isVisibleTo(form.get()));
    EXPECT_TRUE(form->Button1->isVisibleTo(form.get()));
    EXPECT_EQ(form->Button1->text(), Q("スタート(&S)"));
    EXPECT_EQ(form->Label5->text(), Q("上書き前のファイルは検出しない"));
    EXPECT_EQ(form->Label7->text(), QString());
    EXPECT_EQ(form->Label8->text(), QString());
    EXPECT_EQ(form->Label9->text(), QStringLiteral(" "));
    EXPECT_EQ(form->CheckBox1->text(), QString());
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->ScrollBar1->minimum(), 0);
    EXPECT_EQ(form->ScrollBar1->maximum(), 100);
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    EXPECT_EQ(form->ScrollBar1->singleStep(), 1);
    EXPECT_EQ(form->ScrollBar1->pageStep(), 5);
    EXPECT_EQ(form->ProgressBar1->minimum(), 0);
    EXPECT_EQ(form->ProgressBar1->maximum(), 1000);
    EXPECT_EQ(form->DriveComboBox1->currentText(),
              QString::fromStdString("t: [" + drive.root() + "]"));

    struct Legend {
        QLabel* label;
        const char* caption;
        QColor color;
    } legends[] = {{form->Label1, "緑＝フォルダー", QColor(0, 128, 0)},
                   {form->Label3, "赤＝削除されたファイル", QColor(255, 0, 0)},
                   {form->Label4, "青＝上書きされた新ファイル", QColor(0, 0, 255)},
                   {form->Label6, "茶＝上書きにより失われたファイル", QColor(128, 0, 0)},
                   {form->Label2, "黒＝増えたファイル", QColor(0, 0, 0)}};
    for (const Legend& l : legends) {
        EXPECT_EQ(l.label->text(), Q(l.caption));
        EXPECT_EQ(l.label->palette().color(QPalette::WindowText), l.color) << l.caption;
    }

    const WorkingTables& t = TheTables();
    EXPECT_EQ(t.DriveLetter, "T");
    EXPECT_EQ(t.SurveyDate, "26/12/11");
    EXPECT_EQ(t.SurveyTime, "9:05:07");
    const QImage screen = Screen();
    EXPECT_EQ(screen.size(), QSize(545, 337));
    EXPECT_EQ(screen.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(screen.pixel(544, 336), qRgb(0, 0, 0));
    EXPECT_FALSE(HasInk(screen));
}

struct PlaceCase {
    const char* label;
    int left, top, width, height;  // width and height -1: sized to the text
};

class FormLayoutTest : public FormTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(FormLayoutTest, ControlAtItsPlace) {
    MakeForm();
    const PlaceCase& c = GetParam();
    auto* w = form->findChild<QWidget*>(QString::fromLatin1(c.label));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pos(), QPoint(c.left, c.top));
    if (c.width >= 0) {
        EXPECT_EQ(w->size(), QSize(c.width, c.height));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FormLayoutTest,
    ::testing::Values(
        PlaceCase{"Button2", 16, 16, 65, 33}, PlaceCase{"Button5", 104, 16, 65, 33},
        PlaceCase{"Button4", 192, 16, 65, 33}, PlaceCase{"Button1", 296, 16, 65, 33},
        PlaceCase{"DriveComboBox1", 384, 16, 137, 18}, PlaceCase{"Label7", 16, 56, -1, -1},
        PlaceCase{"Label8", 16, 72, -1, -1}, PlaceCase{"Label9", 248, 72, -1, -1},
        PlaceCase{"CheckBox1", 384, 72, 17, 17}, PlaceCase{"Label5", 408, 72, -1, -1},
        PlaceCase{"ScrollBar1", 16, 96, 17, 337}, PlaceCase{"Image1", 40, 96, 545, 337},
        PlaceCase{"ProgressBar1", 16, 440, 569, 16}, PlaceCase{"Label1", 24, 464, -1, -1},
        PlaceCase{"Label2", 136, 464, -1, -1}, PlaceCase{"Label3", 136, 480, -1, -1},
        PlaceCase{"Label4", 296, 464, -1, -1}, PlaceCase{"Label6", 296, 480, -1, -1},
        PlaceCase{"Button3", 520, 464, 65, 33}),
    RowName());

TEST_F(FormTest, TabOrderFollowsTheLayout) {
    MakeForm();
    const QWidget* expected[] = {form->Button1, form->DriveComboBox1, form->Button2,
                                 form->Button3, form->ScrollBar1,     form->Button4,
                                 form->Button5, form->CheckBox1};
    QWidget* w = form->Button1;
    for (size_t k = 1; k < std::size(expected); ++k) {
        do {
            w = w->nextInFocusChain();
        } while (w->focusPolicy() == Qt::NoFocus);
        EXPECT_EQ(w, expected[k]) << "tab stop " << k;
    }
}

TEST_F(FormTest, StartShowsTheTreeAndWritesTheLog) {
    MakeForm();
    StartThenChange();
    form->Button1->click();
    ASSERT_TRUE(messages.shown.empty()) << TextToUtf8(messages.shown[0]);

    const WorkingTables& t = TheTables();
    EXPECT_GT(t.ListCount, 0);
    EXPECT_EQ(form->Label9->text(), Q("総ファイル数＝") + QString::number(t.ListCount));
    EXPECT_EQ(form->Label7->text(), Q("前回更新時 26/12/11 9:05:07から"));
    EXPECT_EQ(form->Label8->text(), Q("今回調査時 26/12/11 9:06:07まで"));
    EXPECT_TRUE(form->Button5->isVisibleTo(form.get()));
    EXPECT_EQ(form->ScrollBar1->minimum(), 0);
    EXPECT_EQ(form->ScrollBar1->maximum(), t.ListCount);
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    EXPECT_EQ(t.PastLogShown, 0);
    EXPECT_TRUE(fs::exists(drive.Host("Kirafu/KF26121190607.log")));
    const QImage screen = Screen();
    EXPECT_TRUE(HasColor(screen, qRgb(0, 128, 0)));  // headings
    EXPECT_TRUE(HasColor(screen, qRgb(255, 0, 0)));  // the deleted file
    EXPECT_TRUE(HasColor(screen, qRgb(0, 0, 255)));  // the new version
    EXPECT_LE(form->Progress().repaints(), 4 * (QtProgressBar::kSteps + 2));
}

TEST_F(FormTest, ScrollingAndTheCheckBoxRedraw) {
    MakeForm();
    StartThenChange();
    form->Button1->click();
    EXPECT_TRUE(HasColor(Screen(), qRgb(128, 0, 0)));  // the lost old version
    form->CheckBox1->click();
    EXPECT_FALSE(HasColor(Screen(), qRgb(128, 0, 0)));
    form->CheckBox1->click();
    EXPECT_TRUE(HasColor(Screen(), qRgb(128, 0, 0)));
    form->ScrollBar1->setValue(form->ScrollBar1->maximum());
    EXPECT_FALSE(HasInk(Screen()));
    form->ScrollBar1->setValue(0);
    EXPECT_TRUE(HasInk(Screen()));
}

TEST_F(FormTest, StartWithoutChangesShowsTheMessageInBlack) {
    MakeForm();
    form->ScrollBar1->setValue(40);  // a position to come down from
    form->Button1->click();
    ASSERT_TRUE(messages.shown.empty()) << TextToUtf8(messages.shown[0]);
    EXPECT_EQ(TheTables().ListCount, 0);
    EXPECT_EQ(form->Label9->text(), Q("総ファイル数＝0"));
    EXPECT_EQ(form->ScrollBar1->maximum(), 0);
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    const QImage screen = Screen();
    EXPECT_TRUE(HasInk(screen, 10, 22));
    EXPECT_FALSE(HasInk(screen, 23, 336));
    EXPECT_TRUE(InkIsGrey(screen));
    EXPECT_EQ(TheTables().DisplayLines[0], Sjis("変更のあったファイルはありません。"));
    form->CheckBox1->click();  // a redraw: no line to draw, the message goes
    EXPECT_FALSE(HasInk(Screen()));
}

struct ScrollOrderCase {
    const char* label;
    bool changes;  // a Start before, then changes on the drive
};

class StartScrollOrderTest : public FormTest,
                             public ::testing::WithParamInterface<ScrollOrderCase> {};

// Start sets the position first, then the minimum, then the maximum: from position 40 over fewer
// lines the position comes down to 0 once (one redraw through the change event), and is not
// first pulled down to the new maximum.
TEST_P(StartScrollOrderTest, PositionThenMinimumThenMaximum) {
    MakeForm();
    if (GetParam().changes) StartThenChange();
    form->ScrollBar1->setMaximum(100);
    form->ScrollBar1->setValue(40);
    std::vector<std::string> events;
    QObject::connect(form->ScrollBar1, &QScrollBar::valueChanged, form.get(),
                     [&](int value) { events.push_back("value " + std::to_string(value)); });
    QObject::connect(
        form->ScrollBar1, &QScrollBar::rangeChanged, form.get(), [&](int min, int max) {
            events.push_back("range " + std::to_string(min) + " " + std::to_string(max));
        });
    form->Button1->click();
    ASSERT_TRUE(messages.shown.empty()) << TextToUtf8(messages.shown[0]);
    const int32_t lines = TheTables().ListCount;
    ASSERT_LT(lines, 40);  // else the maximum would not pull the position down
    EXPECT_EQ(lines > 0, GetParam().changes);
    EXPECT_EQ(events, (std::vector<std::string>{"value 0", "range 0 " + std::to_string(lines)}));
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    EXPECT_TRUE(HasInk(Screen(), 10, 22));  // the first line, or the no-change message
}

INSTANTIATE_TEST_SUITE_P(Starts, StartScrollOrderTest,
                         ::testing::Values(ScrollOrderCase{"NoChange", false},
                                           ScrollOrderCase{"Changes", true}),
                         RowName());

// While Start runs, the hourglass is on the window and on Button1 itself (its own cursor, not
// the window's shown through it); both are back to normal afterwards.
TEST_F(FormTest, StartShowsTheHourglassOnTheWindowAndOnItsButton) {
    MakeForm();
    StartThenChange();
    std::vector<std::pair<Qt::CursorShape, bool>> seen;  // the window's; the button's own
    QObject::connect(form->ProgressBar1, &QProgressBar::valueChanged, form.get(), [&] {
        seen.emplace_back(form->cursor().shape(),
                          form->Button1->testAttribute(Qt::WA_SetCursor) &&
                              form->Button1->cursor().shape() == Qt::WaitCursor);
    });
    form->Button1->click();
    ASSERT_TRUE(messages.shown.empty()) << TextToUtf8(messages.shown[0]);
    ASSERT_FALSE(seen.empty());
    for (const auto& [window, button] : seen) {
        EXPECT_EQ(window, Qt::WaitCursor);
        EXPECT_TRUE(button);
    }
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(form->Button1->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(form->Button1->cursor().shape(), Qt::ArrowCursor);
}

// The command runs without handling window events, so the progress bar must paint itself while
// it runs: the values it showed are taken from its paints while the handler has not returned
// yet. It must be seen moving: two different values above empty at least, not only once when a
// new maximum is set.
TEST_F(FormTest, TheProgressBarIsSeenMovingDuringAStart) {
    MakeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    StartThenChange();
    struct PaintRecorder : QObject {
        QProgressBar* bar = nullptr;
        std::set<int> valuesPainted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && bar->value() > 0) valuesPainted.insert(bar->value());
            return false;
        }
    } recorder;
    recorder.bar = form->ProgressBar1;
    form->ProgressBar1->installEventFilter(&recorder);
    form->Button1->click();
    form->ProgressBar1->removeEventFilter(&recorder);
    ASSERT_TRUE(messages.shown.empty()) << TextToUtf8(messages.shown[0]);
    ASSERT_GT(TheTables().ListCount, 0);
    EXPECT_GE(recorder.valuesPainted.size(), 2u);
}

struct ScreenKeyCase {
    const char* label;
    const char* focused;  // the control with the focus
    Qt::Key key;
    int to;  // from position 40 of 0 to 100
};

class ScreenKeyTest : public FormTest, public ::testing::WithParamInterface<ScreenKeyCase> {};

// The keys move the result screen whatever control has the focus, unless that control uses them
// itself: the drive list its Up and Down, the scroll bar its own steps.
TEST_P(ScreenKeyTest, MovesTheScreenUnlessTheControlUsesTheKey) {
    const ScreenKeyCase& c = GetParam();
    MakeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->ScrollBar1->setValue(40);
    auto* focused = form->findChild<QWidget*>(QString::fromLatin1(c.focused));
    ASSERT_TRUE(focused);
    focused->setFocus();
    const int chosen = form->DriveComboBox1->currentIndex();
    QTest::keyClick(focused, c.key);
    EXPECT_EQ(form->ScrollBar1->value(), c.to);
    EXPECT_EQ(form->DriveComboBox1->currentIndex() == chosen,
              std::string_view(c.focused) != "DriveComboBox1" || form->DriveComboBox1->count() < 2);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ScreenKeyTest,
    ::testing::Values(ScreenKeyCase{"PageDownOnAButton", "Button1", Qt::Key_PageDown, 66},
                      ScreenKeyCase{"PageUpOnAButton", "Button2", Qt::Key_PageUp, 14},
                      ScreenKeyCase{"DownOnTheCheckBox", "CheckBox1", Qt::Key_Down, 41},
                      ScreenKeyCase{"UpOnAButton", "Button4", Qt::Key_Up, 39},
                      ScreenKeyCase{"HomeOnAButton", "Button1", Qt::Key_Home, 0},
                      ScreenKeyCase{"EndOnAButton", "Button3", Qt::Key_End, 100},
                      ScreenKeyCase{"DownOnTheDriveList", "DriveComboBox1", Qt::Key_Down, 40},
                      ScreenKeyCase{"PageDownOnTheScrollBarsOwnStep", "ScrollBar1",
                                    Qt::Key_PageDown, 45}),
    RowName());

// The wheel over the screen moves the scroll bar three lines a notch, and a fine wheel's small
// turns add up to notches; the screen is redrawn from the new position.
TEST_F(FormTest, TheWheelOverTheScreenScrolls) {
    MakeForm();
    StartThenChange();
    form->Button1->click();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QImage top = Screen();
    auto turn = [&](int delta) {
        const QPointF at(100, 100);
        QWheelEvent wheel(at, form->Image1->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->Image1, &wheel);
    };
    turn(-120);
    EXPECT_EQ(form->ScrollBar1->value(), 3);
    EXPECT_NE(Screen(), top);
    for (int i = 0; i < 7; ++i) turn(-40);  // 280: two notches and a part
    EXPECT_EQ(form->ScrollBar1->value(), 9);
    ASSERT_GE(form->ScrollBar1->maximum(), 9);
    turn(-80);  // the part left over and this make the third, up to the end
    EXPECT_EQ(form->ScrollBar1->value(), std::min(12, form->ScrollBar1->maximum()));
    turn(120 * 10);
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    EXPECT_EQ(Screen(), top);
}

// The control with the focus shows it from the start: the scroll bar, for which the style draws
// no focus, has a frame in the highlight colour while it has the focus.
TEST_F(FormTest, TheScrollBarShowsTheFocus) {
    MakeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QRgb highlight = form->ScrollBar1->palette().color(QPalette::Highlight).rgb();
    const QImage without = form->ScrollBar1->grab().toImage();
    form->ScrollBar1->setFocus();
    ASSERT_TRUE(form->ScrollBar1->hasFocus());
    const QImage with = form->ScrollBar1->grab().toImage();
    EXPECT_NE(with.pixel(0, with.height() / 2), without.pixel(0, with.height() / 2));
    EXPECT_EQ(with.pixel(0, with.height() / 2), highlight);
}

TEST_F(FormTest, TheWindowFontIsIPAPGothic) {
    if (!QFontDatabase::families().contains(QStringLiteral("IPAPGothic")))
        GTEST_SKIP() << "IPAPGothic is not installed (Debian package fonts-ipafont-gothic)";
    MakeForm();
    for (const QWidget* w : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->Label5),
                             static_cast<QWidget*>(form->Button1)}) {
        const QFontInfo info(w->font());
        EXPECT_EQ(info.family(), QStringLiteral("IPAPGothic")) << w->objectName().toStdString();
        EXPECT_EQ(info.pixelSize(), 12) << w->objectName().toStdString();
    }
}

TEST_F(FormTest, DriveChoiceClearsTheLabelsAndTheScreenButKeepsTheLines) {
    TempDrive other('U');
    SetDrives(DriveTable::FromSetting("T=" + drive.root() + ";U=" + other.root()));
    MakeForm();
    StartThenChange();
    form->Button1->click();
    const int32_t lines = TheTables().ListCount;
    form->DriveComboBox1->setCurrentIndex(1);
    EXPECT_EQ(TheTables().DriveLetter, "U") << "the letter the list shows in lower case";
    EXPECT_EQ(form->Label7->text(), QString());
    EXPECT_EQ(form->Label8->text(), QString());
    EXPECT_EQ(form->Label9->text(), QString());
    EXPECT_FALSE(HasInk(Screen()));
    EXPECT_EQ(TheTables().ListCount, lines);
    EXPECT_EQ(form->ScrollBar1->maximum(), lines);
    form->CheckBox1->click();  // the previous result comes back
    EXPECT_TRUE(HasColor(Screen(), qRgb(0, 128, 0)));
}

TEST_F(FormTest, UpdateKeepsTheScreenAndTheLabels) {
    MakeForm();
    StartThenChange();
    form->Button1->click();
    const QImage before = Screen();
    const QString label9 = form->Label9->text();
    Later();
    form->Button3->click();
    ASSERT_TRUE(messages.shown.empty()) << TextToUtf8(messages.shown[0]);
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(form->Label9->text(), label9);
    EXPECT_EQ(drive.ReadAll("Kirafu/zenkaidt.txt").substr(0, 20), "26/12/11\r\n 9:07:07\r\n");
    Later();
    form->Button1->click();  // compares against the baseline Update wrote
    EXPECT_EQ(form->Label7->text(), Q("前回更新時 26/12/11 9:07:07から"));
}

TEST_F(FormTest, EscAndAltKeysClickTheirButtons) {
    MakeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    QTest::keyClick(form->Button1, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(fs::exists(drive.Host("Kirafu/KF26121190507.log")));
    EXPECT_TRUE(form->isVisible());
    QTest::keyClick(form->CheckBox1, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FormTest, AFailingCommandEndsInAMessageBoxAndTheWindowGoesOn) {
    MakeForm();
    {
        FailingFileIo full(0);  // the disk is full: the baseline cannot be written
        ScopedFileIo seam(full);
        form->Button1->click();
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(
        messages.shown[0],
        Sjis("T:\\Kirafu\\zenkaidt.txt を書き込みできません（ディスクの空きがありません）。"));
    EXPECT_FALSE(form->Button5->isVisibleTo(form.get()));
    EXPECT_EQ(form->Label9->text(), QStringLiteral(" "));
    EXPECT_FALSE(fs::exists(drive.Host("Kirafu/zenkaidt.txt")));
    // The steps after the failing one did not run: the hourglass stays until a command ends well.
    EXPECT_EQ(form->cursor().shape(), Qt::WaitCursor);

    form->Button1->click();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(form->Label9->text(), Q("総ファイル数＝0"));
    EXPECT_TRUE(form->Button5->isVisibleTo(form.get()));
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
}

// A FIFO in place of the baseline made every Start hang: now it is refused at once.
TEST_F(FormTest, ABaselineThatIsNoFileEndsInAMessageBox) {
    drive.MakeFolder("Kirafu");
    ASSERT_EQ(mkfifo(drive.Host("Kirafu/zenkaidt.txt").c_str(), 0644), 0);
    MakeForm();
    form->Button1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              Sjis("T:\\Kirafu\\zenkaidt.txt は通常のファイルではないため、開きません。"));
    form->Button3->click();  // Update puts a baseline in its place
    EXPECT_EQ(messages.shown.size(), 1u);
    Later();
    form->Button1->click();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(form->Label9->text().left(7), Q("総ファイル数＝"));
}

TEST_F(FormTest, ADriveBeyondTheTablesIsToldNotCrashed) {
    for (int i = 0; i < 51; ++i) drive.MakeFolder("many/f" + std::to_string(i));
    MakeForm();
    form->Button1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(TextToUtf8(messages.shown[0]).find("サブフォルダーが多すぎます"), std::string::npos);
    form->Button3->click();  // Update refuses the same drive the same way
    EXPECT_EQ(messages.shown.size(), 2u);
}

}  // namespace
}  // namespace kirafu::test

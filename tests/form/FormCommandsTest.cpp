// Start, Update, Close, the drive choice, scrolling and the check box over recording controls:
// the order of their steps across the controls, and what a failing step leaves.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "form/Form1Fixture.h"
#include "mock/FailingFileIo.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "present/ResultScreen.h"
#include "support/RowName.h"
#include "tables/WorkingTables.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

struct StartCase {
    const char* label;
    bool changes;  // a Start before, then changes on the drive
    const char* baselineMoment;
    const char* surveyMoment;
};

class StartStepsTest : public Form1Test, public ::testing::WithParamInterface<StartCase> {};

// The hourglass on the window, then on the button; the scroll bar set (position, then minimum,
// then maximum: the position comes down from 40 at once, and its change event redraws before the
// minimum is set); the report labels 9, 7, 8; the cursors back, the window's first; Button5
// shown last.
TEST_P(StartStepsTest, StepsInOrder) {
    const StartCase& c = GetParam();
    MakeForm();
    if (c.changes) StartThenChange();
    scrollBar1.position = 40;
    log.clear();
    image1.calls.clear();
    form->Button1Click();
    ASSERT_TRUE(messages.shown.empty()) << TextToUtf8(messages.shown[0]);
    const std::string lines = std::to_string(TheTables().ListCount);
    EXPECT_EQ(TheTables().ListCount > 0, c.changes);
    EXPECT_EQ(log, (ControlLog{
                       "Form cursor hourglass",
                       "Button1 cursor hourglass",
                       "ScrollBar1 position 0",
                       "ScrollBar1 change",
                       "ScrollBar1 min 0",
                       "ScrollBar1 max " + lines,
                       "Label9 caption " + Sjis("総ファイル数＝") + lines,
                       "Label7 caption " + Sjis(c.baselineMoment),
                       "Label8 caption " + Sjis(c.surveyMoment),
                       "Form cursor default",
                       "Button1 cursor default",
                       "Button5 show",
                   }));
    EXPECT_FALSE(progressBar1.calls.empty());
    // Drawn twice: by the change event, then by Start itself.
    EXPECT_EQ(std::count(image1.calls.begin(), image1.calls.end(), "rect 0 0 545 337"), 2);
    if (!c.changes) {
        const std::vector<std::string> last(image1.calls.end() - 2, image1.calls.end());
        EXPECT_EQ(last, (std::vector<std::string>{
                            "font 00000000",
                            "text 10 10 " + Sjis("変更のあったファイルはありません。")}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, StartStepsTest,
    ::testing::Values(StartCase{"NoChange", false, "前回更新時 26/12/11 9:05:07から",
                                "今回調査時 26/12/11 9:05:07まで"},
                      StartCase{"Changes", true, "前回更新時 26/12/11 9:05:07から",
                                "今回調査時 26/12/11 9:06:07まで"}),
    RowName());

struct FailingCommandCase {
    const char* label;
    void (TForm1::*handler)();
    const char* button;
};

class FailingCommandTest : public Form1Test,
                           public ::testing::WithParamInterface<FailingCommandCase> {};

// A command that fails leaves the hourglass on the window and on its button, and nothing after
// the failing step is done; the message box says why; the next command that ends well takes the
// hourglass off.
TEST_P(FailingCommandTest, LeavesTheHourglassAndSaysWhy) {
    const FailingCommandCase& c = GetParam();
    const std::string button = c.button;
    MakeForm();
    log.clear();
    {
        FailingFileIo full(0);  // the disk is full: the baseline cannot be written
        ScopedFileIo seam(full);
        (form.get()->*c.handler)();
    }
    EXPECT_EQ(log, (ControlLog{"Form cursor hourglass", button + " cursor hourglass"}));
    EXPECT_EQ(window.cursor, CursorShape::kHourGlass);
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{Sjis("T:\\Kirafu\\zenkaidt.txt を書き込みできません（"
                                            "ディスクの空きがありません）。")});
    EXPECT_FALSE(button5.shown);

    (form.get()->*c.handler)();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(window.cursor, CursorShape::kDefault);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FailingCommandTest,
    ::testing::Values(FailingCommandCase{"Start", &TForm1::Button1Click, "Button1"},
                      FailingCommandCase{"Update", &TForm1::Button3Click, "Button3"}),
    RowName());

struct ThrownCase {
    const char* label;
    void (*toThrow)();
    const char* message;  // UTF-8
};

class HandlerEdgeTest : public Form1Test, public ::testing::WithParamInterface<ThrownCase> {};

// What a step throws ends at the handler's edge, in the message box; the steps after it are not
// done (here: the window stays open).
TEST_P(HandlerEdgeTest, WhatAStepThrowsIsShown) {
    const ThrownCase& c = GetParam();
    MakeForm();
    window.onClose = c.toThrow;
    EXPECT_NO_THROW(form->Button2Click());
    EXPECT_EQ(messages.shown, std::vector<std::string>{Sjis(c.message)});
    EXPECT_FALSE(window.closed);
    window.onClose = nullptr;
    form->Button2Click();
    EXPECT_TRUE(window.closed);
}

INSTANTIATE_TEST_SUITE_P(
    Throws, HandlerEdgeTest,
    ::testing::Values(ThrownCase{"Failure", [] { throw Failure(Sjis("閉じられません。")); },
                                 "閉じられません。"},
                      ThrownCase{"OutOfMemory", [] { throw std::bad_alloc(); },
                                 "メモリーが足りないため、コマンドを中止しました。"},
                      ThrownCase{"AnyOtherException", [] { throw std::logic_error("no window"); },
                                 "内部エラー：no window"}),
    RowName());

// The drive list may hold its letters in either case: the drive letter is upper case. The
// labels and the screen are cleared; the lines stay for the check box to show again.
TEST_F(Form1Test, TheDriveChoiceTakesTheLetterInUpperCase) {
    MakeForm();
    StartThenChange();
    form->Button1Click();
    const int32_t lines = TheTables().ListCount;
    driveComboBox1.items.emplace_back("u: [/somewhere]", 'u');
    driveComboBox1.chosen = 1;
    log.clear();
    image1.calls.clear();
    form->DriveComboBox1Change();
    EXPECT_EQ(TheTables().DriveLetter, "U");
    EXPECT_EQ(log, (ControlLog{"Label7 caption ", "Label8 caption ", "Label9 caption "}));
    EXPECT_EQ(image1.calls, (std::vector<std::string>{"brush 00FFFFFF", "rect 0 0 545 337"}));
    EXPECT_EQ(TheTables().ListCount, lines);
}

struct RedrawCase {
    const char* label;
    void (TForm1::*handler)();
    int position;
    bool hideLost;
};

class RedrawTest : public Form1Test, public ::testing::WithParamInterface<RedrawCase> {};

// The scroll bar's change and the check box's click redraw the screen from the bar's position,
// with lost files hidden while the box is checked.
TEST_P(RedrawTest, DrawsFromThePositionWithTheBoxsState) {
    const RedrawCase& c = GetParam();
    MakeForm();
    StartThenChange();
    form->Button1Click();
    scrollBar1.position = c.position;
    checkBox1.checked = c.hideLost;
    image1.calls.clear();
    (form.get()->*c.handler)();
    RecordingCanvas expected;
    DrawResultScreen(expected, c.position, c.hideLost);
    EXPECT_EQ(image1.calls, expected.calls);
    EXPECT_GT(expected.Texts().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, RedrawTest,
    ::testing::Values(RedrawCase{"ScrollFromTheTop", &TForm1::ScrollBar1Change, 0, false},
                      RedrawCase{"ScrollFurther", &TForm1::ScrollBar1Change, 2, false},
                      RedrawCase{"CheckBoxHidesLost", &TForm1::CheckBox1Click, 0, true},
                      RedrawCase{"CheckBoxFurtherDown", &TForm1::CheckBox1Click, 2, true}),
    RowName());

}  // namespace
// Start's bar follows the whole command on one scale: the range set first, then positions that
// never go back (the walk's shares reach the same bar), full at the end, then empty.
TEST_F(Form1Test, StartsBarRisesToFullThenEmpties) {
    MakeForm();
    StartThenChange();
    progressBar1.calls.clear();
    form->Button1Click();
    ASSERT_TRUE(messages.shown.empty());
    const std::vector<std::string>& calls = progressBar1.calls;
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), "max 1000");
    EXPECT_EQ(calls[calls.size() - 2], "pos 1000");
    EXPECT_EQ(calls.back(), "pos 0");
    int last = 0;
    for (size_t i = 0; i + 1 < calls.size(); ++i) {
        if (calls[i].rfind("pos ", 0) != 0) continue;
        const int position = std::stoi(calls[i].substr(4));
        EXPECT_GE(position, last) << "call " << i;
        last = position;
    }
}

}  // namespace kirafu::test

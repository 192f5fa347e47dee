// The Win32 controls' own logic, each over a native control of a window of the test's own: the
// scroll bar's range and change event, the drive chooser's letters and choices, the canvas's
// pixels, and the message box's lines, title and icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/NameCodec.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Canvas.h"
#include "platform/win32/Win32Controls.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32Font.h"
#include "support/RowName.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

// A plain top-level window to hold one control, destroyed with the test.
class ControlTest : public ::testing::Test {
  protected:
    // The parent is never shown, since it lacks WS_VISIBLE, so the controls need no screen. It is
    // a STATIC-class window 300 by 300 and serves only as the owner of the one control a test
    // makes.
    ControlTest() {
        parent = CreateWindowExW(0, L"STATIC", L"Kirafu", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    // Destroying the parent also destroys the control made under it, so no test has to destroy its
    // own control.
    ~ControlTest() override { DestroyWindow(parent); }
    // Each control is 100 wide at the parent's origin. The window font is set so that caption
    // widths and combo box items are measured in the same font that TextWidth and the canvas use.
    // FALSE skips a redraw the hidden window would not show.
    HWND Make(const wchar_t* windowClass, DWORD style, int height = 100) {
        const HWND w =
            CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, height,
                            parent, nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont()), FALSE);
        return w;
    }
    HWND parent;
};

// One call on the scroll bar, or one request of the user's.
struct ScrollStep {
    // For kPosition, kMin and kMax, value is the new position, minimum or maximum. For kScroll, it
    // is an SB_ request code such as SB_PAGEDOWN, passed to Scroll as if the user had sent it.
    enum Kind { kPosition, kMin, kMax, kScroll } kind;
    int value;
};

struct ScrollBarCase {
    const char* label;
    // The steps run in order. The outcome depends on it, since each setter clamps against the
    // range left by the steps before it.
    std::vector<ScrollStep> steps;  // from range 0 .. 100, position 40, steps 1 and 5
    int min, max, position;
    // This counts the OnChange callbacks over all steps. A setter that leaves the position where
    // it was raises none.
    int events;  // change events raised
};

class Win32ScrollBarTest : public ControlTest,
                           public ::testing::WithParamInterface<ScrollBarCase> {};

// The native control is given range 0..100 and position 40 before Win32ScrollBar wraps it. This
// checks that the bar reads its starting state from the control. The steps 1 and 5 passed here
// make SB_LINEDOWN go 40 to 41 and SB_PAGEDOWN go 40 to 45.
TEST_P(Win32ScrollBarTest, KeepsItsRangeAndRaisesItsEventOnEveryMove) {
    const HWND w = Make(L"SCROLLBAR", SBS_VERT);
    SCROLLINFO info;
    // The zeroing leaves nMin at 0 and nPage at 0. cbSize must be set before any SetScrollInfo or
    // GetScrollInfo call.
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    info.nMax = 100;
    info.nPos = 40;
    SetScrollInfo(w, SB_CTL, &info, FALSE);
    Win32ScrollBar bar(w, 1, 5);
    int events = 0;
    std::vector<int> seen;
    bar.OnChange([&] {
        ++events;
        seen.push_back(bar.Position());
    });
    const ScrollBarCase& c = GetParam();
    for (const ScrollStep& s : c.steps) {
        switch (s.kind) {
            case ScrollStep::kPosition:
                bar.SetPosition(s.value);
                break;
            case ScrollStep::kMin:
                bar.SetMin(s.value);
                break;
            case ScrollStep::kMax:
                bar.SetMax(s.value);
                break;
            case ScrollStep::kScroll:
                bar.Scroll(s.value);
                break;
        }
    }
    EXPECT_EQ(bar.Min(), c.min);
    EXPECT_EQ(bar.Max(), c.max);
    EXPECT_EQ(bar.Position(), c.position);
    EXPECT_EQ(events, c.events);
    // The control shows what the bar holds.
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(w, SB_CTL, &info));
    EXPECT_EQ(info.nMin, c.min);
    EXPECT_EQ(info.nMax, c.max);
    EXPECT_EQ(info.nPos, c.position);
    EXPECT_EQ(info.nPage, 0u);
}

using S = ScrollStep;
// Some traced cases. PageDownNearTheEnd goes 40 to 98 (one event), then 98+5=103 is clamped to 100
// (a second event). MaximumBelowTheMinimumTakesItAlong: min 10 leaves position 40 alone, then max
// 5 pulls both the minimum and the position to 5, for one event. AHugeRange pages from 1999999999
// and must clamp to 2000000000 rather than wrap past it.
INSTANTIATE_TEST_SUITE_P(
    Calls, Win32ScrollBarTest,
    ::testing::Values(
        ScrollBarCase{"TakesTheControlsRange", {}, 0, 100, 40, 0},
        ScrollBarCase{"SetPositionMoves", {{S::kPosition, 7}}, 0, 100, 7, 1},
        ScrollBarCase{"SetPositionToWhereItIs", {{S::kPosition, 40}}, 0, 100, 40, 0},
        ScrollBarCase{"SetPositionPastTheMaximum", {{S::kPosition, 500}}, 0, 100, 100, 1},
        ScrollBarCase{"SetPositionBelowTheMinimum", {{S::kPosition, -3}}, 0, 100, 0, 1},
        ScrollBarCase{"MaximumBelowThePositionPullsItDown", {{S::kMax, 12}}, 0, 12, 12, 1},
        ScrollBarCase{"MaximumAboveThePositionLeavesIt", {{S::kMax, 60}}, 0, 60, 40, 0},
        ScrollBarCase{
            "MaximumBelowTheMinimumTakesItAlong", {{S::kMin, 10}, {S::kMax, 5}}, 5, 5, 5, 1},
        ScrollBarCase{"MinimumAboveThePositionPullsItUp", {{S::kMin, 50}}, 50, 100, 50, 1},
        ScrollBarCase{"MinimumAboveTheMaximumTakesItAlong", {{S::kMin, 200}}, 200, 200, 200, 1},
        ScrollBarCase{"StartsOrderOverFewerLines",
                      {{S::kPosition, 0}, {S::kMin, 0}, {S::kMax, 3}},
                      0,
                      3,
                      0,
                      1},
        ScrollBarCase{"ArrowDown", {{S::kScroll, SB_LINEDOWN}}, 0, 100, 41, 1},
        ScrollBarCase{"ArrowUp", {{S::kScroll, SB_LINEUP}}, 0, 100, 39, 1},
        ScrollBarCase{"PageDown", {{S::kScroll, SB_PAGEDOWN}}, 0, 100, 45, 1},
        ScrollBarCase{"PageUp", {{S::kScroll, SB_PAGEUP}}, 0, 100, 35, 1},
        ScrollBarCase{
            "PageDownNearTheEnd", {{S::kPosition, 98}, {S::kScroll, SB_PAGEDOWN}}, 0, 100, 100, 2},
        ScrollBarCase{
            "ArrowDownAtTheEnd", {{S::kPosition, 100}, {S::kScroll, SB_LINEDOWN}}, 0, 100, 100, 1},
        ScrollBarCase{"Top", {{S::kScroll, SB_TOP}}, 0, 100, 0, 1},
        ScrollBarCase{"Bottom", {{S::kScroll, SB_BOTTOM}}, 0, 100, 100, 1},
        ScrollBarCase{"EndScrollMovesNothing", {{S::kScroll, SB_ENDSCROLL}}, 0, 100, 40, 0},
        ScrollBarCase{
            "AHugeRange",
            {{S::kMax, 2000000000}, {S::kPosition, 1999999999}, {S::kScroll, SB_PAGEDOWN}},
            0,
            2000000000,
            2000000000,
            2}),
    RowName());

// The combo box is 200 high because a drop-down list's height includes its list. The OnChange
// handler appends the chosen letter to events on each change.
class Win32DriveChooserTest : public ControlTest {
  protected:
    // box is declared before chooser, so it is made before chooser is built from it. Reordering
    // the two members would hand chooser an uninitialised handle.
    Win32DriveChooserTest() : box(Make(L"COMBOBOX", CBS_DROPDOWNLIST, 200)), chooser(box) {
        chooser.OnChange([this] { events.push_back(chooser.ChosenLetter()); });
    }
    // CB_GETLBTEXTLEN counts no terminator, so one more character is allocated. The string is then
    // cut to the length CB_GETLBTEXT reports copying.
    std::wstring Item(int index) {
        std::wstring text(static_cast<size_t>(SendMessageW(box, CB_GETLBTEXTLEN, index, 0)) + 1,
                          L'\0');
        text.resize(static_cast<size_t>(
            SendMessageW(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
        return text;
    }
    HWND box;
    Win32DriveChooser chooser;
    std::string events;  // the letter chosen at each change event
};

TEST_F(Win32DriveChooserTest, ItemsKeepTheirOrderCaptionsAndLetters) {
    // Captions go in as Shift-JIS through Sjis and must come out of the native list as the same
    // text in UTF-16. Adding items chooses nothing and raises no event.
    chooser.AddItem("d: [D:\\]", 'D');
    chooser.AddItem(Sjis("c: [C:\\データ]"), 'C');
    ASSERT_EQ(SendMessageW(box, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Item(0), L"d: [D:\\]");
    EXPECT_EQ(Item(1), L"c: [C:\\\x30C7\x30FC\x30BF]");
    EXPECT_EQ(chooser.ChosenLetter(), '\0');  // nothing chosen yet
    EXPECT_EQ(events, "");
}

struct ChoiceCase {
    const char* label;
    std::string choices;  // letters given to Choose in turn; '*': the user chooses item 1
    char chosen;
    std::string events;
};

class Win32ChoiceTest : public Win32DriveChooserTest,
                        public ::testing::WithParamInterface<ChoiceCase> {};

// CB_SETCURSEL does not send CBN_SELCHANGE. So for '*', the user's choice is mimicked by selecting
// item 1 and calling Selected, as the notification handler would.
TEST_P(Win32ChoiceTest, AnotherItemChosenRaisesTheEvent) {
    chooser.AddItem("c: [C:\\]", 'C');
    chooser.AddItem("d: [D:\\]", 'D');
    for (char c : GetParam().choices) {
        if (c == '*') {
            SendMessageW(box, CB_SETCURSEL, 1, 0);
            chooser.Selected();
        } else {
            chooser.Choose(c);
        }
    }
    EXPECT_EQ(chooser.ChosenLetter(), GetParam().chosen);
    EXPECT_EQ(events, GetParam().events);
}

// ChooseNone: no item has X, so the choice stays '\0' with no event. TheUserChoosesTheSame: item 1
// is already D, so the user's pick raises nothing further.
INSTANTIATE_TEST_SUITE_P(Choices, Win32ChoiceTest,
                         ::testing::Values(ChoiceCase{"ChooseOne", "D", 'D', "D"},
                                           ChoiceCase{"ChooseTheSameTwice", "DD", 'D', "D"},
                                           ChoiceCase{"ChooseAnother", "DC", 'C', "DC"},
                                           ChoiceCase{"ChooseNone", "X", '\0', ""},
                                           ChoiceCase{"NoneLeavesTheChoice", "CX", 'C', "C"},
                                           ChoiceCase{"TheUsersChoice", "C*", 'D', "CD"},
                                           ChoiceCase{"TheUserChoosesTheSame", "D*", 'D', "D"}),
                         RowName());

// Pixel compares colours in the same 0xRRGGBB-style form that SetBrushColor and SetFontColor take,
// so each expected value is the value that was set.
TEST(Win32CanvasTest, KeepsItsPixelsUntilDrawnOnAgain) {
    Win32Canvas canvas(60, 40, WindowFont());
    EXPECT_EQ(canvas.Width(), 60);
    EXPECT_EQ(canvas.Height(), 40);
    EXPECT_EQ(canvas.Pixel(0, 0), 0xFFFFFFu);  // white to begin with
    canvas.SetBrushColor(0x00FF00);
    canvas.Rectangle(10, 5, 20, 15);
    // Filled up to but not including (20, 15), outlined in black along its four edges.
    EXPECT_EQ(canvas.Pixel(10, 5), 0u);
    EXPECT_EQ(canvas.Pixel(19, 14), 0u);
    EXPECT_EQ(canvas.Pixel(15, 5), 0u);
    EXPECT_EQ(canvas.Pixel(10, 10), 0u);
    EXPECT_EQ(canvas.Pixel(11, 6), 0x00FF00u);
    EXPECT_EQ(canvas.Pixel(18, 13), 0x00FF00u);
    EXPECT_EQ(canvas.Pixel(20, 15), 0xFFFFFFu);
    EXPECT_EQ(canvas.Pixel(20, 10), 0xFFFFFFu);
    canvas.Rectangle(30, 30, 30, 35);  // empty: nothing drawn
    EXPECT_EQ(canvas.Pixel(30, 30), 0xFFFFFFu);
    // Text in the font colour over what is there, with no background of its own.
    canvas.SetFontColor(0x0000FF);
    canvas.TextOut(9, 3, "WW");
    // Glyph positions depend on the installed font, so the whole canvas is scanned for the font
    // colour. More than 5 such pixels counts as text drawn.
    int red = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) red += canvas.Pixel(x, y) == 0x0000FFu;
    EXPECT_GT(red, 5);
    EXPECT_EQ(canvas.Pixel(18, 13), 0x00FF00u);  // the rectangle stays where no text is
    EXPECT_EQ(canvas.Pixel(50, 35), 0xFFFFFFu);
}

// Only Rectangle and TextOut raise the change event; setting a colour does not, hence 2.
TEST(Win32CanvasTest, TellsItsOwnerOfEveryDrawing) {
    Win32Canvas canvas(20, 20, WindowFont());
    int told = 0;
    canvas.OnChange([&] { ++told; });
    canvas.Rectangle(0, 0, 5, 5);
    canvas.TextOut(0, 0, "a");
    canvas.SetBrushColor(1);
    canvas.SetFontColor(2);
    EXPECT_EQ(told, 2);
}

// The label takes its caption's width in its font, and keeps its height.
TEST_F(ControlTest, ALabelIsAsWideAsItsCaption) {
    // The STATIC control starts 100 by 13. SetCaption resizes its width to the caption measured in
    // the control's font and leaves its height. An empty caption shrinks it to width 0.
    const HWND w = Make(L"STATIC", SS_NOPREFIX, 13);
    Win32Label label(w);
    label.SetCaption(Sjis("総ファイル数＝12"));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, TextWidth(w,
                                          L"\x7DCF\x30D5\x30A1\x30A4\x30EB\x6570\xFF1D"
                                          L"12"));
    EXPECT_GT(r.right - r.left, 40);
    EXPECT_EQ(r.bottom - r.top, 13);
    label.SetCaption("");
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, 0);
}

// What a message box showed, read from the box itself while it is open, then closed.
struct SeenBox {
    std::wstring title, text;
    HICON icon = nullptr;
};
// A global, because the timer and enumeration callbacks cannot capture. Each test points it at its
// own SeenBox before opening a box.
SeenBox* seenBox;

// "#32770" is the dialog class MessageBox uses. Other windows of the thread, and a box not yet
// visible, return TRUE so the search goes on. After reading, IDOK is posted so the blocking call
// returns, and FALSE ends the enumeration.
BOOL CALLBACK ReadBox(HWND w, LPARAM) {
    wchar_t name[32];
    GetClassNameW(w, name, 32);
    if (std::wstring(name) != L"#32770" || !IsWindowVisible(w)) return TRUE;
    wchar_t text[512];
    GetWindowTextW(w, text, 512);
    seenBox->title = text;
    // The text and the icon are static controls of the box: the text's id is 0xFFFF, the icon
    // is the one with the icon style.
    GetDlgItemTextW(w, 0xFFFF, text, 512);
    seenBox->text = text;
    EnumChildWindows(
        w,
        [](HWND child, LPARAM) -> BOOL {
            // The lambda captures nothing, so it converts to a plain enumeration callback and
            // writes through the global. It stops at the first child with the icon style.
            if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
            seenBox->icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
            return FALSE;
        },
        0);
    // The message is posted rather than sent, so the box closes from its own modal loop after this
    // callback has returned.
    PostMessageW(w, WM_COMMAND, IDOK, 0);
    return FALSE;
}

// A thread timer with no window is dispatched by whatever message loop runs. While the box is
// open, that is the box's modal loop, so this fires every 50 ms until the box is found.
void CALLBACK LookForTheBox(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), ReadBox, 0);
}

struct BoxCase {
    const char* label;
    bool notice;
    const char* message;   // UTF-8
    const wchar_t* shown;  // as the box shows it
    const wchar_t* icon;   // the system's icon it shows
};

class Win32MessageBoxTest : public ControlTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(Win32MessageBoxTest, ShowsEachLineTitledAsItsWindow) {
    SeenBox seen;
    seenBox = &seen;
    // The timer must exist before Show or Warn, because those block until the box is closed. It is
    // killed once they return.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, LookForTheBox);
    Win32MessageBox box(parent);
    const BoxCase& c = GetParam();
    if (c.notice)
        box.Warn(Sjis(c.message));
    else
        box.Show(Sjis(c.message));
    KillTimer(nullptr, timer);
    EXPECT_EQ(seen.title, L"Kirafu");
    EXPECT_EQ(seen.text, c.shown);
    // LoadIconW with no module returns the shared system icon, so the handles compare equal when
    // the box shows that icon.
    EXPECT_EQ(seen.icon, LoadIconW(nullptr, c.icon));
}

// Show gives the hand icon and Warn the exclamation. A tab byte does not reach the box as a tab;
// it is shown as its Unicode control picture.
INSTANTIATE_TEST_SUITE_P(
    Boxes, Win32MessageBoxTest,
    ::testing::Values(BoxCase{"OneLine", false, "ドライブがありません。",
                              L"\x30C9\x30E9\x30A4\x30D6\x304C\x3042\x308A\x307E\x305B\x3093\x3002",
                              IDI_HAND},
                      BoxCase{"TwoLines", false, "a\nb", L"a\nb", IDI_HAND},
                      BoxCase{"ANoticeOfThreeLines", true, "x\ny\nz", L"x\ny\nz", IDI_EXCLAMATION},
                      BoxCase{"AControlByteShownAsItsPicture", false, "a\tb",
                              L"a\x2409"
                              L"b",
                              IDI_HAND}),
    RowName());

}  // namespace
}  // namespace kirafu::test

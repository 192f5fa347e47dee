// The main window's Win32 shell driven as the system drives it, on a fixture drive, under the
// system's own controls (Wine runs the tests on Linux).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "form/FormLayout.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Font.h"
#include "support/RowName.h"
#include "tables/WorkingTables.h"
#include "window/win32/FormChildren.h"
#include "window/win32/Win32FormFixture.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

constexpr Color kGreen = 0x008000, kRed = 0x0000FF, kBlue = 0xFF0000, kMaroon = 0x000080;

TEST_F(Win32FormTest, TheWindowIsTheLayouts) {
    MakeForm();
    EXPECT_EQ(TextOf(form->Handle()), L"Kirafu");
    RECT client;
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, 617);
    EXPECT_EQ(client.bottom, 505);
    RECT outer;
    GetWindowRect(form->Handle(), &outer);
    EXPECT_EQ(outer.left, 46);
    EXPECT_EQ(outer.top, 37);
    // The icon compiled in, large and small.
    EXPECT_NE(GetClassLongPtrW(form->Handle(), GCLP_HICON), 0u);
    EXPECT_NE(GetClassLongPtrW(form->Handle(), GCLP_HICONSM), 0u);
}

// How low the system lets a drop-down list's closed box be in the control's font: the lowest a
// fresh one gets, asked for fields of 1 to 30 pixels. Other controls: 0.
int LowestBox(HWND control) {
    wchar_t name[32];
    GetClassNameW(control, name, 32);
    if (_wcsicmp(name, L"ComboBox") != 0) return 0;
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    const HWND box = CreateWindowExW(0, L"COMBOBOX", L"", style, 0, 0, 100, 200, GetParent(control),
                                     nullptr, nullptr, nullptr);
    SendMessageW(box, WM_SETFONT, SendMessageW(control, WM_GETFONT, 0, 0), FALSE);
    int lowest = 1000;
    for (int field = 1; field <= 30; ++field) {
        SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
        RECT r;
        GetWindowRect(box, &r);
        lowest = std::min(lowest, static_cast<int>(r.bottom - r.top));
    }
    DestroyWindow(box);
    return lowest;
}

struct PlaceCase {
    const char* label;
    int left, top, width, height;  // width -1: as wide as the caption, at least 12 high
};

class Win32LayoutTest : public Win32FormTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Win32LayoutTest, ControlAtItsPlace) {
    MakeForm();
    const PlaceCase& c = GetParam();
    const HWND w = Control(c.label);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GetParent(w), form->Handle());
    const RECT r = PlaceOf(w);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.top, c.top);
    if (c.width >= 0) {
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, std::max(c.height, LowestBox(w)));
    } else {
        EXPECT_EQ(r.right - r.left, TextWidth(w, TextOf(w)));
        EXPECT_GE(r.bottom - r.top, 12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, Win32LayoutTest,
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

struct NativeCase {
    const char* label;
    const wchar_t* windowClass;
    const char* caption;  // UTF-8; nullptr: the control shows no caption of the table's
    bool font = true;     // false: the control keeps no font (it draws no text)
};

class Win32NativeTest : public Win32FormTest, public ::testing::WithParamInterface<NativeCase> {};

// Each control is the system's own, captioned from the table (labels as the start-up steps set
// them), in the window's font; no button is a default button.
TEST_P(Win32NativeTest, TheSystemsControlCaptioned) {
    MakeForm();
    const NativeCase& c = GetParam();
    const HWND w = Control(c.label);
    wchar_t name[64];
    GetClassNameW(w, name, 64);
    EXPECT_EQ(_wcsicmp(name, c.windowClass), 0) << c.label;
    if (c.caption) {
        EXPECT_EQ(TextOf(w), W(c.caption));
    }
    if (c.font) {
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)), WindowFont());
    }
    const auto style = static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE));
    if (std::wstring(c.windowClass) == L"Button" && std::string(c.label) != "CheckBox1") {
        EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
    }
    if (std::wstring(c.windowClass) == L"Static") {
        EXPECT_TRUE(style & SS_NOPREFIX) << "an & in a label's text is shown as it is";
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, Win32NativeTest,
                         ::testing::Values(NativeCase{"Button1", L"Button", "スタート(&S)"},
                                           NativeCase{"Button2", L"Button", "閉じる(&C)"},
                                           NativeCase{"Button3", L"Button", "更新(&A)"},
                                           NativeCase{"Button4", L"Button", "過去ログ(&L)"},
                                           NativeCase{"Button5", L"Button", "印刷(&P)"},
                                           NativeCase{"CheckBox1", L"Button", ""},
                                           NativeCase{"DriveComboBox1", L"ComboBox", nullptr},
                                           NativeCase{"ScrollBar1", L"ScrollBar", "", false},
                                           NativeCase{"ProgressBar1", PROGRESS_CLASSW, "", false},
                                           NativeCase{"Label5", L"Static",
                                                      "上書き前のファイルは検出しない"},
                                           NativeCase{"Label1", L"Static", "緑＝フォルダー"},
                                           NativeCase{"Label9", L"Static", " "}),
                         RowName());

TEST_F(Win32FormTest, StartUpState) {
    MakeForm();
    EXPECT_FALSE(IsWindowVisible(Control("Button5")));
    EXPECT_TRUE(IsWindowVisible(Control("Button1")));
    EXPECT_EQ(SendMessageW(Control("CheckBox1"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SCROLLINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(Control("ScrollBar1"), SB_CTL, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 100);
    EXPECT_EQ(info.nPos, 0);
    EXPECT_EQ(SendMessageW(Control("ProgressBar1"), PBM_GETRANGE, FALSE, 0), 1000);
    EXPECT_EQ(TheTables().DriveLetter, "T");
    EXPECT_EQ(GetFocus(), Control("Button1"));
    EXPECT_EQ(form->Screen().Width(), 545);
    EXPECT_EQ(form->Screen().Height(), 337);
    EXPECT_EQ(form->Screen().Pixel(0, 0), 0u);  // the black frame
    EXPECT_FALSE(ScreenHasInk());
}

struct LegendCase {
    const char* label;
    Color color;
};

class Win32LegendTest : public Win32FormTest, public ::testing::WithParamInterface<LegendCase> {};

// The window gives each label its colour when the label paints.
TEST_P(Win32LegendTest, LabelPaintsInItsColour) {
    MakeForm();
    const HDC dc = CreateCompatibleDC(nullptr);
    SetTextColor(dc, 0x123456);
    const LRESULT brush =
        SendMessageW(form->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(Control(GetParam().label)));
    EXPECT_NE(brush, 0);
    EXPECT_EQ(GetTextColor(dc), GetParam().color);
    DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(Labels, Win32LegendTest,
                         ::testing::Values(LegendCase{"Label1", kGreen}, LegendCase{"Label2", 0},
                                           LegendCase{"Label3", kRed}, LegendCase{"Label4", kBlue},
                                           LegendCase{"Label6", kMaroon}, LegendCase{"Label7", 0}),
                         RowName());

TEST_F(Win32FormTest, StartShowsTheTreeAndWritesTheLog) {
    MakeForm();
    StartThenChange();
    Click("Button1");
    ASSERT_TRUE(messages.shown.empty()) << FirstMessage();
    const WorkingTables& t = TheTables();
    EXPECT_GT(t.ListCount, 0);
    EXPECT_EQ(TextOf(Control("Label9")), W("総ファイル数＝") + std::to_wstring(t.ListCount));
    EXPECT_EQ(TextOf(Control("Label7")), W("前回更新時 26/12/11 9:05:07から"));
    EXPECT_TRUE(IsWindowVisible(Control("Button5")));
    EXPECT_TRUE(std::filesystem::exists(drive.Host("Kirafu/KF26121190607.log")));
    EXPECT_TRUE(ScreenHas(kGreen));  // headings
    EXPECT_TRUE(ScreenHas(kRed));    // the deleted file
    EXPECT_TRUE(ScreenHas(kBlue));   // the new version
    SCROLLINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(Control("ScrollBar1"), SB_CTL, &info));
    EXPECT_EQ(info.nMax, t.ListCount);
    EXPECT_EQ(info.nPos, 0);
    // The bar was drawn step by step, not once per file.
    EXPECT_LE(form->Progress().repaints(), 4 * (Win32ProgressBar::kSteps + 2));
}

// The result screen's window paints what the canvas holds, pixel for pixel.
TEST_F(Win32FormTest, TheScreenWindowShowsTheCanvas) {
    MakeForm();
    StartThenChange();
    Click("Button1");
    const HWND screen = Control("Image1");
    const HDC dc = CreateCompatibleDC(nullptr);
    Win32Canvas copy(545, 337, WindowFont());
    SendMessageW(screen, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(copy.Dc()), PRF_CLIENT);
    DeleteDC(dc);
    int differ = 0;
    for (int y = 0; y < 337; ++y)
        for (int x = 0; x < 545; ++x)
            if (copy.Pixel(x, y) != form->Screen().Pixel(x, y)) ++differ;
    EXPECT_EQ(differ, 0);
}

struct ScrollCase {
    const char* label;
    int request;      // a WM_VSCROLL request
    bool fromBottom;  // the position at the maximum before, else at 0
    int expected;     // the position after, counted from 0 or, with toMax, back from the maximum
    bool toMax = false;
    bool ofTheBar = true;  // false: the message names no control (the window's own bar)
};

class Win32ScrollTest : public Win32FormTest, public ::testing::WithParamInterface<ScrollCase> {};

// The user's moves of the scroll bar reach the window as WM_VSCROLL: the position moves by the
// table's steps or to an end, the control shows it, and the screen is redrawn from there; a
// request that leaves the position where it is draws nothing.
TEST_P(Win32ScrollTest, AMoveRedrawsFromTheNewPosition) {
    MakeForm();
    StartThenChange();
    Click("Button1");
    ASSERT_TRUE(messages.shown.empty()) << FirstMessage();
    const ScrollCase& c = GetParam();
    const int lines = TheTables().ListCount;
    ASSERT_GE(lines, 7);
    const HWND bar = Control("ScrollBar1");
    if (c.fromBottom)
        SendMessageW(form->Handle(), WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(bar));
    const int from = c.fromBottom ? lines : 0;
    const int expected = c.toMax ? lines - c.expected : c.expected;
    // A mark in the screen's corner: a redraw clears it.
    form->Screen().SetBrushColor(kBlue);
    form->Screen().Rectangle(530, 320, 540, 330);
    SendMessageW(form->Handle(), WM_VSCROLL, static_cast<WPARAM>(c.request),
                 c.ofTheBar ? reinterpret_cast<LPARAM>(bar) : 0);
    SCROLLINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    GetScrollInfo(bar, SB_CTL, &info);
    EXPECT_EQ(info.nPos, expected);
    EXPECT_EQ(form->Screen().Pixel(535, 325) == kBlue, expected == from) << "redrawn";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, Win32ScrollTest,
    ::testing::Values(ScrollCase{"LineDown", SB_LINEDOWN, false, 1},
                      ScrollCase{"PageDown", SB_PAGEDOWN, false, 5},
                      ScrollCase{"Bottom", SB_BOTTOM, false, 0, true},
                      ScrollCase{"LineUpAtTop", SB_LINEUP, false, 0},
                      ScrollCase{"LineUp", SB_LINEUP, true, 1, true},
                      ScrollCase{"PageUp", SB_PAGEUP, true, 5, true},
                      ScrollCase{"Top", SB_TOP, true, 0},
                      ScrollCase{"LineDownAtBottom", SB_LINEDOWN, true, 0, true},
                      ScrollCase{"EndScroll", SB_ENDSCROLL, false, 0},
                      ScrollCase{"TheWindowsOwnBar", SB_LINEDOWN, false, 0, false, false}),
    RowName());

int ScrollPosition(HWND bar) {
    SCROLLINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    GetScrollInfo(bar, SB_CTL, &info);
    return info.nPos;
}

struct ScreenKeyCase {
    const char* label;
    const char* focused;  // the control with the focus
    WPARAM key;
    int to;  // the position after, from 0
};

class Win32ScreenKeyTest : public Win32FormTest,
                           public ::testing::WithParamInterface<ScreenKeyCase> {};

// The screen's keys reach the form whatever control has the focus, before the dialog's keys
// would move the focus with the arrows; the drive list and the scroll bar keep theirs.
TEST_P(Win32ScreenKeyTest, TheKeysMoveTheScreen) {
    const ScreenKeyCase& c = GetParam();
    MakeForm();
    SetFocus(Control(c.focused));
    Key(WM_KEYDOWN, c.key);
    EXPECT_EQ(ScrollPosition(Control("ScrollBar1")), c.to);
    EXPECT_EQ(GetFocus(), Control(c.focused));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Win32ScreenKeyTest,
    ::testing::Values(ScreenKeyCase{"DownOnAButton", "Button1", VK_DOWN, 1},
                      ScreenKeyCase{"DownOnTheCheckBox", "CheckBox1", VK_DOWN, 1},
                      ScreenKeyCase{"PageDownOnAButton", "Button2", VK_NEXT, 26},
                      ScreenKeyCase{"DownOnTheDriveList", "DriveComboBox1", VK_DOWN, 0},
                      // the bar's own step, as the system's bar takes it
                      ScreenKeyCase{"PageDownOnTheScrollBar", "ScrollBar1", VK_NEXT, 5}),
    RowName());

// PageDown a screen of lines, End to the maximum, Home to the top; the wheel over the screen
// three lines a notch, sent to the screen window and passed up to the form.
TEST_F(Win32FormTest, PagesEndsAndTheWheelMoveTheScreen) {
    MakeForm();
    const HWND bar = Control("ScrollBar1");
    SetFocus(Control("Button1"));
    Key(WM_KEYDOWN, VK_NEXT);
    EXPECT_EQ(ScrollPosition(bar), 26);
    Key(WM_KEYDOWN, VK_END);
    EXPECT_EQ(ScrollPosition(bar), 100);
    Key(WM_KEYDOWN, VK_HOME);
    EXPECT_EQ(ScrollPosition(bar), 0);
    const HWND screen = Control("Image1");
    SendMessageW(screen, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(ScrollPosition(bar), 3);
    for (int i = 0; i < 3; ++i)
        SendMessageW(screen, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-40)), 0);
    EXPECT_EQ(ScrollPosition(bar), 6);
    SendMessageW(screen, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA * 4)), 0);
    EXPECT_EQ(ScrollPosition(bar), 0);
}

TEST_F(Win32FormTest, TheCheckBoxHidesTheLostVersions) {
    MakeForm();
    StartThenChange();
    Click("Button1");
    EXPECT_TRUE(ScreenHas(kMaroon));
    Click("CheckBox1");
    EXPECT_EQ(SendMessageW(Control("CheckBox1"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(ScreenHas(kMaroon));
    Click("CheckBox1");
    EXPECT_TRUE(ScreenHas(kMaroon));
}

// The layout name of a control of the window; "?" for another window.
std::string NameOf(HWND w) {
    const int index = GetDlgCtrlID(w) - kFirstControlId;
    const auto& controls = FormControls();
    return index >= 0 && index < static_cast<int>(controls.size()) ? controls[index].name : "?";
}

TEST_F(Win32FormTest, TabGoesThroughTheTabStopsInTheTablesOrder) {
    MakeForm();
    Click("Button1");  // Button5 shows after a Start
    ASSERT_TRUE(messages.shown.empty()) << FirstMessage();
    const char* expected[] = {"Button1", "DriveComboBox1", "Button2",   "Button3", "ScrollBar1",
                              "Button4", "Button5",        "CheckBox1", "Button1"};
    SetFocus(Control("Button1"));
    for (size_t k = 1; k < std::size(expected); ++k) {
        EXPECT_TRUE(Key(WM_KEYDOWN, VK_TAB));
        EXPECT_EQ(GetFocus(), Control(expected[k]))
            << "tab stop " << k << ", " << expected[k] << ", found " << NameOf(GetFocus());
    }
}

struct AltCase {
    const char* label;
    char letter;
    bool startFirst;  // Button5 shows only after a Start
    int opens;        // the file dialogs opened
    int prints;       // the print dialogs opened
    bool logWritten;  // Start ran
    bool baselineWritten;
};

class Win32AltTest : public Win32FormTest, public ::testing::WithParamInterface<AltCase> {};

// Alt and the letter after "&" clicks that button; a hidden button's letter does nothing.
TEST_P(Win32AltTest, AltLetterClicksItsButton) {
    MakeForm();
    const AltCase& c = GetParam();
    if (c.startFirst) Click("Button1");
    namespace fs = std::filesystem;
    fs::remove_all(drive.Host("Kirafu"));
    printDialog.confirm = false;
    EXPECT_TRUE(AltLetter(c.letter));
    EXPECT_TRUE(messages.shown.empty()) << FirstMessage();
    EXPECT_EQ(openDialog.shown, c.opens);
    EXPECT_EQ(printDialog.documentNames.size(), static_cast<size_t>(c.prints));
    bool log = false;
    if (fs::exists(drive.Host("Kirafu")))
        for (const auto& e : fs::directory_iterator(drive.Host("Kirafu")))
            log = log || e.path().extension() == ".log";
    EXPECT_EQ(log, c.logWritten);
    EXPECT_EQ(fs::exists(drive.Host("Kirafu/zenkaidt.txt")), c.baselineWritten);
}

INSTANTIATE_TEST_SUITE_P(Letters, Win32AltTest,
                         ::testing::Values(AltCase{"StartS", 's', false, 0, 0, true, true},
                                           AltCase{"UpdateA", 'a', false, 0, 0, false, true},
                                           AltCase{"PastLogL", 'l', false, 1, 0, false, false},
                                           AltCase{"PrintHiddenP", 'p', false, 0, 0, false, false},
                                           AltCase{"PrintP", 'p', true, 0, 1, false, false},
                                           AltCase{"UpperCaseS", 'S', false, 0, 0, true, true}),
                         RowName());

struct EnterCase {
    const char* label;
    const char* focus;    // the control that has the focus
    bool keypad;          // the keypad's Enter (an extended key) instead of Return
    const char* clicked;  // the button Enter clicks; nullptr: none
};

class Win32EnterTest : public Win32FormTest, public ::testing::WithParamInterface<EnterCase> {};

// Enter clicks the push button that has the focus, as in the system's dialogs; with the focus
// elsewhere it clicks nothing, since no button is the default. What each button's command
// leaves tells which one ran.
TEST_P(Win32EnterTest, EnterClicksTheFocusedButtonOnly) {
    const EnterCase& c = GetParam();
    MakeForm();
    Click("Button1");  // Button5 shows from now on
    namespace fs = std::filesystem;
    fs::remove_all(drive.Host("Kirafu"));
    printDialog.confirm = false;
    SetFocus(Control(c.focus));
    ASSERT_EQ(GetFocus(), Control(c.focus));
    const LPARAM extended = c.keypad ? static_cast<LPARAM>(1) << 24 : 0;
    Key(WM_KEYDOWN, VK_RETURN, extended);
    Pump();
    const std::string clicked = c.clicked ? c.clicked : "";
    bool log = false;
    if (fs::exists(drive.Host("Kirafu")))
        for (const auto& e : fs::directory_iterator(drive.Host("Kirafu")))
            log = log || e.path().extension() == ".log";
    EXPECT_EQ(log, clicked == "Button1");
    EXPECT_EQ(fs::exists(drive.Host("Kirafu/zenkaidt.txt")),
              clicked == "Button1" || clicked == "Button3");
    EXPECT_EQ(openDialog.shown, clicked == "Button4" ? 1 : 0);
    EXPECT_EQ(printDialog.documentNames.size(), clicked == "Button5" ? 1u : 0u);
    EXPECT_EQ(form->Handle() == nullptr, clicked == "Button2");
    EXPECT_TRUE(messages.shown.empty()) << FirstMessage();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Win32EnterTest,
    ::testing::Values(EnterCase{"StartByReturn", "Button1", false, "Button1"},
                      EnterCase{"StartByKeypadEnter", "Button1", true, "Button1"},
                      EnterCase{"CloseByReturn", "Button2", false, "Button2"},
                      EnterCase{"UpdateByReturn", "Button3", false, "Button3"},
                      EnterCase{"PastLogByKeypadEnter", "Button4", true, "Button4"},
                      EnterCase{"PrintByReturn", "Button5", false, "Button5"},
                      EnterCase{"NothingOnTheCheckBox", "CheckBox1", false, nullptr},
                      EnterCase{"NothingOnTheScrollBar", "ScrollBar1", true, nullptr},
                      EnterCase{"NothingOnTheDriveList", "DriveComboBox1", false, nullptr}),
    RowName());

struct EscCase {
    const char* label;
    const char* focus;  // the control that has the focus
};

class Win32EscTest : public Win32FormTest, public ::testing::WithParamInterface<EscCase> {};

// Esc clicks the cancel button whichever control has the focus: the window closes.
TEST_P(Win32EscTest, EscClosesTheWindow) {
    MakeForm();
    SetFocus(Control(GetParam().focus));
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_ESCAPE));
    Pump();
    EXPECT_EQ(form->Handle(), nullptr);
    EXPECT_TRUE(messages.shown.empty()) << FirstMessage();
}

INSTANTIATE_TEST_SUITE_P(Focus, Win32EscTest,
                         ::testing::Values(EscCase{"Button1", "Button1"},
                                           EscCase{"CheckBox1", "CheckBox1"},
                                           EscCase{"ScrollBar1", "ScrollBar1"},
                                           EscCase{"DriveComboBox1", "DriveComboBox1"}),
                         RowName());

// While Start runs, the hourglass is on the window and on Button1 itself; both are back to
// normal afterwards. Seen from the progress bar's moves, which come while Start runs.
std::vector<std::pair<CursorShape, CursorShape>>* seenCursors;
HWND seenForm, seenButton, seenBar;
std::vector<int>* seenPositions;

LRESULT CALLBACK WatchProgress(int code, WPARAM wParam, LPARAM lParam) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && m->hwnd == seenBar && m->message == PBM_SETPOS) {
        seenCursors->emplace_back(CursorShapeOf(seenForm), CursorShapeOf(seenButton));
        seenPositions->push_back(static_cast<int>(m->wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(Win32FormTest, StartShowsTheHourglassAndMovesTheProgressBar) {
    MakeForm();
    StartThenChange();
    std::vector<std::pair<CursorShape, CursorShape>> cursors;
    std::vector<int> positions;
    seenCursors = &cursors;
    seenPositions = &positions;
    seenForm = form->Handle();
    seenButton = Control("Button1");
    seenBar = Control("ProgressBar1");
    const HHOOK hook =
        SetWindowsHookExW(WH_CALLWNDPROC, WatchProgress, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    Click("Button1");
    UnhookWindowsHookEx(hook);
    ASSERT_TRUE(messages.shown.empty()) << FirstMessage();
    ASSERT_FALSE(cursors.empty());
    for (const auto& [window, button] : cursors) {
        EXPECT_EQ(window, CursorShape::kHourGlass);
        EXPECT_EQ(button, CursorShape::kHourGlass);
    }
    EXPECT_EQ(CursorShapeOf(form->Handle()), CursorShape::kDefault);
    EXPECT_EQ(CursorShapeOf(Control("Button1")), CursorShape::kDefault);
    // Seen moving: two different positions above empty at least.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    positions.erase(std::remove(positions.begin(), positions.end(), 0), positions.end());
    EXPECT_GE(positions.size(), 2u);
}

// The hourglass over a window shows over its children too; a button's own shows over itself.
TEST_F(Win32FormTest, TheHourglassShowsOverTheWindowAndItsChildren) {
    MakeForm();
    const HWND top = form->Handle();
    EXPECT_FALSE(ShowCursorOver(top, Control("Button3")));
    SetCursorShape(Control("Button1"), CursorShape::kHourGlass);
    EXPECT_TRUE(ShowCursorOver(top, Control("Button1")));
    EXPECT_FALSE(ShowCursorOver(top, Control("Button3")));
    SetCursorShape(top, CursorShape::kHourGlass);
    EXPECT_TRUE(ShowCursorOver(top, Control("Button3")));
    EXPECT_TRUE(ShowCursorOver(top, top));
    // The window asks its WM_SETCURSOR the same.
    EXPECT_TRUE(SendMessageW(top, WM_SETCURSOR, reinterpret_cast<WPARAM>(Control("Label1")),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    SetCursorShape(top, CursorShape::kDefault);
    EXPECT_FALSE(SendMessageW(top, WM_SETCURSOR, reinterpret_cast<WPARAM>(Control("Label1")),
                              MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
}

TEST_F(Win32FormTest, ThePastLogDialogOpensInTheDataFolder) {
    MakeForm();
    Click("Button1");
    Click("Button4");
    EXPECT_EQ(openDialog.shown, 1);
    EXPECT_TRUE(std::filesystem::equivalent(openDialog.startedIn, drive.Host("Kirafu")));
}

class Win32DriveTest : public Win32FormTest {
  protected:
    Win32DriveTest() : Win32FormTest(true) {}
    std::wstring Item(int index) {
        const HWND box = Control("DriveComboBox1");
        std::wstring text(static_cast<size_t>(SendMessageW(box, CB_GETLBTEXTLEN, index, 0)) + 1,
                          L'\0');
        text.resize(static_cast<size_t>(
            SendMessageW(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
        return text;
    }
};

// The list holds the drive table: the letter in lower case and the host folder with its own
// separators; the letter chosen is upper case; a choice of the user's changes the drive and
// clears the result.
TEST_F(Win32DriveTest, TheListHoldsTheDrivesAndAChoiceChangesTheDrive) {
    MakeForm();
    const HWND box = Control("DriveComboBox1");
    ASSERT_EQ(SendMessageW(box, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Item(0), W("t: [" + drive.root() + "]"));
    EXPECT_EQ(Item(1), W("u: [" + drive.otherRoot() + "]"));
    EXPECT_NE(drive.root().find('\\'), std::string::npos);
    EXPECT_EQ(SendMessageW(box, CB_GETCURSEL, 0, 0), 0);
    Click("Button1");
    ASSERT_TRUE(messages.shown.empty()) << FirstMessage();
    EXPECT_NE(TextOf(Control("Label7")), L"");
    SendMessageW(box, CB_SETCURSEL, 1, 0);
    SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
    EXPECT_EQ(TheTables().DriveLetter, "U");
    EXPECT_EQ(TextOf(Control("Label7")), L"");
    EXPECT_FALSE(ScreenHasInk());
}

// The drives are listed by letter, whatever the table's order; the open list is as wide as its
// longest item (a stick mounted a few folders deep), while the closed box keeps its 137 pixels.
TEST_F(Win32DriveTest, TheListIsByLetterAndOpensAsWideAsItsLongestItem) {
    namespace fs = std::filesystem;
    const fs::path stick =
        fs::path(drive.otherRoot()) / "media" / "someone" / "USB-STICK-WITH-A-LONG-NAME";
    fs::create_directories(stick);
    SetDrives(DriveTable::FromSetting("W=" + stick.string() + ";U=" + drive.otherRoot() +
                                      ";T=" + drive.root()));
    MakeForm();
    const HWND box = Control("DriveComboBox1");
    ASSERT_EQ(SendMessageW(box, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(Item(0).substr(0, 2), L"t:");
    EXPECT_EQ(Item(1).substr(0, 2), L"u:");
    EXPECT_EQ(Item(2), W("w: [" + stick.string() + "]"));
    const int longest = TextWidth(box, Item(2));
    ASSERT_GT(longest, 137);
    SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(box, &info));
    RECT list;
    GetClientRect(info.hwndList, &list);
    EXPECT_GE(list.right - list.left, longest);
    SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
    const RECT closed = PlaceOf(box);
    EXPECT_EQ(closed.right - closed.left, 137);
}

}  // namespace
}  // namespace kirafu::test

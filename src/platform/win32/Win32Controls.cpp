/*
 * Carries out the program's controls on Win32 windows: the progress bar, scroll bar, check box,
 * buttons, labels and drive chooser each act on the control handle they hold. The hourglass cursor
 * is kept as a window property rather than set directly. SetCursorShape marks or unmarks a window.
 * ShowCursorOver looks for a mark on the window under the mouse or on its parents up to the top.
 * RefreshCursor sends the messages a mouse move would, so a change shows at once. The scroll bar
 * and the drive chooser call their onChange_ only when their value actually changes.
 */
#include "platform/win32/Win32Controls.h"

#include <algorithm>

#include "platform/win32/Win32Text.h"

namespace kirafu {
namespace {

// The window property that marks a window whose cursor is the hourglass.
constexpr wchar_t kHourGlass[] = L"KirafuHourGlass";

// A window property holds a handle-sized value; any value but null marks the window.
HANDLE Marked() {
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(1));
}

}  // namespace

void SetCursorShape(HWND window, CursorShape shape) {
    if (shape == CursorShape::kHourGlass)
        SetPropW(window, kHourGlass, Marked());
    else
        RemovePropW(window, kHourGlass);
}

CursorShape CursorShapeOf(HWND window) {
    return GetPropW(window, kHourGlass) ? CursorShape::kHourGlass : CursorShape::kDefault;
}

bool ShowCursorOver(HWND top, HWND under) {
    // Walks from the window under the mouse through its parents, stopping after top has been
    // checked or when a window has no parent. A false result means no mark was found and the
    // cursor was left untouched.
    for (HWND w = under; w; w = w == top ? nullptr : GetParent(w)) {
        if (CursorShapeOf(w) == CursorShape::kHourGlass) {
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            return true;
        }
    }
    return false;
}

void RefreshCursor(HWND top) {
    POINT p;
    if (!GetCursorPos(&p)) return;
    const HWND under = WindowFromPoint(p);
    // Only a window inside top is refreshed. With the mouse over another window, or over none, the
    // cursor is left alone.
    if (!under || (under != top && !IsChild(top, under))) return;
    // The message a mouse move sends: the window's own handling asks its parents first.
    const auto hit = static_cast<WORD>(SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)));
    // The hit-test code and WM_MOUSEMOVE go in lParam just as a real mouse move puts them.
    SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                 MAKELPARAM(hit, WM_MOUSEMOVE));
}

void Win32ProgressBar::SetMax(int max) {
    // A negative maximum is taken as 0.
    max_ = std::max(max, 0);
    // An empty range is what a zero maximum means; the control wants one of at least 1.
    SendMessageW(bar_, PBM_SETRANGE32, 0, std::max(max_, 1));
    // Forced, so the bar is redrawn for the new range even when the step stays the same.
    Show(true);
}

void Win32ProgressBar::SetPosition(int position) {
    // The raw position is kept as given, and is clamped only when shown.
    position_ = position;
    Show(false);
}

void Win32ProgressBar::Show(bool force) {
    const int shown = std::clamp(position_, 0, max_);
    // The position is clamped into 0..max_ and scaled in 64 bits to one of kSteps steps: with max_
    // 1000 and position 250, the step is 250 * kSteps / 1000. A zero maximum always gives step 0.
    const int step = max_ > 0 ? static_cast<int>(static_cast<long long>(shown) * kSteps / max_) : 0;
    // An unforced call that stays in the same step sends nothing and costs no repaint.
    if (!force && step == shownStep_) return;
    shownStep_ = step;
    SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(shown), 0);
    // Painted now: the message loop does not run until the command ends.
    UpdateWindow(bar_);
    // Counts the repaints actually made.
    ++repaints_;
}

Win32ScrollBar::Win32ScrollBar(HWND bar, int smallStep, int largeStep)
    : bar_(bar), smallStep_(smallStep), largeStep_(largeStep) {
    SCROLLINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    // Takes over the range and position the control was created with, and on a failed query the
    // fields keep their defaults. min_ is the lower end, so a reversed range becomes the single
    // value nMax.
    if (GetScrollInfo(bar_, SB_CTL, &info)) {
        min_ = std::min(info.nMin, info.nMax);
        max_ = info.nMax;
        position_ = std::clamp(info.nPos, min_, max_);
    }
    ShowRange();
}

void Win32ScrollBar::ShowRange() {
    SCROLLINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    info.nMin = min_;
    info.nMax = max_;
    // With page 0, the thumb's position can reach max_ itself.
    info.nPage = 0;
    info.nPos = position_;
    SetScrollInfo(bar_, SB_CTL, &info, TRUE);
}

void Win32ScrollBar::Move(int position) {
    // Every change of position passes through here. It is clamped, shown, and reported only when
    // it differs from the old position.
    position = std::clamp(position, min_, max_);
    const bool moved = position != position_;
    position_ = position;
    ShowRange();
    if (moved && onChange_) onChange_();
}

void Win32ScrollBar::SetPosition(int position) {
    Move(position);
}

void Win32ScrollBar::SetMin(int min) {
    min_ = min;
    // Raising the minimum past the maximum pulls the maximum up with it. The position is then
    // clamped again, which can report a change.
    max_ = std::max(max_, min);
    Move(position_);
}

void Win32ScrollBar::SetMax(int max) {
    max_ = max;
    // Likewise, lowering the maximum below the minimum moves the minimum down with it.
    min_ = std::min(min_, max);
    Move(position_);
}

void Win32ScrollBar::Scroll(int request) {
    // Steps are added in 64 bits: a position near the top of int must not wrap.
    auto by = [this](long long step) {
        // With position_ near INT_MAX and a step of 100, the sum stays exact and clamps to max_.
        const long long to = std::clamp(position_ + step, static_cast<long long>(min_),
                                        static_cast<long long>(max_));
        Move(static_cast<int>(to));
    };
    switch (request) {
        case SB_LINEUP:
            by(-smallStep_);
            break;
        case SB_LINEDOWN:
            by(smallStep_);
            break;
        case SB_PAGEUP:
            by(-largeStep_);
            break;
        case SB_PAGEDOWN:
            by(largeStep_);
            break;
        case SB_TOP:
            Move(min_);
            break;
        case SB_BOTTOM:
            Move(max_);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The 32-bit position of the thumb (the message itself carries 16 bits only).
            SCROLLINFO info;
            ZeroMemory(&info, sizeof info);
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            // nTrackPos holds the thumb's position both during a drag and at its end. If the query
            // fails, the position is kept.
            if (GetScrollInfo(bar_, SB_CTL, &info)) Move(info.nTrackPos);
            break;
        }
        default:  // SB_ENDSCROLL: the user let go; the position is where it was moved to
            break;
    }
}

bool Win32CheckBox::Checked() const {
    // Only BST_CHECKED counts, so the indeterminate state reads as unchecked.
    return SendMessageW(box_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32Window::SetCursor(CursorShape shape) {
    // The window's mark is set first, then the cursor is redrawn if the mouse is over the window.
    SetCursorShape(window_, shape);
    RefreshCursor(window_);
}

void Win32Window::Close() {
    // Posted rather than sent, so the window closes once the message loop reaches the message,
    // after the caller has returned.
    PostMessageW(window_, WM_CLOSE, 0, 0);
}

void Win32Button::SetCursor(CursorShape shape) {
    SetCursorShape(button_, shape);
    // The check for the mouse runs under the button's top-level window.
    RefreshCursor(GetAncestor(button_, GA_ROOT));
}

void Win32Button::Show() {
    ShowWindow(button_, SW_SHOW);
}

void Win32Button::Hide() {
    ShowWindow(button_, SW_HIDE);
}

int TextWidth(HWND window, const std::wstring& text) {
    const HDC dc = GetDC(window);
    // A null font means the control uses the system font, and then the device context's own font
    // is measured.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    const HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SIZE size;
    size.cx = 0;
    size.cy = 0;
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The old font is put back before the device context is released.
    if (old) SelectObject(dc, old);
    ReleaseDC(window, dc);
    // If the measurement fails, the width is 0.
    return size.cx;
}

void Win32Label::SetCaption(std::string_view caption) {
    const std::wstring text = ToWide(caption);
    SetWindowTextW(label_, text.c_str());
    RECT r;
    GetWindowRect(label_, &r);
    // Resizes the label to its text's width, keeping its height and place.
    SetWindowPos(label_, nullptr, 0, 0, TextWidth(label_, text), r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(label_, nullptr, TRUE);
}

void Win32Label::SetFontColor(Color color) {
    color_ = color;
    InvalidateRect(label_, nullptr, TRUE);
}

// The text colour is the label's own, and the background and returned brush are the button-face
// system colour.
HBRUSH Win32Label::Colors(HDC dc) const {
    SetTextColor(dc, color_);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

void Win32DriveChooser::AddItem(std::string_view caption, char letter) {
    const std::wstring text = ToWide(caption);
    // Each item carries its drive letter as item data, stored as an unsigned byte so that Choose
    // and ChosenLetter compare the same values. A negative index stores no data.
    const LRESULT index =
        SendMessageW(box_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (index >= 0)
        SendMessageW(box_, CB_SETITEMDATA, static_cast<WPARAM>(index),
                     static_cast<LPARAM>(static_cast<unsigned char>(letter)));
    // The open list is as wide as its longest item (a folder a few levels deep is longer than
    // the closed box), with room for its frame and scroll bar; the closed box keeps its size.
    const int wanted = TextWidth(box_, text) + 2 * GetSystemMetrics(SM_CXEDGE) +
                       GetSystemMetrics(SM_CXVSCROLL) + 4;
    // The dropped width only grows, so after several items it fits the widest.
    if (wanted > SendMessageW(box_, CB_GETDROPPEDWIDTH, 0, 0))
        SendMessageW(box_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(wanted), 0);
}

void Win32DriveChooser::Choose(char letter) {
    const LRESULT count = SendMessageW(box_, CB_GETCOUNT, 0, 0);
    // Selects the first item whose data is the letter, then reports the change. An unknown letter
    // changes nothing.
    for (LRESULT i = 0; i < count; ++i) {
        if (SendMessageW(box_, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) ==
            static_cast<unsigned char>(letter)) {
            SendMessageW(box_, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            Changed();
            return;
        }
    }
}

char Win32DriveChooser::ChosenLetter() const {
    const LRESULT index = SendMessageW(box_, CB_GETCURSEL, 0, 0);
    // With no selection, the result is '\0'.
    if (index == CB_ERR) return '\0';
    return static_cast<char>(SendMessageW(box_, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void Win32DriveChooser::Selected() {
    Changed();
}

void Win32DriveChooser::Changed() {
    const LRESULT index = SendMessageW(box_, CB_GETCURSEL, 0, 0);
    // Reports only a selection that differs from the last one reported, so choosing the same item
    // again makes no second call.
    if (index == chosen_) return;
    chosen_ = index;
    if (onChange_) onChange_();
}

}  // namespace kirafu

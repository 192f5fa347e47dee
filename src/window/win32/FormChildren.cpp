#include "window/win32/FormChildren.h"

#include <algorithm>

#include "form/FormLayout.h"
#include "platform/win32/Win32Controls.h"
#include "platform/win32/Win32Font.h"
#include "platform/win32/Win32Text.h"

namespace kirafu {
namespace {

// The window class and style of a control of that kind.
struct Native {
    const wchar_t* windowClass;
    DWORD style;
};

Native NativeOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::kButton:
            return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP};
        case ControlKind::kDriveChooser:
            return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP};
        case ControlKind::kLabel:
            return {L"STATIC", SS_LEFT | SS_NOPREFIX};
        case ControlKind::kCheckBox:
            return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP};
        case ControlKind::kScrollBar:
            return {L"SCROLLBAR", SBS_VERT | WS_TABSTOP};
        case ControlKind::kImage:
            return {kResultScreenClass, 0};
        case ControlKind::kProgress:
            return {PROGRESS_CLASSW, 0};
    }
    return {L"STATIC", 0};
}

// The drop-down list shows up to this many drives before it scrolls.
constexpr int kDroppedItems = 12;

int FontHeight(HWND window) {
    const HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, WindowFont());
    TEXTMETRICW metrics;
    ZeroMemory(&metrics, sizeof metrics);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return metrics.tmHeight;
}

int WindowHeight(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return r.bottom - r.top;
}

}  // namespace

FormChildren MakeFormChildren(HWND form) {
    FormChildren made;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    std::map<int, HWND> tabStops;
    const auto& controls = FormControls();
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlPlace& c = controls[i];
        const Native native = NativeOf(c.kind);
        const std::wstring caption = ToWide(c.caption);
        // The drive chooser's height is its list's when dropped down; its box is set below.
        const int height =
            c.kind == ControlKind::kDriveChooser ? c.height * (kDroppedItems + 1) : c.height;
        const HWND w = CreateWindowExW(
            0, native.windowClass, caption.c_str(), WS_CHILD | WS_VISIBLE | native.style, c.left,
            c.top, c.width == kSizedToText ? 0 : c.width, height, form,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + static_cast<int>(i))),
            instance, nullptr);
        SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont()), FALSE);
        if (c.kind == ControlKind::kLabel) {
            SetWindowPos(w, nullptr, 0, 0, TextWidth(w, caption), std::max(c.height, FontHeight(w)),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (c.kind == ControlKind::kDriveChooser) {
            // The closed box is its selection field and a frame: a field of a known height
            // tells how high the frame is, and the field then takes the rest. (The height
            // CB_GETITEMHEIGHT gives back is not always the one set: Wine adds 2.)
            constexpr int kProbe = 10;
            SendMessageW(w, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), kProbe);
            SendMessageW(w, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                         kProbe + c.height - WindowHeight(w));
        }
        if (c.kind == ControlKind::kScrollBar) {
            SCROLLINFO info;
            ZeroMemory(&info, sizeof info);
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
            info.nMax = c.max;
            SetScrollInfo(w, SB_CTL, &info, FALSE);
        }
        if (c.kind == ControlKind::kProgress) SendMessageW(w, PBM_SETRANGE32, 0, c.max);
        made.byName.emplace(c.name, w);
        if (c.tabOrder != kNoTabStop && c.kind != ControlKind::kProgress) tabStops[c.tabOrder] = w;
    }
    // The z-order decides the order of Tab: the tab stops first, in their order.
    HWND after = HWND_TOP;
    for (const auto& [order, w] : tabStops) {
        SetWindowPos(w, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = w;
    }
    if (!tabStops.empty()) made.firstTabStop = tabStops.begin()->second;
    return made;
}

}  // namespace kirafu

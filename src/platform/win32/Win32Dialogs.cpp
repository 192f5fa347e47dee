#include "platform/win32/Win32Dialogs.h"

#include <algorithm>
#include <cstdio>

#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Printer.h"
#include "platform/win32/Win32Text.h"

namespace kirafu {
namespace {

std::wstring TitleOf(HWND window) {
    if (!window) return {};
    wchar_t title[256];
    const int length = GetWindowTextW(window, title, static_cast<int>(std::size(title)));
    return std::wstring(title, static_cast<size_t>(length > 0 ? length : 0));
}

void ShowBox(HWND owner, std::string_view message, UINT icon) {
    const std::wstring text = ToWideLines(message);
    const std::wstring title = TitleOf(owner);
    MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | icon);
}

// "<what>（エラー 0xNNNN）。": a common dialog's own failure, by its extended error code.
[[noreturn]] void ThrowDialogFailure(const char* what, DWORD code) {
    char number[32];
    std::snprintf(number, sizeof number, "0x%04lX", static_cast<unsigned long>(code));
    throw Failure(Sjis(what) + Sjis("（エラー ") + number + Sjis("）。"));
}

}  // namespace

void Win32MessageBox::Show(std::string_view message) {
    ShowBox(owner_, message, MB_ICONERROR);
}

void Win32MessageBox::Warn(std::string_view message) {
    ShowBox(owner_, message, MB_ICONWARNING);
}

std::optional<std::string> Win32OpenDialog::Execute(const std::string& startFolder) {
    // Room for the longest path the system takes.
    std::wstring file(32768, L'\0');
    const std::wstring folder = WideOf(startFolder);
    OPENFILENAMEW ofn;
    ZeroMemory(&ofn, sizeof ofn);
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner_;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    // OFN_NOCHANGEDIR: the window keeps no folder of a drive as its current folder.
    ofn.Flags =
        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&ofn)) {
        const DWORD error = CommDlgExtendedError();
        if (error != 0) ThrowDialogFailure("ファイルを開くダイアログを開けません", error);
        return std::nullopt;  // cancelled
    }
    file.resize(file.find(L'\0'));
    return Utf8Of(file);
}

PrintChoice Win32PrintDialog::Execute(std::string_view documentName, int pageCount) {
    PRINTDLGW pd;
    ZeroMemory(&pd, sizeof pd);
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = owner_;
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOCURRENTPAGE | PD_HIDEPRINTTOFILE |
               PD_USEDEVMODECOPIESANDCOLLATE;
    // Pages from 1 to the job's last may be chosen; the dialog opens on the whole job.
    const auto last = static_cast<WORD>(std::clamp(pageCount, 1, 0xFFFF));
    pd.nMinPage = 1;
    pd.nMaxPage = last;
    pd.nFromPage = 1;
    pd.nToPage = last;
    const BOOL confirmed = PrintDlgW(&pd);
    // The printer's name, for messages, from the names the dialog hands back.
    std::wstring printer;
    if (pd.hDevNames) {
        if (const auto* names = static_cast<const DEVNAMES*>(GlobalLock(pd.hDevNames))) {
            printer = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
            GlobalUnlock(pd.hDevNames);
        }
        GlobalFree(pd.hDevNames);
    }
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (!confirmed) {
        const DWORD error = CommDlgExtendedError();
        // No printer at all: the dialog has told the user so.
        if (error != 0 && error != PDERR_NODEFAULTPRN)
            ThrowDialogFailure("印刷ダイアログを開けません", error);
        return {};
    }
    if (!pd.hDC) ThrowDialogFailure("プリンターを使えません", CommDlgExtendedError());
    PrintChoice choice;
    choice.printer = std::make_unique<Win32PrinterCanvas>(pd.hDC, std::move(printer), documentName);
    if (pd.Flags & PD_PAGENUMS) choice.pages.push_back({pd.nFromPage, pd.nToPage});
    return choice;
}

}  // namespace kirafu

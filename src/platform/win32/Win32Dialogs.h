// The window's modal dialogs on Windows: the message box (MessageBoxW), the file-open dialog
// (OpenDialog1, GetOpenFileNameW) and the print dialog (PrintDialog1, PrintDlgW), each owned by
// a window and, where it has a title of the program's, titled as that window.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Controls.h"
#include "platform/win32/Win32Api.h"

namespace kirafu {

// A modal box over `owner`, titled as it: an error's with the error icon, a notice's with the
// warning icon; a line feed in the text starts a new line.
class Win32MessageBox final : public MessageBox {
  public:
    explicit Win32MessageBox(HWND owner = nullptr) : owner_(owner) {}
    void Show(std::string_view message) override;
    void Warn(std::string_view message) override;

  private:
    HWND owner_;
};

// OpenDialog1: the system's file-open dialog with its defaults (no filter), opened in the folder
// the caller gives. It leaves the process's current folder as it was.
class Win32OpenDialog final : public OpenDialog {
  public:
    explicit Win32OpenDialog(HWND owner) : owner_(owner) {}
    std::optional<std::string> Execute(const std::string& startFolder) override;

  private:
    HWND owner_;
};

// PrintDialog1: the system's print dialog on the default printer, the job's pages to choose
// from (no selection, no current page), no printing to a file; confirmed, it hands over the
// printer's device context as a Win32PrinterCanvas, and the pages chosen when the user gave a
// range. A failure of the dialog itself is a Failure; when the system has no
// printer, the dialog has said so and nothing is printed.
class Win32PrintDialog final : public PrintDialog {
  public:
    explicit Win32PrintDialog(HWND owner) : owner_(owner) {}
    PrintChoice Execute(std::string_view documentName, int pageCount) override;

  private:
    HWND owner_;
};

}  // namespace kirafu

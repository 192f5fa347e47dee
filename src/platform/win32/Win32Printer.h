// The Windows printer: a job on a printer's device context (the print dialog's), its pages drawn
// with GDI as they come, the text as text, in the window's face at 9 points scaled to the
// printer, at coordinates in device pixels from the printable area's top-left corner. A job
// that fails or is given up part way (an error, or the object destroyed before EndJob) is
// aborted, and the spooler drops what was drawn of it.
#pragma once

#include <string>

#include "platform/Controls.h"
#include "platform/win32/Win32Api.h"

namespace kirafu {

class Win32PrinterCanvas final : public PrinterCanvas {
  public:
    // Takes over the printer's device context; printerName (UTF-16) names it in messages,
    // documentName (Shift-JIS) is the job's name in the printer's queue.
    Win32PrinterCanvas(HDC printer, std::wstring printerName, std::string_view documentName);
    ~Win32PrinterCanvas() override;
    Win32PrinterCanvas(const Win32PrinterCanvas&) = delete;
    Win32PrinterCanvas& operator=(const Win32PrinterCanvas&) = delete;

    void BeginJob() override;
    int PageHeight() const override;
    void SetFontColor(Color color) override;
    void TextOut(int x, int y, std::string_view text) override;
    void NewPage() override;
    void EndJob() override;

  private:
    // Throws "プリンター NAME" followed by doing (UTF-8), after aborting the job.
    [[noreturn]] void Fail(const char* doing);
    void StartPageWithFont();

    HDC dc_;
    std::wstring printerName_;
    std::wstring documentName_;
    HFONT font_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
    Color color_ = 0;
    bool jobOpen_ = false;
};

}  // namespace kirafu

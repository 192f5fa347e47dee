/*
 * Drives one print job on the device context it took over. BeginJob opens the document and its
 * first page, NewPage ends a page and opens the next, and EndJob ends the last page and the
 * document. Every page start sets the 9-point font, transparent background, top-left alignment and
 * the kept colour again. A failing GDI call aborts the open job and throws a Failure naming the
 * printer.
 */
#include "platform/win32/Win32Printer.h"

#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Font.h"
#include "platform/win32/Win32Text.h"

namespace kirafu {

Win32PrinterCanvas::Win32PrinterCanvas(HDC printer, std::wstring printerName,
                                       std::string_view documentName)
    : dc_(printer), printerName_(std::move(printerName)), documentName_(ToWide(documentName)) {}

// The original font is selected back before the 9-point font is deleted, so the font is no longer
// selected into the context when DeleteObject runs.
Win32PrinterCanvas::~Win32PrinterCanvas() {
    if (jobOpen_) AbortDoc(dc_);
    if (oldFont_) SelectObject(dc_, oldFont_);
    if (font_) DeleteObject(font_);
    DeleteDC(dc_);
}

// Clearing jobOpen_ keeps the destructor from aborting the same job a second time.
void Win32PrinterCanvas::Fail(const char* doing) {
    if (jobOpen_) AbortDoc(dc_);
    jobOpen_ = false;
    std::string message = Sjis("プリンター ");
    message += HostNameToText(Utf8Of(printerName_));
    message += Sjis(doing);
    throw Failure(std::move(message));
}

void Win32PrinterCanvas::BeginJob() {
    DOCINFOW doc;
    ZeroMemory(&doc, sizeof doc);
    doc.cbSize = sizeof doc;
    doc.lpszDocName = documentName_.c_str();
    if (StartDocW(dc_, &doc) <= 0) Fail(" で印刷を始められません。");
    jobOpen_ = true;
    // The font is made at the first BeginJob only, from this printer's vertical resolution, and
    // kept until destruction.
    if (!font_) font_ = MakeWindowFontAtPoints(dc_, 9);
    StartPageWithFont();
}

void Win32PrinterCanvas::StartPageWithFont() {
    if (StartPage(dc_) <= 0) Fail(" で次のページを始められません。");
    // A page may begin with the device context's defaults again: the font, its colour, the
    // mode and the alignment are set on every page.
    const HGDIOBJ old = SelectObject(dc_, font_);
    // Only the first page's selection returns the context's own font; later pages return font_,
    // which must not be restored.
    if (!oldFont_) oldFont_ = old;
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetTextColor(dc_, color_);
}

int Win32PrinterCanvas::PageHeight() const {
    return GetDeviceCaps(dc_, VERTRES);
}

// Kept so that StartPageWithFont can set the colour again on the next page.
void Win32PrinterCanvas::SetFontColor(Color color) {
    color_ = color;
    SetTextColor(dc_, color);
}

void Win32PrinterCanvas::TextOut(int x, int y, std::string_view text) {
    const std::wstring wide = ToWide(text);
    // A text that converts to nothing prints nothing and is not a failure.
    if (wide.empty()) return;
    if (!TextOutW(dc_, x, y, wide.c_str(), static_cast<int>(wide.size())))
        Fail(" で印刷できませんでした。");
}

void Win32PrinterCanvas::NewPage() {
    if (EndPage(dc_) <= 0) Fail(" で次のページを始められません。");
    StartPageWithFont();
}

void Win32PrinterCanvas::EndJob() {
    // If EndPage fails, EndDoc is not called, and Fail aborts the job instead.
    if (EndPage(dc_) <= 0 || EndDoc(dc_) <= 0) Fail(" で印刷できませんでした。");
    jobOpen_ = false;
}

}  // namespace kirafu

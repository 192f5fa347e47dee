#include "platform/win32/Win32Canvas.h"

#include <new>

#include "platform/win32/Win32Text.h"

namespace kirafu {

Win32Canvas::Win32Canvas(int width, int height, HFONT font) : width_(width), height_(height) {
    BITMAPINFO info;
    ZeroMemory(&info, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: row 0 first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc_ || !bitmap_) {
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
        throw std::bad_alloc();
    }
    pixels_ = static_cast<const uint32_t*>(bits);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    oldFont_ = SelectObject(dc_, font);
    // Text has no background of its own: the face is a pixel taller than the 12-pixel rows, and
    // a filled background would cut the descenders of the line above (the "_" of "a_docs").
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SelectObject(dc_, GetStockObject(BLACK_PEN));  // the one-pixel black pen, never changed
    SelectObject(dc_, GetStockObject(DC_BRUSH));
    PatBlt(dc_, 0, 0, width, height, WHITENESS);
}

Win32Canvas::~Win32Canvas() {
    SelectObject(dc_, oldFont_);
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void Win32Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    SetDCBrushColor(dc_, brush_);
    // GDI's rectangle: filled with the brush up to but not including (x2, y2), outlined inside
    // those edges with the pen.
    ::Rectangle(dc_, x1, y1, x2, y2);
    Changed();
}

void Win32Canvas::FillRectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    SetDCBrushColor(dc_, brush_);
    RECT r;
    SetRect(&r, x1, y1, x2, y2);  // up to but not including (x2, y2), as Rectangle fills
    FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    Changed();
}

void Win32Canvas::TextOut(int x, int y, std::string_view text) {
    const std::wstring wide = ToWide(text);
    SetTextColor(dc_, fontColor_);
    TextOutW(dc_, x, y, wide.c_str(), static_cast<int>(wide.size()));
    Changed();
}

Color Win32Canvas::Pixel(int x, int y) const {
    GdiFlush();
    const uint32_t bgra =
        pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    // 0x00RRGGBB in the bitmap, 0x00BBGGRR as a colour.
    return ((bgra & 0xFF) << 16) | (bgra & 0xFF00) | ((bgra >> 16) & 0xFF);
}

void Win32Canvas::Changed() {
    if (onChange_) onChange_();
}

}  // namespace kirafu

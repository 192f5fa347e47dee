// The result screen's canvas: a 32-bit top-down DIB section of a fixed size, selected into a
// memory device context with the window's font, kept for the life of the object. Drawing goes
// to the bitmap at once; the window that shows it paints from it (Dc) on WM_PAINT, and is told
// after each drawing call that there is something new to show.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Controls.h"
#include "platform/win32/Win32Api.h"

namespace kirafu {

class Win32Canvas final : public Canvas {
  public:
    // White to begin with.
    Win32Canvas(int width, int height, HFONT font);
    ~Win32Canvas() override;
    Win32Canvas(const Win32Canvas&) = delete;
    Win32Canvas& operator=(const Win32Canvas&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetBrushColor(Color color) override { brush_ = color; }
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void FillRectangle(int x1, int y1, int x2, int y2) override;
    void SetFontColor(Color color) override { fontColor_ = color; }
    void TextOut(int x, int y, std::string_view text) override;

    // The memory device context that holds the pixels, to copy them to a window.
    HDC Dc() const { return dc_; }
    // One pixel as 0x00BBGGRR, once the drawing so far is done.
    Color Pixel(int x, int y) const;
    // Called after each drawing call: the owner schedules a repaint.
    void OnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

  private:
    void Changed();

    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr, oldFont_ = nullptr;
    const uint32_t* pixels_ = nullptr;  // BGRA, top row first
    Color brush_ = 0x00FFFFFF;
    Color fontColor_ = 0;
    std::function<void()> onChange_;
};

}  // namespace kirafu

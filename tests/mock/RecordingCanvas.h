// A canvas that records every call as a line of text, for tests of what is drawn:
//   "brush 00FFFFFF", "rect 0 0 545 337", "fill 1 10 544 22", "font 00008000",
//   "text 10 22 <line>"
// (colours as 0x00BBGGRR in hex, the line's bytes as given).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Controls.h"

namespace kirafu::test {

class RecordingCanvas final : public Canvas {
  public:
    int Width() const override { return 545; }
    int Height() const override { return 337; }
    void SetBrushColor(Color color) override { calls.push_back("brush " + Hex(color)); }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        calls.push_back("rect " + std::to_string(x1) + " " + std::to_string(y1) + " " +
                        std::to_string(x2) + " " + std::to_string(y2));
    }
    void FillRectangle(int x1, int y1, int x2, int y2) override {
        calls.push_back("fill " + std::to_string(x1) + " " + std::to_string(y1) + " " +
                        std::to_string(x2) + " " + std::to_string(y2));
    }
    void SetFontColor(Color color) override {
        fontColor = color;
        calls.push_back("font " + Hex(color));
    }
    void TextOut(int x, int y, std::string_view text) override {
        calls.push_back("text " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::string(text));
    }

    // Only the calls that draw text.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const std::string& c : calls)
            if (c.rfind("text ", 0) == 0) texts.push_back(c);
        return texts;
    }

    static std::string Hex(Color color) {
        char buf[9];
        std::snprintf(buf, sizeof buf, "%08X", color);
        return buf;
    }

    std::vector<std::string> calls;
    Color fontColor = 0;  // as set last
};

}  // namespace kirafu::test

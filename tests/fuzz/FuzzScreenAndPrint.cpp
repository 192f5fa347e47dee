// The result screen and the printout on arbitrary DisplayLines, counts and settings, over
// checking canvases: at most 26 rows, the lines in order from the position on, every printed
// slot in its place, every line that is not hidden printed once and in order, and nothing read
// past ListCount, DisplayLineCount or the table.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/NameCodec.h"
#include "present/MarkColor.h"
#include "present/Printing.h"
#include "present/ResultScreen.h"
#include "support/ScopedTables.h"

namespace {

struct Drawn {
    int x, y;
    std::string text;
};

class CheckingCanvas final : public kirafu::Canvas {
  public:
    int Width() const override { return 545; }
    int Height() const override { return 337; }
    void SetBrushColor(kirafu::Color) override {}
    void Rectangle(int, int, int, int) override {}
    void FillRectangle(int, int, int, int) override {}
    void SetFontColor(kirafu::Color) override {}
    void TextOut(int x, int y, std::string_view text) override {
        drawn.push_back({x, y, std::string(text)});
    }
    std::vector<Drawn> drawn;
};

class CheckingPrinter final : public kirafu::PrinterCanvas {
  public:
    explicit CheckingPrinter(int height) : height_(height) {}
    void BeginJob() override {}
    int PageHeight() const override { return height_; }
    void SetFontColor(kirafu::Color) override {}
    void TextOut(int x, int y, std::string_view text) override {
        const int h = height_ / 80;
        if (x != 30 || h <= 0 || (y - 30) % h != 0 || (y - 30) / h >= 80 || (y - 30) / h < 0)
            std::abort();
        const int slot = (y - 30) / h;
        if (slot <= lastSlot_ || slot == 1) std::abort();
        if (slot == 0 && text != std::to_string(++pages_) + kirafu::Sjis("ページ目")) std::abort();
        lastSlot_ = slot;
        texts.emplace_back(text);
    }
    void NewPage() override { lastSlot_ = -1; }
    void EndJob() override {}
    std::vector<std::string> texts;

  private:
    int height_;
    int lastSlot_ = -1;
    int pages_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kirafu;
    if (size < 4) return 0;
    const int listCount = data[0] * 3;  // may lie past the lines and the table
    const int top = data[1] - 8;        // may be negative or past the end
    const bool hideLost = data[2] & 1;
    const bool pastLog = data[2] & 2;
    const int pageHeight = 80 * (1 + data[3] % 40) + data[3] % 80;
    std::vector<std::string> lines =
        fuzz::Lines(std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4));
    test::ScopedTables tables(Capacities{8, 8, 200, 50, 10});
    WorkingTables& t = TheTables();
    if (lines.size() > 200) lines.resize(200);
    for (size_t i = 0; i < lines.size(); ++i) t.DisplayLines[i] = lines[i];
    t.ListCount = listCount;
    t.DisplayLineCount = static_cast<int32_t>(lines.size());
    t.PastLogShown = pastLog ? 1 : 0;
    t.PeriodHeader = "header";
    const int end = std::min<int>({listCount, static_cast<int>(lines.size()), 200});

    CheckingCanvas screen;
    DrawResultScreen(screen, top, hideLost);
    if (screen.drawn.size() > 26) std::abort();
    int i = std::max(top, 0);
    for (size_t row = 0; row < screen.drawn.size(); ++row, ++i) {
        while (i < end && IsHiddenLine(lines[static_cast<size_t>(i)], hideLost)) ++i;
        if (i >= end || screen.drawn[row].text != lines[static_cast<size_t>(i)] ||
            screen.drawn[row].x != 10 || screen.drawn[row].y != 10 + 12 * static_cast<int>(row))
            std::abort();
    }

    CheckingPrinter printer(pageHeight);
    PrintDisplayLines(printer, hideLost);
    std::vector<std::string> shown;
    for (int k = 0; k < end; ++k)
        if (!IsHiddenLine(lines[static_cast<size_t>(k)], hideLost))
            shown.push_back(lines[static_cast<size_t>(k)]);
    // The page headers, the legend and the period header come first and between pages; the
    // display lines are the texts that remain, once each and in order.
    size_t next = 0;
    for (const std::string& text : printer.texts)
        if (next < shown.size() && text == shown[next]) ++next;
    if (next != shown.size()) std::abort();
    return 0;
}

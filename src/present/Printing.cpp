#include "present/Printing.h"

#include <string>

#include "platform/NameCodec.h"
#include "present/DisplayLines.h"
#include "present/MarkColor.h"
#include "present/TreeFormat.h"
#include "tables/ChangeMarks.h"
#include "tables/WorkingTables.h"

namespace kirafu {
namespace {

// A legend line: "  " colour "(" mark ")＝" meaning, in the colour it names.
struct LegendLine {
    const char* colorName;  // UTF-8 in the source, printed in Shift-JIS
    char mark;
    const char* meaning;  // likewise
    Color color;

    std::string Text() const {
        return "  " + Sjis(colorName) + "(" + mark + ")" + Sjis(std::string("＝") + meaning);
    }
};
constexpr LegendLine kLegend[] = {
    {"黒", kAddedMark, "増えたファイル", kBlack},
    {"赤", kDeletedMark, "削除されたファイル", kRed},
    {"青", kNewVersionMark, "上書きされた新ファイル", kBlue},
    {"茶", kLostVersionMark, "上書きにより失われたファイル", kMaroon},
    {"緑", kHeadingMark, "フォルダー", kGreen},
};

class Pages {
  public:
    explicit Pages(PrinterCanvas& printer)
        : printer_(printer), h_(printer.PageHeight() / kPrintSlots) {}

    void Print(std::string_view text, Color color) {
        printer_.SetFontColor(color);
        printer_.TextOut(kPrintLeft, kPrintTop + slot_ * h_, text);
        ++slot_;
    }
    void Skip() { ++slot_; }
    bool Full() const { return slot_ >= kPrintSlots; }
    // The header of the page in hand, in slot 0; slot 1 stays blank.
    void Header() {
        static const std::string kPageWord = Sjis("ページ目");
        slot_ = 0;
        Print(std::to_string(page_) + kPageWord, kBlack);
        Skip();
    }
    void NextPage() {
        printer_.NewPage();
        ++page_;
        Header();
    }

  private:
    PrinterCanvas& printer_;
    int h_;
    int page_ = 1;
    int slot_ = 0;
};

}  // namespace

void PrintDisplayLines(PrinterCanvas& printer, bool hideLost) {
    const WorkingTables& t = TheTables();
    printer.BeginJob();
    Pages pages(printer);
    pages.Header();
    for (const LegendLine& legend : kLegend) {
        if (legend.color == kMaroon && hideLost) continue;
        pages.Print(legend.Text(), legend.color);
    }
    pages.Skip();  // the blank slot after the green line
    if (t.PastLogShown == 0) pages.Print(t.PeriodHeader, kBlack);
    const int32_t end = DisplayLinesInUse();
    for (int32_t i = 0; i < end; ++i) {
        if (pages.Full()) pages.NextPage();
        const Text& line = t.DisplayLines[static_cast<size_t>(i)];
        if (IsHiddenLine(line, hideLost)) continue;
        pages.Print(line, MarkColor(line));
    }
    printer.EndJob();
}

}  // namespace kirafu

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

// Lays the job out page by page and slot by slot; prints the pages chosen on the printer, or
// nothing when there is none (the pages are then only counted).
class Pages {
  public:
    Pages(PrinterCanvas* printer, const std::vector<PageRange>& chosen)
        : printer_(printer), chosen_(chosen) {}

    void Print(std::string_view text, Color color) {
        if (Printing()) {
            printer_->SetFontColor(color);
            printer_->TextOut(kPrintLeft, kPrintTop + slot_ * h_, text);
        }
        ++slot_;
    }
    void Skip() { ++slot_; }
    bool Full() const { return slot_ >= kPrintSlots; }
    // Opens page 1, or the next one, and prints its header in slot 0; slot 1 stays blank.
    void NextPage() {
        ++page_;
        if (printer_ && Chosen(page_)) {
            if (begun_) {
                printer_->NewPage();
            } else {
                printer_->BeginJob();
                h_ = printer_->PageHeight() / kPrintSlots;
                begun_ = true;
            }
        }
        static const std::string kPageWord = Sjis("ページ目");
        slot_ = 0;
        Print(std::to_string(page_) + kPageWord, kBlack);
        Skip();
    }
    int Count() const { return page_; }
    // Ends the job, if one was begun.
    bool End() {
        if (begun_) printer_->EndJob();
        return begun_;
    }

  private:
    bool Chosen(int page) const {
        if (chosen_.empty()) return true;
        for (const PageRange& r : chosen_)
            if (r.first <= page && page <= r.last) return true;
        return false;
    }
    bool Printing() const { return printer_ && Chosen(page_); }

    PrinterCanvas* printer_;
    const std::vector<PageRange>& chosen_;
    bool begun_ = false;
    int h_ = 0;
    int page_ = 0;
    int slot_ = 0;
};

void LayOut(Pages& pages, bool hideLost) {
    const WorkingTables& t = TheTables();
    pages.NextPage();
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
}

}  // namespace

int PrintedPageCount(bool hideLost) {
    const std::vector<PageRange> all;
    Pages pages(nullptr, all);
    LayOut(pages, hideLost);
    return pages.Count();
}

bool PrintDisplayLines(PrinterCanvas& printer, bool hideLost,
                       const std::vector<PageRange>& chosen) {
    Pages pages(&printer, chosen);
    LayOut(pages, hideLost);
    return pages.End();
}

}  // namespace kirafu

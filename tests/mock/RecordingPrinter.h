// A printer that records what is printed, page by page: each text with its x, y and colour,
// and the order of the job's calls ("begin", "page", "end").
#pragma once

#include <string>
#include <vector>

#include "platform/Controls.h"

namespace kirafu::test {

class RecordingPrinter final : public PrinterCanvas {
  public:
    struct Printed {
        int x, y;
        Color color;
        std::string text;
    };

    explicit RecordingPrinter(int pageHeight) : pageHeight_(pageHeight) {}
    void BeginJob() override {
        calls.push_back("begin");
        pages.emplace_back();
    }
    int PageHeight() const override { return pageHeight_; }
    void SetFontColor(Color color) override { color_ = color; }
    void TextOut(int x, int y, std::string_view text) override {
        pages.back().push_back({x, y, color_, std::string(text)});
    }
    void NewPage() override {
        calls.push_back("page");
        pages.emplace_back();
    }
    void EndJob() override { calls.push_back("end"); }

    std::vector<std::string> calls;
    std::vector<std::vector<Printed>> pages;

  private:
    int pageHeight_;
    Color color_ = 0;
};

}  // namespace kirafu::test

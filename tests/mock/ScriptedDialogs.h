// The window's dialogs as a test answers them: the file-open dialog returns the path it was
// given (or cancels), the print dialog records the document names and page counts it was opened
// for and, when confirmed, hands out a printer that records into `printer` (and can be told to
// fail) with the pages the test chose.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mock/RecordingPrinter.h"
#include "platform/Controls.h"
#include "platform/Error.h"

namespace kirafu::test {

class ScriptedOpenDialog final : public OpenDialog {
  public:
    std::optional<std::string> Execute(const std::string& startFolder) override {
        ++shown;
        startedIn = startFolder;
        return answer;
    }
    std::optional<std::string> answer;  // a host path; nothing: the user cancels
    int shown = 0;
    std::string startedIn;
};

class RecordingPrintDialog final : public PrintDialog {
  public:
    PrintChoice Execute(std::string_view documentName, int pageCount) override {
        documentNames.emplace_back(documentName);
        pageCounts.push_back(pageCount);
        if (!confirm) return {};
        printer = RecordingPrinter(8030);
        return {std::make_unique<Handle>(*this), pages};
    }
    bool confirm = true;
    std::vector<PageRange> pages;  // the pages the user chooses; none: all
    std::vector<int> pageCounts;   // the page count each opening offered
    bool failAtTheEnd = false;     // the printer reports an error when the job is handed on
    std::vector<std::string> documentNames;
    RecordingPrinter printer{8030};

  private:
    class Handle final : public PrinterCanvas {
      public:
        explicit Handle(RecordingPrintDialog& dialog) : d_(dialog) {}
        void BeginJob() override { d_.printer.BeginJob(); }
        int PageHeight() const override { return d_.printer.PageHeight(); }
        void SetFontColor(Color color) override { d_.printer.SetFontColor(color); }
        void TextOut(int x, int y, std::string_view text) override {
            d_.printer.TextOut(x, y, text);
        }
        void NewPage() override { d_.printer.NewPage(); }
        void EndJob() override {
            if (d_.failAtTheEnd) throw Failure("printer on fire");
            d_.printer.EndJob();
        }

      private:
        RecordingPrintDialog& d_;
    };
};

}  // namespace kirafu::test

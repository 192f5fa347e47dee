// The Qt printer: a job on a QPrinter in high resolution and colour, drawn with QPainter as
// text (selectable in a PDF) in the window's face at 9 points, scaled to the printer. The print
// dialog that sets one up is in QtDialogs.h.
//
// A job is held in memory page by page and drawn on the printer only at EndJob, whole: a job
// that fails part way (an error or an exception before EndJob) never reaches the printer. This
// is needed because Qt's PDF and CUPS printers cannot abort a job once its painter has begun
// (QPrinter::abort() does nothing there, and ending the painter hands the pages drawn so far to
// the CUPS queue, or leaves them in the PDF file). Should the printer fail while the whole job
// is drawn, the job is aborted before the painter ends; where the printer cannot abort and
// prints to a file, that file is removed.
#pragma once

#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"

namespace kirafu {

class QtPrinterCanvas final : public PrinterCanvas {
  public:
    // Takes over a printer set up by the print dialog or by the caller (a PDF file, say).
    explicit QtPrinterCanvas(std::unique_ptr<QPrinter> printer);
    ~QtPrinterCanvas() override;

    void BeginJob() override;
    int PageHeight() const override;
    void SetFontColor(Color color) override;
    void TextOut(int x, int y, std::string_view text) override;
    void NewPage() override;
    void EndJob() override;

    // A printer as the program's jobs use it: high resolution, colour, named after the document.
    static std::unique_ptr<QPrinter> MakePrinter(std::string_view documentName);

  private:
    struct Placed {
        Color color;
        int x, y;
        std::string text;  // Shift-JIS
    };
    // Draws the pages held on the printer and hands the job on.
    void Play();
    // Ends a job that has begun on the printer without handing it on, as far as the printer
    // allows.
    void Abort();

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    std::vector<std::vector<Placed>> pages_;
    Color color_ = 0;
    int ascent_ = 0;
};

}  // namespace kirafu

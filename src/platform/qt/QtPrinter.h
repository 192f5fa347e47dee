// The Qt printer: a job on a QPrinter in high resolution and colour, drawn with QPainter as
// text (selectable in a PDF) in the window's face at 9 points, scaled to the printer; the print
// dialog over it, and the file-open dialog.
#pragma once

#include <QPainter>
#include <QPrinter>
#include <memory>

#include "platform/Controls.h"

class QWidget;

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
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    int ascent_ = 0;
};

// PrintDialog1: Qt's standard print dialog over a fresh printer; it opens on the system's
// default printer, and Print is its default button.
class QtPrintDialog final : public PrintDialog {
  public:
    explicit QtPrintDialog(QWidget* parent) : parent_(parent) {}
    std::unique_ptr<PrinterCanvas> Execute(std::string_view documentName) override;

  private:
    QWidget* parent_;
};

// OpenDialog1: Qt's file dialog with the platform's defaults: no filter, no initial folder of
// the program's own.
class QtOpenDialog final : public OpenDialog {
  public:
    explicit QtOpenDialog(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> Execute() override;

  private:
    QWidget* parent_;
};

}  // namespace kirafu

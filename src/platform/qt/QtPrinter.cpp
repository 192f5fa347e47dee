/*
 * Keeps a print job's text as coloured, positioned runs, one list per page, and draws them all
 * onto the QPrinter through a single QPainter in Play. BeginJob must come first, because TextOut
 * appends to the last page and NewPage starts another. Any failing step throws a Failure naming
 * the printer, and an active painter is aborted before the exception leaves.
 */
#include "platform/qt/QtPrinter.h"

#include <QFile>
#include <QFontMetrics>

#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtFont.h"

namespace kirafu {
namespace {

// A file printer has an empty printer name, so its output file names it instead; the message is
// built as Shift-JIS text through Sjis and HostNameToText.
[[noreturn]] void ThrowPrinterFailure(const QPrinter& printer, const char* doing) {
    std::string message = Sjis("プリンター ");
    const QString name =
        printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
    message += HostNameToText(name.toStdString());
    message += Sjis(doing);
    throw Failure(std::move(message));
}

}  // namespace

std::unique_ptr<QPrinter> QtPrinterCanvas::MakePrinter(std::string_view documentName) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setColorMode(QPrinter::Color);
    printer->setDocName(ToQString(documentName));
    return printer;
}

QtPrinterCanvas::QtPrinterCanvas(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer)) {}

QtPrinterCanvas::~QtPrinterCanvas() {
    Abort();
}

void QtPrinterCanvas::BeginJob() {
    // Starts with one empty page so that TextOut has a last page before any NewPage; pages left
    // from an earlier job are dropped.
    pages_.assign(1, {});
    color_ = 0;
    // The printer's font metrics are known before anything is drawn on it.
    ascent_ = QFontMetrics(WindowFontAtPoints(9), printer_.get()).ascent();
}

int QtPrinterCanvas::PageHeight() const {
    return printer_->height();
}

void QtPrinterCanvas::SetFontColor(Color color) {
    color_ = color;
}

void QtPrinterCanvas::TextOut(int x, int y, std::string_view text) {
    pages_.back().push_back({color_, x, y, std::string(text)});
}

void QtPrinterCanvas::NewPage() {
    pages_.emplace_back();
}

void QtPrinterCanvas::EndJob() {
    Play();
    pages_.clear();
}

void QtPrinterCanvas::Play() {
    if (!painter_.begin(printer_.get()))
        ThrowPrinterFailure(*printer_, " で印刷を始められません。");
    try {
        painter_.setFont(WindowFontAtPoints(9));
        for (size_t p = 0; p < pages_.size(); ++p) {
            // Page 0 is begun by painter_.begin, so only the later pages need newPage.
            if (p > 0 && !printer_->newPage())
                ThrowPrinterFailure(*printer_, " で次のページを始められません。");
            // penSet forces setPen for the first run of each page even when its colour is 0; after
            // that, the pen changes only when the colour differs from the previous run.
            bool penSet = false;
            Color pen = 0;
            for (const Placed& placed : pages_[p]) {
                if (!penSet || placed.color != pen) {
                    pen = placed.color;
                    penSet = true;
                    painter_.setPen(ToQColor(pen));
                }
                // y is the top of the line and drawText takes a baseline, so the ascent measured
                // in BeginJob is added.
                painter_.drawText(placed.x, placed.y + ascent_, ToQString(placed.text));
            }
        }
        if (printer_->printerState() == QPrinter::Error)
            ThrowPrinterFailure(*printer_, " で印刷できませんでした。");
    } catch (...) {
        // Ends the painter without handing the pages on, then rethrows, so the end() below is
        // never reached.
        Abort();
        throw;
    }
    // end() hands the job to the printer, and a failure there or an error state afterwards is
    // still reported.
    if (!painter_.end() || printer_->printerState() == QPrinter::Error)
        ThrowPrinterFailure(*printer_, " で印刷できませんでした。");
}

void QtPrinterCanvas::Abort() {
    // No job has begun on the printer, as after EndJob or after a failed begin.
    if (!painter_.isActive()) return;
    const bool aborted = printer_->abort();
    painter_.end();
    // Ending the painter of a printer that could not abort completes its output: a file then
    // holds part of the job, and goes.
    const QString file = printer_->outputFileName();
    if (!aborted && !file.isEmpty()) QFile::remove(file);
}

}  // namespace kirafu

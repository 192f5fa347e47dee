#include "platform/qt/QtPrinter.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QPrintDialog>

#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtFont.h"

namespace kirafu {
namespace {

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
    if (painter_.isActive()) painter_.end();
}

void QtPrinterCanvas::BeginJob() {
    if (!painter_.begin(printer_.get()))
        ThrowPrinterFailure(*printer_, " で印刷を始められません。");
    const QFont font = WindowFontAtPoints(9);
    painter_.setFont(font);
    ascent_ = QFontMetrics(font, printer_.get()).ascent();
}

int QtPrinterCanvas::PageHeight() const {
    return printer_->height();
}

void QtPrinterCanvas::SetFontColor(Color color) {
    painter_.setPen(ToQColor(color));
}

void QtPrinterCanvas::TextOut(int x, int y, std::string_view text) {
    painter_.drawText(x, y + ascent_, ToQString(text));
}

void QtPrinterCanvas::NewPage() {
    if (!printer_->newPage()) ThrowPrinterFailure(*printer_, " で次のページを始められません。");
}

void QtPrinterCanvas::EndJob() {
    if (!painter_.end() || printer_->printerState() == QPrinter::Error)
        ThrowPrinterFailure(*printer_, " で印刷できませんでした。");
}

std::unique_ptr<PrinterCanvas> QtPrintDialog::Execute(std::string_view documentName) {
    std::unique_ptr<QPrinter> printer = QtPrinterCanvas::MakePrinter(documentName);
    QPrintDialog dialog(printer.get(), parent_);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return std::make_unique<QtPrinterCanvas>(std::move(printer));
}

std::optional<std::string> QtOpenDialog::Execute() {
    const QString path = QFileDialog::getOpenFileName(parent_);
    if (path.isEmpty()) return std::nullopt;
    return ToHostPath(path);
}

}  // namespace kirafu

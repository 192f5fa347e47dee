#include "platform/qt/QtDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>

#include "platform/qt/QtConvert.h"
#include "platform/qt/QtPrinter.h"

namespace kirafu {
namespace {

QString TitleOf(QWidget* parent) {
    return parent ? parent->window()->windowTitle() : QString();
}

}  // namespace

void QtMessageBox::Show(std::string_view message) {
    QMessageBox::critical(parent_, TitleOf(parent_), ToQLines(message));
}

void QtMessageBox::Warn(std::string_view message) {
    QMessageBox::warning(parent_, TitleOf(parent_), ToQLines(message));
}

std::optional<std::string> QtOpenDialog::Execute(const std::string& startFolder) {
    const QString path =
        QFileDialog::getOpenFileName(parent_, QString(), HostPathToQt(startFolder));
    if (path.isEmpty()) return std::nullopt;
    return HostPathFromQt(path);
}

std::unique_ptr<PrinterCanvas> QtPrintDialog::Execute(std::string_view documentName) {
    std::unique_ptr<QPrinter> printer = QtPrinterCanvas::MakePrinter(documentName);
    QPrintDialog dialog(printer.get(), parent_);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return std::make_unique<QtPrinterCanvas>(std::move(printer));
}

}  // namespace kirafu

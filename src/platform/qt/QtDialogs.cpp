/*
 * Wraps Qt's message box, file-open dialog and print dialog. Each one is modal over its parent
 * widget and titled as that widget's window. The print dialog builds its own printer and hands it
 * back wrapped in a QtPrinterCanvas, together with any page ranges chosen.
 */
#include "platform/qt/QtDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPageRanges>
#include <QPrintDialog>
#include <algorithm>

#include "platform/qt/QtConvert.h"
#include "platform/qt/QtPrinter.h"

namespace kirafu {
namespace {

QString TitleOf(QWidget* parent) {
    // Uses the top-level window's title, so a box raised over an inner control still carries the
    // window's name. With no parent, the title is empty.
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
    // An empty path means the user cancelled.
    if (path.isEmpty()) return std::nullopt;
    return HostPathFromQt(path);
}

PrintChoice QtPrintDialog::Execute(std::string_view documentName, int pageCount) {
    std::unique_ptr<QPrinter> printer = QtPrinterCanvas::MakePrinter(documentName);
    QPrintDialog dialog(printer.get(), parent_);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    // Pages from 1 to the job's last may be chosen; a selection or a current page means
    // nothing here.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Clamping the upper bound to 1 keeps the range valid when the job has no pages: a pageCount
    // of 0 still allows pages 1 to 1.
    dialog.setMinMax(1, std::max(pageCount, 1));
    // A cancelled dialog gives a default PrintChoice, which holds no printer.
    if (dialog.exec() != QDialog::Accepted) return {};
    PrintChoice choice;
    // When all pages are chosen, pages stays empty.
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        // Qt's dialog takes several ranges ("1-3,7"), and leaves them to the program to print.
        for (const QPageRanges::Range& r : printer->pageRanges().toRangeList())
            choice.pages.push_back({r.from, r.to});
    }
    // Moving the unique_ptr keeps the same QPrinter object, so the settings the dialog wrote into
    // it travel with the canvas.
    choice.printer = std::make_unique<QtPrinterCanvas>(std::move(printer));
    return choice;
}

}  // namespace kirafu

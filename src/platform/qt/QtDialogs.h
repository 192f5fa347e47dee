// The window's modal dialogs in Qt: the message box, the file-open dialog (OpenDialog1) and the
// print dialog (PrintDialog1), each over a parent widget and titled as its window.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Controls.h"

class QWidget;

namespace kirafu {

// A modal box over `parent`, titled as its window: an error's with the critical icon, a
// notice's with the warning icon.
class QtMessageBox final : public MessageBox {
  public:
    explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
    void Show(std::string_view message) override;
    void Warn(std::string_view message) override;

  private:
    QWidget* parent_;
};

// OpenDialog1: Qt's file dialog with the platform's defaults: no filter, opened in the folder
// the caller gives.
class QtOpenDialog final : public OpenDialog {
  public:
    explicit QtOpenDialog(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> Execute(const std::string& startFolder) override;

  private:
    QWidget* parent_;
};

// PrintDialog1: Qt's standard print dialog over a fresh printer (QtPrinterCanvas::MakePrinter);
// it opens on the system's default printer, and Print is its default button. The page ranges
// chosen are handed back with the printer.
class QtPrintDialog final : public PrintDialog {
  public:
    explicit QtPrintDialog(QWidget* parent) : parent_(parent) {}
    PrintChoice Execute(std::string_view documentName, int pageCount) override;

  private:
    QWidget* parent_;
};

}  // namespace kirafu

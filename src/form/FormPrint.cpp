// The print command (Button5): the display lines on hand, through the print dialog.
#include "form/Form1.h"
#include "present/Printing.h"

namespace kirafu {

void TForm1::Button5Click() {
    RunCommand([this] {
        std::unique_ptr<PrinterCanvas> printer = PrintDialog1.Execute(documentName_);
        if (!printer) return;  // cancelled: nothing is printed
        // A long job keeps the window busy: the hourglass shows it, until the job is handed on
        // or has failed.
        SetCursors(Button5, CursorShape::kHourGlass);
        struct Restore {
            TForm1* form;
            ~Restore() { form->SetCursors(form->Button5, CursorShape::kDefault); }
        } restore{this};
        PrintDisplayLines(*printer, CheckBox1.Checked());
    });
}

}  // namespace kirafu

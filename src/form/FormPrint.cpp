// The print command (Button5): the display lines on hand, through the print dialog, whole or
// the pages the user chose.
#include "form/Form1.h"
#include "present/Printing.h"

namespace kirafu {

void TForm1::Button5Click() {
    RunCommand([this] {
        const bool hideLost = CheckBox1.Checked();
        // The dialog offers the pages the job has, so that a range of them can be chosen.
        PrintChoice choice = PrintDialog1.Execute(documentName_, PrintedPageCount(hideLost));
        if (!choice.printer) return;  // cancelled: nothing is printed
        // A long job keeps the window busy: the hourglass shows it, until the job is handed on
        // or has failed.
        SetCursors(Button5, CursorShape::kHourGlass);
        struct Restore {
            TForm1* form;
            ~Restore() { form->SetCursors(form->Button5, CursorShape::kDefault); }
        } restore{this};
        PrintDisplayLines(*choice.printer, hideLost, choice.pages);
    });
}

}  // namespace kirafu

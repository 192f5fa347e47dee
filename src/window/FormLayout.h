// The main window's layout as a table: every control with its name, kind, place and size (in
// client pixels at 96 dots per inch), tab order and caption, and the window's own place, size
// and caption. MakeControls builds the widgets from it; nothing else places a control.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

namespace kirafu {

enum class ControlKind { kButton, kDriveChooser, kLabel, kCheckBox, kScrollBar, kImage, kProgress };

struct ControlPlace {
    const char* name;
    ControlKind kind;
    int left, top, width, height;  // width kSizedToText: the label takes its text's width
    int tabOrder;                  // kNoTabStop: not reached by Tab
    std::string caption;           // Shift-JIS; "&" marks the Alt accelerator
};
constexpr int kSizedToText = -1;
constexpr int kNoTabStop = -1;

struct FormGeometry {
    std::string caption;
    int left, top;                  // the outer frame's top-left corner on the screen
    int outerWidth, outerHeight;    // frame included
    int clientWidth, clientHeight;  // less a 4-pixel border at each side and a 23-pixel caption
};

const FormGeometry& FormLayout();
const std::vector<ControlPlace>& FormControls();

// Makes every control of the table as a child of `form`, named as in the table, placed, sized
// and captioned, in the table's tab order. The result screen is made by the caller and named
// Image1 (it needs the canvas), so it is only placed here.
void MakeControls(QWidget* form, QWidget* image);

}  // namespace kirafu

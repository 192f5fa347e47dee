// The main window's layout as a table: every control with its name, kind, place and size (in
// client pixels at 96 dots per inch), tab order, caption and range, and the window's own place,
// size, caption and cancel button. A window shell makes its controls from this table; nothing
// else places a control.
#pragma once

#include <string>
#include <vector>

namespace kirafu {

enum class ControlKind { kButton, kDriveChooser, kLabel, kCheckBox, kScrollBar, kImage, kProgress };

struct ControlPlace {
    const char* name;
    ControlKind kind;
    int left, top, width, height;  // width kSizedToText: the label takes its text's width
    int tabOrder;                  // kNoTabStop: not reached by Tab; 0: the control focused first
    std::string caption;           // Shift-JIS; "&" marks the Alt accelerator
    // The scroll bar's and the progress bar's range 0 .. max, the position at 0 to begin with;
    // the scroll bar's steps for an arrow and for a page.
    int max = 0;
    int smallStep = 0, largeStep = 0;
};
constexpr int kSizedToText = -1;
constexpr int kNoTabStop = -1;

struct FormGeometry {
    std::string caption;
    int left, top;                  // the outer frame's top-left corner on the screen
    int outerWidth, outerHeight;    // frame included
    int clientWidth, clientHeight;  // less a 4-pixel border at each side and a 23-pixel caption
    const char* cancelButton;       // the button that Esc clicks, whichever control has the focus
};

const FormGeometry& FormLayout();
const std::vector<ControlPlace>& FormControls();

}  // namespace kirafu

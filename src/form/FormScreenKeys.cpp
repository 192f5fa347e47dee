// The result screen's wheel and keys: they move ScrollBar1, whose change event redraws.
#include <climits>

#include "form/Form1.h"
#include "form/FormLayout.h"
#include "present/ResultScreen.h"

namespace kirafu {

namespace {

constexpr int kWheelNotch = 120;
constexpr int kLinesPerNotch = 3;

int ArrowStep() {
    for (const ControlPlace& c : FormControls())
        if (c.kind == ControlKind::kScrollBar) return c.smallStep;
    return 1;
}

}  // namespace

// The bar holds its position within its range, so a move past an end stops there.
void TForm1::ScrollBy(int64_t lines) {
    const int64_t to = static_cast<int64_t>(ScrollBar1.Position()) + lines;
    ScrollBar1.SetPosition(static_cast<int>(to < INT_MIN ? INT_MIN : to > INT_MAX ? INT_MAX : to));
}

void TForm1::ScreenWheel(int delta) {
    RunCommand([this, delta] {
        const int64_t turned = static_cast<int64_t>(wheelRest_) + delta;
        const int64_t notches = turned / kWheelNotch;  // towards 0: a part notch waits
        wheelRest_ = static_cast<int>(turned - notches * kWheelNotch);
        if (notches != 0) ScrollBy(-notches * kLinesPerNotch);
    });
}

void TForm1::ScreenKey(Key key) {
    RunCommand([this, key] {
        switch (key) {
            case Key::kUp:
                ScrollBy(-ArrowStep());
                break;
            case Key::kDown:
                ScrollBy(ArrowStep());
                break;
            case Key::kPageUp:
                ScrollBy(-kScreenRows);
                break;
            case Key::kPageDown:
                ScrollBy(kScreenRows);
                break;
            case Key::kHome:
                ScrollBar1.SetPosition(INT_MIN);
                break;
            case Key::kEnd:
                ScrollBar1.SetPosition(INT_MAX);
                break;
        }
    });
}

}  // namespace kirafu

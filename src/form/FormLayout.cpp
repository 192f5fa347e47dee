/*
 * Holds the main window's layout as two function-local static tables, built on the first call and
 * returned by reference, so every caller reads the same objects. The vector's order is not the tab
 * order, which each entry's tabOrder carries.
 */
#include "form/FormLayout.h"

#include "platform/NameCodec.h"

namespace kirafu {

const FormGeometry& FormLayout() {
    // The outer width 625 less two 4-pixel borders gives the client width 617; Esc clicks Button2,
    // whose click closes the window.
    static const FormGeometry form{"Kirafu", 46, 37, 625, 532, 617, 505, "Button2"};
    return form;
}

const std::vector<ControlPlace>& FormControls() {
    using K = ControlKind;
    // Tab order runs Button1 (0, focused first), DriveComboBox1, Button2, Button3, ProgressBar1,
    // ScrollBar1, Button4, Button5, CheckBox1; ArrowStep takes ScrollBar1's small step 1, and the
    // progress maximum 1000 matches Share's thousandths.
    static const std::vector<ControlPlace> controls = {
        {"Button2", K::kButton, 16, 16, 65, 33, 2, Sjis("閉じる(&C)")},
        {"Button5", K::kButton, 104, 16, 65, 33, 7, Sjis("印刷(&P)")},
        {"Button4", K::kButton, 192, 16, 65, 33, 6, Sjis("過去ログ(&L)")},
        {"Button1", K::kButton, 296, 16, 65, 33, 0, Sjis("スタート(&S)")},
        {"DriveComboBox1", K::kDriveChooser, 384, 16, 137, 18, 1, ""},
        {"Label7", K::kLabel, 16, 56, kSizedToText, 12, kNoTabStop, ""},
        {"Label8", K::kLabel, 16, 72, kSizedToText, 12, kNoTabStop, ""},
        {"Label9", K::kLabel, 248, 72, kSizedToText, 12, kNoTabStop, " "},
        {"CheckBox1", K::kCheckBox, 384, 72, 17, 17, 8, ""},
        {"Label5", K::kLabel, 408, 72, kSizedToText, 12, kNoTabStop, ""},
        {"ScrollBar1", K::kScrollBar, 16, 96, 17, 337, 5, "", 100, 1, 5},
        {"Image1", K::kImage, 40, 96, 545, 337, kNoTabStop, ""},
        {"ProgressBar1", K::kProgress, 16, 440, 569, 16, 4, "", 1000},
        {"Label1", K::kLabel, 24, 464, kSizedToText, 12, kNoTabStop, ""},
        {"Label2", K::kLabel, 136, 464, kSizedToText, 12, kNoTabStop, ""},
        {"Label3", K::kLabel, 136, 480, kSizedToText, 12, kNoTabStop, ""},
        {"Label4", K::kLabel, 296, 464, kSizedToText, 12, kNoTabStop, ""},
        {"Label6", K::kLabel, 296, 480, kSizedToText, 12, kNoTabStop, ""},
        {"Button3", K::kButton, 520, 464, 65, 33, 3, Sjis("更新(&A)")},
    };
    return controls;
}

}  // namespace kirafu

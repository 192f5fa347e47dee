// The window's child windows made from the layout table (form/FormLayout.h).
#pragma once

#include <map>
#include <string>

#include "platform/win32/Win32Api.h"

namespace kirafu {

// The window class of the result screen (ResultScreen.h), registered by the caller.
extern const wchar_t kResultScreenClass[];

// The control id of the table's control at `index`: ids start above the dialog codes (IDOK,
// IDCANCEL, ...) that the keys of a dialog send.
constexpr int kFirstControlId = 1000;

struct FormChildren {
    std::map<std::string, HWND, std::less<>> byName;  // every control, by its layout name
    HWND firstTabStop = nullptr;                      // the control focused first
};

// Makes every control of the table as a child of `form`, in the window's font, with its layout
// name's control id (kFirstControlId + its index in the table), placed and sized in client
// pixels (a label as wide as its caption and never lower than the font; the drive chooser's
// closed box as high as the table says), captioned and ranged. Buttons are plain push buttons
// (none is a default button), labels show "&" as it is, the check box has no text of its own
// (its text is Label5's). The tab stops are the controls with a tab order but the progress bar,
// and the z-order follows the tab order, so that Tab goes through them in the table's order.
FormChildren MakeFormChildren(HWND form);

}  // namespace kirafu

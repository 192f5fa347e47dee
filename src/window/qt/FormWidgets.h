// The window's widgets made from the layout table (form/FormLayout.h).
#pragma once

#include <QWidget>

namespace kirafu {

// Makes every control of the table as a child of `form`, named as in the table, placed, sized,
// captioned and ranged, in the table's tab order. The result screen is made by the caller and
// named Image1 (it owns the canvas), so it is only placed here. Returns the control of the
// first tab stop, which the window focuses once it is made.
QWidget* MakeControls(QWidget* form, QWidget* image);

}  // namespace kirafu

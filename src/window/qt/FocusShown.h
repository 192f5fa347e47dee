// The control with the focus shows it at all times, not only once the user has pressed Tab (the
// style's default): the buttons and the check box by the style's own focus frame, the scroll bar,
// for which the style draws none, by a rectangle in the highlight colour along its edges.
#pragma once

#include <QWidget>
#include <initializer_list>

namespace kirafu {

// For the controls given, children of one window, which then owns the style.
void ShowFocusAlways(std::initializer_list<QWidget*> controls);

}  // namespace kirafu

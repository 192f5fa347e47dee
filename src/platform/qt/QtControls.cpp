#include "platform/qt/QtControls.h"

#include <QMessageBox>
#include <algorithm>

#include "platform/qt/QtConvert.h"

namespace kirafu {

void QtProgressBar::SetMax(int max) {
    max_ = std::max(max, 0);
    // A zero range would make Qt show a busy bar; an empty bar is what a zero maximum means.
    bar_->setRange(0, std::max(max_, 1));
    Show(true);
}

void QtProgressBar::SetPosition(int position) {
    position_ = position;
    Show(false);
}

void QtProgressBar::Show(bool force) {
    const int shown = std::clamp(position_, 0, max_);
    const int step = max_ > 0 ? static_cast<int>(static_cast<long long>(shown) * kSteps / max_) : 0;
    if (!force && step == shownStep_) return;
    shownStep_ = step;
    bar_->setValue(shown);
    bar_->repaint();
    ++repaints_;
}

void QtCursorOwner::SetCursor(CursorShape shape) {
    if (shape == CursorShape::kHourGlass)
        widget_->setCursor(Qt::WaitCursor);
    else
        widget_->unsetCursor();
}

// The boxes carry the window's own title ("Kirafu").
void QtMessageBox::Show(std::string_view message) {
    QMessageBox::critical(parent_, parent_ ? parent_->window()->windowTitle() : QString(),
                          ToQLines(message));
}

void QtMessageBox::Warn(std::string_view message) {
    QMessageBox::warning(parent_, parent_ ? parent_->window()->windowTitle() : QString(),
                         ToQLines(message));
}

}  // namespace kirafu

#include "platform/qt/QtControls.h"

#include <QAbstractItemView>
#include <QStyle>
#include <algorithm>

#include "platform/qt/QtConvert.h"

namespace kirafu {
namespace {

void SetWidgetCursor(QWidget* widget, CursorShape shape) {
    if (shape == CursorShape::kHourGlass)
        widget->setCursor(Qt::WaitCursor);
    else
        widget->unsetCursor();
}

}  // namespace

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

void QtWindow::SetCursor(CursorShape shape) {
    SetWidgetCursor(window_, shape);
}

void QtButton::SetCursor(CursorShape shape) {
    SetWidgetCursor(button_, shape);
}

void QtLabel::SetCaption(std::string_view caption) {
    label_->setText(ToQString(caption));
    label_->resize(label_->sizeHint().width(), label_->height());
}

void QtLabel::SetFontColor(Color color) {
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    label_->setPalette(palette);
}

void QtDriveChooser::AddItem(std::string_view caption, char letter) {
    const QString text = ToQString(caption);
    box_->addItem(text, QChar::fromLatin1(letter));
    // The open list is as wide as its longest item (a folder a few levels deep is longer than
    // the closed box), with room for the items' margins, its frame and its scroll bar; the
    // closed box keeps its size. The list's popup window is what Qt sizes below the box.
    QAbstractItemView* list = box_->view();
    QWidget* popup = list->parentWidget();
    const int room = 2 * list->frameWidth() +
                     2 * popup->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                     list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    const int wanted = list->fontMetrics().horizontalAdvance(text) + room;
    popup->setMinimumWidth(std::max(popup->minimumWidth(), wanted));
}

void QtDriveChooser::Choose(char letter) {
    const int index = box_->findData(QChar::fromLatin1(letter));
    if (index >= 0) box_->setCurrentIndex(index);
}

char QtDriveChooser::ChosenLetter() const {
    const QVariant letter = box_->currentData();
    return letter.isValid() ? letter.toChar().toLatin1() : '\0';
}

}  // namespace kirafu

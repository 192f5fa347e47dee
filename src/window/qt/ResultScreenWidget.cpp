/*
 * Shows the canvas it owns. Each change on the canvas schedules a repaint, paintEvent copies the
 * kept image whole, and the wheel goes to the callback when one is set.
 */
#include "window/qt/ResultScreenWidget.h"

#include <QPainter>

#include "platform/qt/QtFont.h"
#include "present/ResultScreen.h"

namespace kirafu {

ResultScreenWidget::ResultScreenWidget(QWidget* parent)
    : QWidget(parent), canvas_(kScreenWidth, kScreenHeight, WindowFont()) {
    // The image covers every pixel, so Qt can skip clearing before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kScreenWidth, kScreenHeight);
    canvas_.OnChange([this] { update(); });
}

void ResultScreenWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_.Image());
}

void ResultScreenWidget::wheelEvent(QWheelEvent* event) {
    if (!onWheel_) return QWidget::wheelEvent(event);
    onWheel_(event->angleDelta().y());
    event->accept();
}

}  // namespace kirafu

// Image1: the result screen. It owns the 545 x 337 canvas the operations draw on and shows it
// at exactly that size, with no margin, border or scaling, repainting from the kept pixels.
#pragma once

#include <QWheelEvent>
#include <QWidget>
#include <functional>

#include "platform/qt/QtCanvas.h"

namespace kirafu {

class ResultScreenWidget final : public QWidget {
  public:
    explicit ResultScreenWidget(QWidget* parent);
    QtCanvas& canvas() { return canvas_; }
    QSize sizeHint() const override { return {canvas_.Width(), canvas_.Height()}; }
    // The wheel turned over the screen, with its delta (120 a notch, positive away from the
    // user).
    void OnWheel(std::function<void(int)> onWheel) { onWheel_ = std::move(onWheel); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    QtCanvas canvas_;
    std::function<void(int)> onWheel_;
};

}  // namespace kirafu

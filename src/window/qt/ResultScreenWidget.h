// Image1: the result screen. It owns the 545 x 337 canvas the operations draw on and shows it
// at exactly that size, with no margin, border or scaling, repainting from the kept pixels.
#pragma once

#include <QWidget>

#include "platform/qt/QtCanvas.h"

namespace kirafu {

class ResultScreenWidget final : public QWidget {
  public:
    explicit ResultScreenWidget(QWidget* parent);
    QtCanvas& canvas() { return canvas_; }
    QSize sizeHint() const override { return {canvas_.Width(), canvas_.Height()}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QtCanvas canvas_;
};

}  // namespace kirafu

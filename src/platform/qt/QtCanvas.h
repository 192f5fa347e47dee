// The result screen's canvas: a bitmap of a fixed size kept for the life of its owner, drawn on
// with the window's font. Drawing is batched: one QPainter stays open from the first call after
// Image() until the next Image(), and the owner is told once per batch that there is something
// new to show.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "platform/Controls.h"

namespace kirafu {

class QtCanvas final : public Canvas {
  public:
    QtCanvas(int width, int height, const QFont& font);
    ~QtCanvas() override;

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void SetBrushColor(Color color) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void FillRectangle(int x1, int y1, int x2, int y2) override;
    void SetFontColor(Color color) override;
    void TextOut(int x, int y, std::string_view text) override;

    // The pixels drawn so far (the batch in progress is finished first).
    const QImage& Image();
    // Called at the first drawing call after Image(): the owner schedules a repaint.
    void OnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

  private:
    QPainter& Painter();

    QImage image_;
    QFont font_;
    int ascent_;
    QColor brush_ = Qt::white;
    QColor fontColor_ = Qt::black;
    std::unique_ptr<QPainter> painter_;
    std::function<void()> onChange_;
};

}  // namespace kirafu

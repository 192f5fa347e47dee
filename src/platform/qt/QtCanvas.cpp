#include "platform/qt/QtCanvas.h"

#include <QFontMetrics>

#include "platform/qt/QtConvert.h"

namespace kirafu {

QtCanvas::QtCanvas(int width, int height, const QFont& font)
    : image_(width, height, QImage::Format_RGB32),
      font_(font),
      ascent_(QFontMetrics(font).ascent()) {
    image_.fill(Qt::white);
}

QtCanvas::~QtCanvas() = default;

QPainter& QtCanvas::Painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setFont(font_);
        if (onChange_) onChange_();
    }
    return *painter_;
}

const QImage& QtCanvas::Image() {
    painter_.reset();
    return image_;
}

void QtCanvas::SetBrushColor(Color color) {
    brush_ = ToQColor(color);
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    QPainter& p = Painter();
    p.fillRect(x1, y1, x2 - x1, y2 - y1, brush_);
    p.setPen(QPen(Qt::black, 0));  // the one-pixel black pen, never changed
    p.setBrush(Qt::NoBrush);
    p.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void QtCanvas::FillRectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    Painter().fillRect(x1, y1, x2 - x1, y2 - y1, brush_);
}

void QtCanvas::SetFontColor(Color color) {
    fontColor_ = ToQColor(color);
}

void QtCanvas::TextOut(int x, int y, std::string_view text) {
    QPainter& p = Painter();
    p.setPen(fontColor_);
    // No background of its own: the face is a pixel taller than the 12-pixel rows, and a filled
    // background would cut the descenders of the line above (the "_" of "a_docs").
    p.drawText(x, y + ascent_, ToQString(text));
}

}  // namespace kirafu

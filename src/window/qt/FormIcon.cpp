#include "window/qt/FormIcon.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <vector>

namespace kirafu {
namespace {

struct Box {
    int x, y, w, h;
    QRgb color;
};

// The classic 16-colour palette, transparent in place of one of the two greys.
const QList<QRgb> kPalette = {
    qRgba(0, 0, 0, 0),   qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),
    qRgb(128, 128, 0),   qRgb(0, 0, 128),   qRgb(128, 0, 128), qRgb(0, 128, 128),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};
constexpr QRgb kGrey = 0xFF808080, kWhite = 0xFFFFFFFF, kBlackC = 0xFF000000, kGreenC = 0xFF008000,
               kRedC = 0xFFFF0000, kBlueC = 0xFF0000FF, kMaroonC = 0xFF800000;

// Drawn from the back: the page, its frame, the folder line, the tree stem and the file lines
// with their ticks.
const std::vector<Box> kLarge = {
    {4, 2, 24, 28, kGrey},   {5, 3, 22, 26, kWhite}, {7, 6, 14, 2, kGreenC},
    {9, 9, 1, 16, kGrey},    {10, 10, 2, 1, kGrey},  {13, 9, 11, 2, kBlackC},
    {10, 15, 2, 1, kGrey},   {13, 14, 10, 2, kRedC}, {10, 20, 2, 1, kGrey},
    {13, 19, 11, 2, kBlueC}, {10, 25, 2, 1, kGrey},  {13, 24, 8, 2, kMaroonC},
};
const std::vector<Box> kSmall = {
    {2, 1, 12, 14, kGrey}, {3, 2, 10, 12, kWhite}, {4, 3, 6, 1, kGreenC}, {4, 5, 1, 7, kGrey},
    {6, 5, 6, 1, kBlackC}, {6, 7, 5, 1, kRedC},    {6, 9, 6, 1, kBlueC},  {6, 11, 4, 1, kMaroonC},
};

}  // namespace

QImage FormIconImage(int size) {
    const bool large = size % 32 == 0;
    const int scale = large ? size / 32 : size / 16;
    QImage image(size, size, QImage::Format_Indexed8);
    image.setColorTable(kPalette);
    image.fill(0);
    for (const Box& b : large ? kLarge : kSmall) {
        const int index = static_cast<int>(kPalette.indexOf(b.color));
        for (int y = b.y * scale; y < (b.y + b.h) * scale; ++y)
            for (int x = b.x * scale; x < (b.x + b.w) * scale; ++x)
                image.setPixel(x, y, static_cast<uint>(index));
    }
    return image;
}

QString FormIconSvg() {
    QString svg = QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
        "viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">\n");
    for (const Box& b : kLarge) {
        svg +=
            QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                .arg(b.x)
                .arg(b.y)
                .arg(b.w)
                .arg(b.h)
                .arg(QColor(b.color).name());
    }
    return svg + QStringLiteral("</svg>\n");
}

QIcon FormIcon() {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(FormIconImage(32)));
    icon.addPixmap(QPixmap::fromImage(FormIconImage(16)));
    return icon;
}

}  // namespace kirafu

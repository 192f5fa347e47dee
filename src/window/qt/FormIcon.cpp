#include "window/qt/FormIcon.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <iterator>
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

namespace {

void Put16(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(QByteArray& out, qint64 value) {
    Put16(out, static_cast<int>(value & 0xFFFF));
    Put16(out, static_cast<int>((value >> 16) & 0xFFFF));
}

// One image of an icon file: a bitmap header (twice the height: the colours, then the mask), the
// 16 colours, the colour indexes four bits a pixel and the mask one bit a pixel, each row padded
// to four bytes and the bottom row first. A transparent pixel is index 0 (black) under a set
// mask bit.
QByteArray IcoImage(const QImage& image) {
    const int size = image.width();
    const int colorRow = (size / 2 + 3) / 4 * 4, maskRow = (size / 8 + 3) / 4 * 4;
    QByteArray out;
    Put32(out, 40);
    Put32(out, size);
    Put32(out, 2 * size);
    Put16(out, 1);  // planes
    Put16(out, 4);  // bits a pixel
    Put32(out, 0);  // no compression
    Put32(out, (colorRow + maskRow) * size);
    for (int i = 0; i < 4; ++i) Put32(out, 0);  // resolution, colours used and important: all
    for (QRgb c : kPalette) {
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
        out.append('\0');
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(colorRow, '\0');
        for (int x = 0; x < size; ++x) {
            const int index = image.pixelIndex(x, y);
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? index : index << 4));
        }
        out.append(row);
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < size; ++x)
            if (image.pixelIndex(x, y) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

}  // namespace

QByteArray FormIconIco() {
    constexpr int kSizes[] = {32, 16};
    QByteArray images[std::size(kSizes)];
    for (size_t i = 0; i < std::size(kSizes); ++i) images[i] = IcoImage(FormIconImage(kSizes[i]));
    QByteArray out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // an icon
    Put16(out, static_cast<int>(std::size(kSizes)));
    qint64 offset = 6 + 16 * static_cast<qint64>(std::size(kSizes));
    for (size_t i = 0; i < std::size(kSizes); ++i) {
        out.append(static_cast<char>(kSizes[i]));  // width
        out.append(static_cast<char>(kSizes[i]));  // height
        out.append(static_cast<char>(16));         // colours
        out.append('\0');
        Put16(out, 1);  // planes
        Put16(out, 4);  // bits a pixel
        Put32(out, images[i].size());
        Put32(out, offset);
        offset += images[i].size();
    }
    for (const QByteArray& image : images) out.append(image);
    return out;
}

QIcon FormIcon() {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(FormIconImage(32)));
    icon.addPixmap(QPixmap::fromImage(FormIconImage(16)));
    return icon;
}

}  // namespace kirafu

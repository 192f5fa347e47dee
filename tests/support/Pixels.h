// Reading pictures in tests: whether text of a colour, or any ink, is shown.
#pragma once

#include <QImage>
#include <cmath>

namespace kirafu::test {

// Whether any pixel inside the frame of the screen, in rows y0 .. y1-1, is not white.
inline bool HasInk(const QImage& image, int y0 = 1, int y1 = 336) {
    for (int y = y0; y < y1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

// Whether the screen shows text in this colour: a pixel that is the colour laid over white at
// half cover or more (antialiased glyphs have few pixels of the pure colour).
inline bool HasColor(const QImage& image, QRgb color) {
    const int target[] = {qRed(color), qGreen(color), qBlue(color)};
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            const QRgb p = image.pixel(x, y);
            const int shown[] = {qRed(p), qGreen(p), qBlue(p)};
            // The cover, from the channel the colour moves furthest from white.
            int far = 0;
            for (int c = 1; c < 3; ++c)
                if (255 - target[c] > 255 - target[far]) far = c;
            if (target[far] == 255) continue;
            const double cover = (255.0 - shown[far]) / (255.0 - target[far]);
            if (cover < 0.5 || cover > 1.05) continue;
            bool fits = true;
            for (int c = 0; c < 3; ++c) {
                const double expected = 255.0 - cover * (255.0 - target[c]);
                if (std::abs(shown[c] - expected) > 12) fits = false;
            }
            if (fits) return true;
        }
    }
    return false;
}

// Whether every pixel that is not white is a grey (the text is black on white).
inline bool InkIsGrey(const QImage& image) {
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            QRgb p = image.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) return false;
        }
    }
    return true;
}

}  // namespace kirafu::test

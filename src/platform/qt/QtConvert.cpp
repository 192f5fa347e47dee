/*
 * Turns the program's Shift-JIS texts into Qt strings through the name codec, splits texts with
 * several lines, unpacks colours and converts host paths for Qt's dialogs.
 */
#include "platform/qt/QtConvert.h"

#include <QFile>

#include "platform/NameCodec.h"

namespace kirafu {

QString ToQString(std::string_view sjis) {
    const std::string utf8 = TextToDisplayUtf8(sjis);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString ToQLines(std::string_view sjis) {
    QString lines;
    for (size_t start = 0;;) {
        const size_t end = sjis.find('\n', start);
        // Each line is converted on its own, so the codec never sees a line feed. Splitting "a\nb"
        // converts "a" and "b", and a trailing line feed gives an empty last line.
        lines += ToQString(sjis.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return lines;
        lines += QLatin1Char('\n');
        start = end + 1;
    }
}

QColor ToQColor(Color color) {
    // The low byte is red: 0x0000FF00 gives red 0, green 255 and blue 0.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

std::string HostPathFromQt(const QString& path) {
    // QFile::encodeName uses the locale's file name encoding, so the bytes match what the host's
    // file calls expect.
    return QFile::encodeName(path).toStdString();
}

QString HostPathToQt(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace kirafu

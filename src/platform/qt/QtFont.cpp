/*
 * Names the window's font after a Windows face and maps that name to Linux faces. It makes a
 * 12-pixel font for the screen and point-sized fonts for printers.
 */
#include "platform/qt/QtFont.h"

#include <QApplication>

#include "platform/NameCodec.h"
#include "platform/qt/QtConvert.h"

namespace kirafu {
namespace {

const QString& Family() {
    // Built once from its Shift-JIS name on first use and kept for later calls.
    static const QString family = ToQString(Sjis("ＭＳ Ｐゴシック"));
    return family;
}

}  // namespace

void InstallWindowFont() {
    // Qt tries the substitutes in the order listed.
    QFont::insertSubstitutions(Family(), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                          QStringLiteral("Noto Sans CJK JP")});
    QApplication::setFont(WindowFont());
}

QFont WindowFont() {
    QFont font(Family());
    font.setPixelSize(12);
    // The SansSerif hint guides Qt's fallback when none of the substitutes is installed.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont WindowFontAtPoints(int points) {
    QFont font(Family());
    // A point size, unlike a pixel size, scales with the printer's resolution.
    font.setPointSize(points);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace kirafu

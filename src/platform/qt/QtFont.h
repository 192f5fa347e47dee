// The window's one font: "ＭＳ Ｐゴシック", 12 pixels high, plain. Linux has no such face, so the
// name is kept and resolved to a Japanese proportional Gothic that Debian ships (IPAPGothic from
// fonts-ipafont-gothic); every control, the result screen and the printout use it.
#pragma once

#include <QFont>

namespace kirafu {

// Makes the substitution and sets the font as the application's. Call once, after the
// QApplication exists and before any widget is made.
void InstallWindowFont();
// The font at 12 pixels (the screen) or, with a point size, at that size for a printer.
QFont WindowFont();
QFont WindowFontAtPoints(int points);

}  // namespace kirafu

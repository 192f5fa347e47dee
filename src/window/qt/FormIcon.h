// The window's icon: a result page with a green folder line and a tree of black, red, blue and
// maroon file lines, drawn as a 32 x 32 and a 16 x 16 image of 16 colours.
#pragma once

#include <QIcon>
#include <QImage>

namespace kirafu {

// The image at 16 or 32 pixels, or a multiple of them (48: the 16-pixel design, three times).
QImage FormIconImage(int size);
QIcon FormIcon();
// The 32-pixel design as a scalable picture (SVG).
QString FormIconSvg();
// The 32 x 32 and the 16 x 16 image as a Windows icon file (.ico): 16 colours each, the
// transparent pixels in its mask, the larger first. The Windows build compiles in the one made
// from this design (src/window/win32/kirafu.ico).
QByteArray FormIconIco();

}  // namespace kirafu

// The window's icon: a result page with a green folder line and a tree of black, red, blue and
// maroon file lines, drawn as a 32 x 32 and a 16 x 16 image of 16 colours.
#pragma once

#include <QIcon>
#include <QImage>

namespace kirafu {

QImage FormIconImage(int size);  // 16 or 32
QIcon FormIcon();

}  // namespace kirafu

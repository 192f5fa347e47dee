// The window's one font: "ＭＳ Ｐゴシック", Shift-JIS character set, 12 pixels high, plain. Every
// control, the result screen and the printout use it; the printout at 9 points scaled to the
// printer. Windows has the face itself; elsewhere (Wine) the face name is resolved by the
// system's font substitutes.
#pragma once

#include "platform/win32/Win32Api.h"

namespace kirafu {

// The face's name as the system knows it.
const wchar_t* WindowFontFace();
// The font at 12 pixels for the screen, made once and kept for the life of the process.
HFONT WindowFont();
// A new font at that many points for the device context (a printer's); the caller deletes it.
HFONT MakeWindowFontAtPoints(HDC dc, int points);

}  // namespace kirafu

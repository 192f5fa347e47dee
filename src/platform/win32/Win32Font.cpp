#include "platform/win32/Win32Font.h"

#include <cwchar>

namespace kirafu {
namespace {

// A plain face of the window's name in Shift-JIS, lfHeight pixels high (negative: the
// character height, without the internal leading).
HFONT MakeFont(LONG lfHeight) {
    LOGFONTW f;
    ZeroMemory(&f, sizeof f);
    f.lfHeight = lfHeight;
    f.lfWeight = FW_NORMAL;
    f.lfCharSet = SHIFTJIS_CHARSET;
    f.lfOutPrecision = OUT_DEFAULT_PRECIS;
    f.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    f.lfQuality = DEFAULT_QUALITY;
    f.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    wcsncpy(f.lfFaceName, WindowFontFace(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&f);
}

}  // namespace

const wchar_t* WindowFontFace() {
    return L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF";  // ＭＳ Ｐゴシック
}

HFONT WindowFont() {
    static const HFONT font = MakeFont(-12);
    return font;
}

HFONT MakeWindowFontAtPoints(HDC dc, int points) {
    return MakeFont(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72));
}

}  // namespace kirafu

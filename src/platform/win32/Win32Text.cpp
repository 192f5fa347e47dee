/*
 * Converts Shift-JIS texts to UTF-16 through the name codec, one line at a time for multi-line
 * texts.
 */
#include "platform/win32/Win32Text.h"

#include "platform/NameCodec.h"
#include "platform/win32/Wide.h"

namespace kirafu {

std::wstring ToWide(std::string_view sjis) {
    return WideOf(TextToDisplayUtf8(sjis));
}

std::wstring ToWideLines(std::string_view sjis) {
    std::wstring lines;
    for (size_t start = 0;;) {
        const size_t end = sjis.find('\n', start);
        // For "ab\ncd", "ab" and "cd" are converted separately; the line feed itself never reaches
        // the codec.
        lines += ToWide(sjis.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return lines;
        lines += L'\n';
        start = end + 1;
    }
}

}  // namespace kirafu

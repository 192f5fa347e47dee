/*
 * Converts between UTF-16 and UTF-8 one code point at a time, passing unpaired surrogates through
 * as their three-byte forms so that names round-trip. It also turns host paths into Windows' long
 * form.
 */
#include "platform/win32/Wide.h"

#include <windows.h>

#include "platform/NameCodec.h"

namespace kirafu {
namespace {

bool IsHigh(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

std::string Utf8Of(std::wstring_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t u = static_cast<char16_t>(wide[i]);
        // Only a high surrogate followed by a low one forms a pair: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate goes to AppendUtf8 as itself.
        if (IsHigh(u) && i + 1 < wide.size() && IsLow(static_cast<char16_t>(wide[i + 1]))) {
            u = 0x10000 + ((u - 0xD800) << 10) + (static_cast<char16_t>(wide[i + 1]) - 0xDC00);
            ++i;
        }
        AppendUtf8(out, u);
    }
    return out;
}

std::wstring WideOf(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t u = 0;
        const size_t length = DecodeWtf8(utf8, i, u);
        // A byte that starts no sequence becomes U+FFFD, and decoding resumes at the next byte.
        if (length == 0) {
            out += L'\xFFFD';
            ++i;
            continue;
        }
        i += length;
        // A value above the BMP is split into a pair: 0x1F600 gives D83D DE00.
        if (u >= 0x10000) {
            out += static_cast<wchar_t>(0xD800 + ((u - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((u - 0x10000) & 0x3FF));
        } else {
            out += static_cast<wchar_t>(u);
        }
    }
    return out;
}

std::wstring LongPath(std::wstring_view path) {
    std::wstring p(path);
    const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    if (p.size() >= 4 && separator(p[0]) && separator(p[1]) && (p[2] == L'?' || p[2] == L'.') &&
        separator(p[3]))
        return p;
    // The long form takes the path as it is written: "/", "." and ".." and doubled separators
    // are resolved first, as Windows resolves them in a path of the usual form.
    if (const DWORD size = GetFullPathNameW(p.c_str(), 0, nullptr, nullptr); size > 0) {
        // The first call gave the size including the terminator. The second returns the length
        // without it, so n < size means it fit. On any failure, p stays as it was given.
        std::wstring full(size, L'\0');
        const DWORD n = GetFullPathNameW(p.c_str(), size, full.data(), nullptr);
        if (n > 0 && n < size) {
            full.resize(n);
            p = std::move(full);
        }
    }
    const bool letter = p.size() >= 3 &&
                        ((p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z')) &&
                        p[1] == L':' && p[2] == L'\\';
    if (letter) return L"\\\\?\\" + p;
    // "\\server\share\a" loses its two leading separators and is put under "\\?\UNC\".
    if (p.size() > 2 && p[0] == L'\\' && p[1] == L'\\') return L"\\\\?\\UNC\\" + p.substr(2);
    // Any other result, such as a path GetFullPathNameW could not resolve, comes back without a
    // prefix.
    return p;
}

}  // namespace kirafu

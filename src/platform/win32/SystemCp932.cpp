/*
 * Converts single characters between Unicode and CP932 codes with Windows' own tables for code
 * page 932. A result of 0 means the character has no counterpart.
 */
#include "platform/SystemCp932.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace kirafu {

constexpr UINT kCp932 = 932;

// Windows converts by code page number: nothing to open or close but a check that it has 932.
SystemCp932::SystemCp932() : toUnicode_(nullptr), fromUnicode_(nullptr) {
    // Without code page 932 nothing can be converted, so the program stops at construction.
    if (!IsValidCodePage(kCp932)) {
        std::fputs("kirafu: the system has no CP932 converter (code page 932)\n", stderr);
        std::abort();
    }
}

SystemCp932::~SystemCp932() = default;

char32_t SystemCp932::Decode(uint16_t code) {
    char in[2];
    int length = 0;
    // A code above 0xFF is a two-byte character, lead byte first: 0x82A0 gives the bytes 0x82 and
    // 0xA0.
    if (code > 0xFF) in[length++] = static_cast<char>(code >> 8);
    in[length++] = static_cast<char>(code & 0xFF);
    wchar_t out[2];
    // Exactly one UTF-16 unit must come out. Invalid bytes, or any other count, give 0.
    if (MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, in, length, out, 2) != 1) return 0;
    return static_cast<char16_t>(out[0]);
}

uint16_t SystemCp932::Encode(char32_t u) {
    // Only BMP characters are tried, and NUL and surrogates are excluded.
    if (u == 0 || u > 0xFFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
    const wchar_t in = static_cast<wchar_t>(u);
    char out[4];
    BOOL defaulted = FALSE;
    const int n = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, &in, 1, out, sizeof out,
                                      nullptr, &defaulted);
    // With best fit off, defaulted means CP932 has no form for the character, so 0 is returned
    // rather than a substitute.
    if (defaulted) return 0;
    if (n == 1) return static_cast<unsigned char>(out[0]);
    if (n == 2)
        return static_cast<uint16_t>((static_cast<unsigned char>(out[0]) << 8) |
                                     static_cast<unsigned char>(out[1]));
    return 0;
}

}  // namespace kirafu

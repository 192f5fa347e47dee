/*
 * Converts single CP932 codes to and from one Unicode code point through two C-library iconv
 * converters, one for each direction, opened for the object's life. Each conversion resets its
 * converter's shift state first, so no call depends on an earlier one. A code that does not
 * convert to exactly one character in the other encoding gives 0.
 */
#include "platform/SystemCp932.h"

#include <iconv.h>

#include <cstdio>
#include <cstdlib>

namespace kirafu {
namespace {

iconv_t AsIconv(void* p) {
    return static_cast<iconv_t>(p);
}

// Converts `in` through the converter; the bytes out, or none when it fails.
size_t Convert(void* converter, const char* in, size_t inLength, char* out, size_t outSize) {
    iconv_t cd = AsIconv(converter);
    // Resets the converter's state, so bytes left over from an earlier failed call cannot change
    // this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* ip = const_cast<char*>(in);
    char* op = out;
    size_t il = inLength, ol = outSize;
    // The whole input must be consumed; a partial conversion counts as a failure, just like an
    // error from iconv.
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return 0;
    return outSize - ol;
}

}  // namespace

SystemCp932::SystemCp932()
    : toUnicode_(iconv_open("UTF-32LE", "CP932")), fromUnicode_(iconv_open("CP932", "UTF-32LE")) {
    // iconv_open reports failure as (iconv_t)-1, not as null; without both converters the program
    // cannot go on, so it stops.
    if (toUnicode_ == reinterpret_cast<void*>(-1) || fromUnicode_ == reinterpret_cast<void*>(-1)) {
        std::fputs("kirafu: the CP932 converter of the C library is missing\n", stderr);
        std::abort();
    }
}

SystemCp932::~SystemCp932() {
    iconv_close(AsIconv(toUnicode_));
    iconv_close(AsIconv(fromUnicode_));
}

char32_t SystemCp932::Decode(uint16_t code) {
    char in[2];
    size_t length = 0;
    // Codes above 0xFF are two bytes, lead byte first: 0x82A0 becomes 0x82 then 0xA0. Smaller
    // codes are a single byte.
    if (code > 0xFF) in[length++] = static_cast<char>(code >> 8);
    in[length++] = static_cast<char>(code & 0xFF);
    char32_t u = 0;
    // Anything but exactly four bytes of UTF-32 output, meaning one code point, gives 0.
    if (Convert(toUnicode_, in, length, reinterpret_cast<char*>(&u), sizeof u) != sizeof u)
        return 0;
    return u;
}

uint16_t SystemCp932::Encode(char32_t u) {
    char out[4];
    const size_t n =
        Convert(fromUnicode_, reinterpret_cast<const char*>(&u), sizeof u, out, sizeof out);
    if (n == 1) return static_cast<unsigned char>(out[0]);
    // Two output bytes are packed lead byte first: 0x82 and 0xA0 give 0x82A0.
    if (n == 2)
        return static_cast<uint16_t>((static_cast<unsigned char>(out[0]) << 8) |
                                     static_cast<unsigned char>(out[1]));
    return 0;
}

}  // namespace kirafu

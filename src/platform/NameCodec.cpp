#include "platform/NameCodec.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/SystemCp932.h"

namespace kirafu {
namespace {

// The CP932 tables, built once from the system's CP932 converter.
//   decode[code] : the Unicode character of a CP932 code (single byte or lead << 8 | trail), 0
//                  when the code means nothing;
//   encode[u]    : the CP932 code of a BMP character u, only where decoding that code gives u
//                  again, 0 otherwise. CP932 has no character outside the BMP.
struct Cp932Tables {
    std::vector<char32_t> decode = std::vector<char32_t>(0x10000, 0);
    std::vector<uint16_t> encode = std::vector<uint16_t>(0x10000, 0);

    Cp932Tables() {
        SystemCp932 system;
        // A code counts when it means a character and that character converts back to it.
        auto tryCode = [&](uint16_t code) {
            const char32_t u = system.Decode(code);
            if (u == 0 || u > 0xFFFF) return;
            decode[code] = u;
            if (system.Encode(u) == code) encode[u] = code;
        };
        for (unsigned b = 0x20; b < 0x7F; ++b) tryCode(static_cast<uint16_t>(b));
        for (unsigned b = 0xA1; b <= 0xDF; ++b) tryCode(static_cast<uint16_t>(b));
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F) continue;
                tryCode(static_cast<uint16_t>(lead << 8 | trail));
            }
        }
    }
};

const Cp932Tables& Tables932() {
    static const Cp932Tables tables;
    return tables;
}

constexpr char kHex[] = "0123456789ABCDEF";

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (unsigned char c : bytes) {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
}

void AppendCode(std::string& out, uint16_t code) {
    if (code > 0xFF) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
}

// The character a terminal is shown for u: a C0 control or DEL as its picture (U+2400 on,
// U+2421 for DEL), a C1 control as U+FFFD, any other character as it is.
char32_t Visible(char32_t u) {
    if (u < 0x20) return 0x2400 + u;
    if (u == 0x7F) return U'\u2421';
    if (u >= 0x80 && u <= 0x9F) return U'\uFFFD';
    return u;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The CP932 character at position i of text: its length (1 or 2) and its code.
size_t CodeAt(std::string_view text, size_t i, uint16_t& code) {
    auto c = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(c) && i + 1 < text.size()) {
        code = static_cast<uint16_t>(c << 8 | static_cast<unsigned char>(text[i + 1]));
        return 2;
    }
    code = c;
    return 1;
}

}  // namespace

namespace {

// The sequence at i as DecodeUtf8 reads it; a surrogate's three bytes are taken when
// `surrogates` says so.
size_t DecodeSequence(std::string_view s, size_t i, char32_t& u, bool surrogates) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    unsigned char c = b(0);
    size_t len;
    if (c < 0x80) {
        u = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        u = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        u = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        u = c & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        u = (u << 6) | (b(k) & 0x3F);
    }
    if ((len == 3 && u < 0x800) || (len == 4 && (u < 0x10000 || u > 0x10FFFF)) ||
        (!surrogates && u >= 0xD800 && u <= 0xDFFF))
        return 0;
    return len;
}

}  // namespace

size_t DecodeUtf8(std::string_view s, size_t i, char32_t& u) {
    return DecodeSequence(s, i, u, false);
}

size_t DecodeWtf8(std::string_view s, size_t i, char32_t& u) {
    return DecodeSequence(s, i, u, true);
}

void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

void AppendHostNameAsText(std::string& out, std::string_view host) {
    const Cp932Tables* tables = nullptr;
    size_t i = 0;
    auto plain = [](unsigned char c) { return c >= 0x20 && c < 0x7F && c != '\\' && c != '%'; };
    while (i < host.size()) {
        auto c = static_cast<unsigned char>(host[i]);
        if (plain(c)) {  // a run of printable ASCII goes over as it is
            size_t end = i + 1;
            while (end < host.size() && plain(static_cast<unsigned char>(host[end]))) ++end;
            out.append(host, i, end - i);
            i = end;
            continue;
        }
        if (c < 0x80) {  // control byte, "\" or "%"
            AppendEscaped(out, host.substr(i, 1));
            ++i;
            continue;
        }
        char32_t u = 0;
        size_t len = DecodeUtf8(host, i, u);
        if (len == 0) {  // not UTF-8: escape this one byte and go on with the next
            AppendEscaped(out, host.substr(i, 1));
            ++i;
            continue;
        }
        if (!tables) tables = &Tables932();
        uint16_t code = u <= 0xFFFF ? tables->encode[u] : 0;
        if (code != 0)
            AppendCode(out, code);
        else
            AppendEscaped(out, host.substr(i, len));
        i += len;
    }
}

std::string HostNameToText(std::string_view host) {
    std::string out;
    out.reserve(host.size());
    AppendHostNameAsText(out, host);
    return out;
}

namespace {

// A Shift-JIS text as UTF-8. With `unescape`, "%XX" gives back the byte XX; a byte sequence
// that is no CP932 character is kept as it is, or with `replaceUnknown` becomes U+FFFD; with
// `visible`, control characters become their pictures (U+2400 on) and C1 controls U+FFFD.
std::string Cp932ToUtf8(std::string_view text, bool unescape, bool replaceUnknown,
                        bool visible = false) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    const Cp932Tables* tables = nullptr;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (unescape && c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) << 4 | HexValue(text[i + 2]));
            i += 3;
            continue;
        }
        if (c >= 0x20 && c < 0x7F && c != '%') {
            // A run of printable ASCII goes over as it is, in one piece.
            size_t end = i + 1;
            while (end < text.size()) {
                auto d = static_cast<unsigned char>(text[end]);
                if (d < 0x20 || d >= 0x7F || d == '%') break;
                ++end;
            }
            out.append(text, i, end - i);
            i = end;
            continue;
        }
        if (c < 0x80) {
            if (visible)
                AppendUtf8(out, Visible(c));
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (!tables) tables = &Tables932();
        uint16_t code = 0;
        size_t len = CodeAt(text, i, code);
        char32_t u = tables->decode[code];
        if (visible && u != 0) u = Visible(u);
        if (u != 0)
            AppendUtf8(out, u);
        else if (replaceUnknown)
            AppendUtf8(out, U'\uFFFD');
        else
            out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace

std::string TextToHostName(std::string_view text) {
    return Cp932ToUtf8(text, true, false);
}

std::string TextToUtf8(std::string_view sjis) {
    return Cp932ToUtf8(sjis, false, true);
}

std::string TextToDisplayUtf8(std::string_view sjis) {
    return Cp932ToUtf8(sjis, false, true, true);
}

std::string HostToDisplayUtf8(std::string_view host) {
    std::string out;
    out.reserve(host.size());
    for (size_t i = 0; i < host.size();) {
        char32_t u = 0;
        size_t len = DecodeUtf8(host, i, u);
        if (len == 0) {  // a byte that is not UTF-8: one replacement character for it
            u = U'\uFFFD';
            len = 1;
        }
        AppendUtf8(out, Visible(u));
        i += len;
    }
    return out;
}

std::string Sjis(std::string_view utf8) {
    const Cp932Tables& tables = Tables932();
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t u = 0;
        size_t len = DecodeUtf8(utf8, i, u);
        uint16_t code = (len != 0 && u <= 0xFFFF)
                            ? (u < 0x80 ? static_cast<uint16_t>(u) : tables.encode[u])
                            : 0;
        if (len == 0 || (code == 0 && u != 0)) {
            std::fprintf(stderr, "kirafu: program text without a CP932 form: %.*s\n",
                         static_cast<int>(utf8.size()), utf8.data());
            std::abort();
        }
        AppendCode(out, code);
        i += len;
    }
    return out;
}

}  // namespace kirafu

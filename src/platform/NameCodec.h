// Conversion between host names (bytes, normally UTF-8) and the program's Shift-JIS (CP932)
// texts.
//
// HostNameToText is deterministic and reversible (TextToHostName undoes it):
//  - printable ASCII other than "\" and "%" stays as it is;
//  - a UTF-8 character whose CP932 form converts back to the same character becomes that
//    CP932 character;
//  - everything else (characters CP932 lacks or folds onto another, invalid UTF-8, the control
//    bytes 0x00-0x1F and 0x7F, "\" and "%") becomes "%" and two upper-case hex digits per
//    original byte.
// So a name can never put a line end, a path separator or an end-marker line into a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kirafu {

// One host file name (or path component) as a Shift-JIS text.
std::string HostNameToText(std::string_view host);
// Appends the converted name to out (the hot path of the folder walk).
void AppendHostNameAsText(std::string& out, std::string_view host);

// The host bytes of a text made by HostNameToText. A text that no host name gives (a stray
// "%", bytes that are not CP932) is taken as faithfully as possible: CP932 characters become
// UTF-8, a "%" not followed by two hex digits stays "%", other bytes are kept as they are.
std::string TextToHostName(std::string_view text);

// A program text written in UTF-8 in the source, as Shift-JIS. Every character must exist in
// CP932 (checked: an unknown one is a programming error and aborts).
std::string Sjis(std::string_view utf8);

// A Shift-JIS text as UTF-8 for a terminal: CP932 characters are converted, escapes stay as
// written, a byte that is not CP932 becomes U+FFFD.
std::string TextToUtf8(std::string_view sjis);

// As TextToUtf8, for showing: control characters become their pictures ("␛" for ESC, U+2400
// on; "␡" for DEL) and C1 controls U+FFFD, so that no text read from a file can steer a
// terminal or break a drawing.
std::string TextToDisplayUtf8(std::string_view sjis);

// Host bytes (what the user typed, say) as UTF-8 for showing: well-formed UTF-8 stays, C0
// controls and DEL become their pictures as in TextToDisplayUtf8, C1 controls and each byte
// that is not UTF-8 become U+FFFD.
std::string HostToDisplayUtf8(std::string_view host);

// The length (1 to 4) of the well-formed UTF-8 sequence at position i of s, its character in u;
// 0 when the bytes there are not well-formed UTF-8 (overlong forms, surrogates and values past
// U+10FFFF included). The program's one UTF-8 decoder.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& u);
// DecodeUtf8 that also takes the three bytes of a surrogate (WTF-8): a Windows name can hold one
// standing alone, and it is carried through the program as those bytes.
size_t DecodeWtf8(std::string_view s, size_t i, char32_t& u);
// Appends the UTF-8 bytes of u (a surrogate's three bytes, as WTF-8 writes it).
void AppendUtf8(std::string& out, char32_t u);

// True when the byte starts a two-byte Shift-JIS character.
constexpr bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace kirafu

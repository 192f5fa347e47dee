/*
 * Turns the remembered drive letters into their state-file text and back. FormatLetterMemory
 * writes the header line, then one line per entry with the identity escaped. ParseLetterMemory
 * checks the header, takes each line apart at fixed columns and unescapes the identity. It rejects
 * the whole text on any flaw, or on a letter or identity seen twice, and sorts what it keeps by
 * letter.
 */
#include "platform/posix/LetterMemory.h"

#include <algorithm>
#include <set>

namespace kirafu {
namespace {

constexpr std::string_view kHeader = "kirafu drive letters 1";

// Covers bytes 0 to 32, DEL and the backslash, so an escaped identity holds no blank or line feed
// to break the line's form.
bool NeedsEscape(unsigned char c) {
    return c <= ' ' || c == 0x7F || c == '\\';
}

std::string Escape(std::string_view s) {
    std::string out;
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (NeedsEscape(c)) {
            out += '\\';
            // Three octal digits, high bits first: a blank (0x20) becomes \040 and a backslash
            // (0x5C) becomes \134.
            out += static_cast<char>('0' + (c >> 6));
            out += static_cast<char>('0' + ((c >> 3) & 7));
            out += static_cast<char>('0' + (c & 7));
        } else {
            out += ch;
        }
    }
    return out;
}

// Undoes Escape; nothing for a text Escape cannot have made.
std::optional<std::string> Unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c != '\\') {
            // A bare byte that Escape would have escaped means Escape did not make this text.
            if (NeedsEscape(c)) return std::nullopt;
            out += s[i];
            continue;
        }
        if (i + 3 >= s.size()) return std::nullopt;
        int value = 0;
        for (size_t k = 1; k <= 3; ++k) {
            char d = s[i + k];
            if (d < '0' || d > '7') return std::nullopt;
            value = value * 8 + (d - '0');
        }
        // Three digits reach 511. A value above 0xFF, or a byte needing no escape, is a form
        // Escape never writes.
        if (value > 0xFF || !NeedsEscape(static_cast<unsigned char>(value))) return std::nullopt;
        out += static_cast<char>(value);
        i += 3;
    }
    return out;
}

bool IsDate(std::string_view s) {
    // Checks only the YYYY-MM-DD shape: digits and dashes in place, with no check that the month
    // or day exists.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

}  // namespace

std::string FormatLetterMemory(const LetterMemory& memory) {
    std::string text(kHeader);
    text += '\n';
    for (const RememberedLetter& r : memory) {
        text += r.letter;
        text += ' ';
        text += r.lastSeen;
        text += ' ';
        text += Escape(r.identity);
        text += '\n';
    }
    return text;
}

std::optional<LetterMemory> ParseLetterMemory(std::string_view text) {
    // The header and its line feed must open the text exactly.
    if (text.substr(0, kHeader.size() + 1) != std::string(kHeader) + '\n') return std::nullopt;
    text.remove_prefix(kHeader.size() + 1);
    LetterMemory memory;
    std::set<std::string> identities;
    std::set<char> letters;
    while (!text.empty()) {
        size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        // "L YYYY-MM-DD I..."
        if (line.size() < 14 || line[1] != ' ' || line[12] != ' ') return std::nullopt;
        RememberedLetter r;
        r.letter = line[0];
        r.lastSeen = std::string(line.substr(2, 10));
        auto identity = Unescape(line.substr(13));
        // The letter must be D to Z, and the identity must not be empty once unescaped.
        if (r.letter < 'D' || r.letter > 'Z' || !IsDate(r.lastSeen) || !identity ||
            identity->empty())
            return std::nullopt;
        r.identity = std::move(*identity);
        // A repeated identity or letter damages the whole text, not just this line.
        if (!identities.insert(r.identity).second || !letters.insert(r.letter).second)
            return std::nullopt;
        memory.push_back(std::move(r));
    }
    // Lines may come in any order; the result is by letter regardless.
    std::sort(memory.begin(), memory.end(),
              [](const auto& a, const auto& b) { return a.letter < b.letter; });
    return memory;
}

}  // namespace kirafu

// The drive letters remembered for filesystems, and their text form in the state file.
//
// The text is a first line "kirafu drive letters 1" and then one line a letter:
//     LETTER LAST-SEEN IDENTITY
// e.g. "E 2025-03-01 UUID=0b6c2a6e-5d1f-4d8e-9a57-3c1f2b1f7e0a". LAST-SEEN is the last day
// (UTC, YYYY-MM-DD) the filesystem was present. In IDENTITY, bytes up to the blank, DEL and
// "\" are written as "\" and three octal digits. Every line ends with a line feed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kirafu {

struct RememberedLetter {
    char letter = 'D';     // 'D' to 'Z'
    std::string identity;  // what the filesystem is known by (see DriveLetters.h)
    std::string lastSeen;  // "YYYY-MM-DD"
    bool operator==(const RememberedLetter&) const = default;
};

// Sorted by letter; a letter and an identity appear at most once.
using LetterMemory = std::vector<RememberedLetter>;

std::string FormatLetterMemory(const LetterMemory& memory);
// The memory of a text made by FormatLetterMemory; nothing when the text is damaged in any way
// (cut short, a line out of form, a letter or identity twice).
std::optional<LetterMemory> ParseLetterMemory(std::string_view text);

}  // namespace kirafu

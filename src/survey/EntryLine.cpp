/*
 * Builds the entry line a survey keeps for each file and takes it apart again. AppendEntryTail
 * writes the dot leader, size value and moment. ParseEntryLine reverses this: it finds the size
 * before the last " KB " and accepts it only behind the exact leader its digit count calls for.
 * MakeEntryLine and AppendEntryLine add the drive path and name in front, one returning a new
 * string, the other extending the caller's buffer.
 */
#include "survey/EntryLine.h"

#include <charconv>

namespace kirafu {
namespace {

// Dot leaders by the length of the size text: 1, 2, 3, 4 or more characters.
constexpr std::string_view kLeaders[] = {" . . . . . ", " . . . . ", " . . . ", " . . "};

// Writes only the last two digits of v, zero-padded: 2003 / 100 = 20 gives "20", and 7 gives "07".
void AppendTwoDigits(std::string& out, int v) {
    out += static_cast<char>('0' + (v / 10) % 10);
    out += static_cast<char>('0' + v % 10);
}

}  // namespace

int64_t SizeValue(int64_t bytes) {
    // 0 bytes gives 1, 1023 gives 1, 1024 gives 2, and 20000 gives 20.
    return bytes / 1024 + 1;
}

void AppendEntryTail(std::string& out, int64_t bytes, const LocalMoment& t) {
    // 24 characters hold any int64 in decimal, so to_chars always has room.
    char size[24];
    auto res = std::to_chars(size, size + sizeof size, SizeValue(bytes));
    auto sizeLen = static_cast<size_t>(res.ptr - size);
    // The leader loses two characters per digit up to four: a size of 20 gives " . . . . 20". Five
    // or more digits share the shortest leader.
    out += kLeaders[sizeLen >= 4 ? 3 : sizeLen - 1];
    out.append(size, sizeLen);
    out += " KB ";
    // The century of the real year, then the date text and, unless it is exactly midnight,
    // a blank and the time text.
    AppendTwoDigits(out, t.year / 100);
    AppendTwoDigits(out, t.year % 100);
    out += '/';
    AppendTwoDigits(out, t.month);
    out += '/';
    AppendTwoDigits(out, t.day);
    if (t.hour != 0 || t.minute != 0 || t.second != 0) {
        out += ' ';
        // The hour has no leading zero, as in 9:05:08.
        if (t.hour >= 10) out += static_cast<char>('0' + t.hour / 10);
        out += static_cast<char>('0' + t.hour % 10);
        out += ':';
        AppendTwoDigits(out, t.minute);
        out += ':';
        AppendTwoDigits(out, t.second);
    }
}

std::optional<EntryParts> ParseEntryLine(std::string_view line) {
    // The last " KB " is used, so a name that contains " KB " still parses.
    const size_t kb = line.rfind(" KB ");
    if (kb == std::string_view::npos) return std::nullopt;
    size_t sizeStart = kb;
    while (sizeStart > 0 && line[sizeStart - 1] >= '0' && line[sizeStart - 1] <= '9') --sizeStart;
    const size_t sizeLen = kb - sizeStart;
    // Capping the size at 18 digits keeps it within int64, so from_chars cannot overflow.
    if (sizeLen == 0 || sizeLen > 18) return std::nullopt;
    const std::string_view leader = kLeaders[sizeLen >= 4 ? 3 : sizeLen - 1];
    // The leader must match exactly what AppendEntryTail writes for this digit count, so "a . . 20
    // KB " is refused.
    if (sizeStart < leader.size() ||
        line.substr(sizeStart - leader.size(), leader.size()) != leader)
        return std::nullopt;
    int64_t size = 0;
    std::from_chars(line.data() + sizeStart, line.data() + kb, size);
    return EntryParts{line.substr(0, sizeStart - leader.size()), size, line.substr(kb + 4)};
}

std::string MakeEntryTail(int64_t bytes, const LocalMoment& time) {
    std::string tail;
    AppendEntryTail(tail, bytes, time);
    return tail;
}

std::string MakeEntryLine(std::string_view driveRoot, std::string_view folderPath,
                          std::string_view name, std::string_view tail) {
    std::string line;
    line.reserve(driveRoot.size() + folderPath.size() + 1 + name.size() + tail.size());
    line.append(driveRoot).append(folderPath).append("\\").append(name).append(tail);
    return line;
}

void AppendEntryLine(std::string& out, std::string_view folder, std::string_view name,
                     int64_t bytes, const LocalMoment& time) {
    out.append(folder).append("\\").append(name);
    AppendEntryTail(out, bytes, time);
}

}  // namespace kirafu

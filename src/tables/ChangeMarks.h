// The change marks: the byte after the entry line of every change in ResultList, and so the last
// byte of its line in the result tree, the display lines and the result log.
#pragma once

namespace kirafu {

inline constexpr char kAddedMark = '+';        // a file the survey found and the baseline lacks
inline constexpr char kDeletedMark = '-';      // a file the baseline holds and the survey lacks
inline constexpr char kNewVersionMark = '*';   // the new version of an overwritten file
inline constexpr char kLostVersionMark = '!';  // the old version an overwrite replaced

}  // namespace kirafu

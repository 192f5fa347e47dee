// The changed entries a result tree shows, read back from its display lines: the inverse of the
// tree's layout, for a past log whose ResultList is long gone.
//
// A drive heading ("C:<Drive>") starts a drive; a folder heading at depth d (d - 1 tree columns
// "│　　" or "　　　", then "├─" or "└─", the name, "<Folder>") names the folder of that depth;
// a file line at depth d gives the entry drive + "\" + the d - 1 folders above it + "\" + its
// leaf text (name, entry tail, change mark). Lines of other shapes (the period header, the
// no-change message, the empty closing lines) give nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kirafu {

// Entries as ResultList holds them: an entry line followed by its change mark.
std::vector<std::string> TreeEntries(const std::vector<std::string_view>& displayLines);

}  // namespace kirafu

// Host names and paths between the program's UTF-8 and Windows' UTF-16.
//
// Windows names are sequences of 16-bit units that need not be well-formed UTF-16: a surrogate
// may stand alone. Such a unit is written as the three bytes UTF-8 would give its value (the
// form known as WTF-8), so every name Windows gives comes back to the same units; the name codec
// then escapes those bytes as it escapes any other it cannot carry, and Linux writes the same
// line for a name of the same bytes.
#pragma once

#include <string>
#include <string_view>

namespace kirafu {

// UTF-16 (unpaired surrogates included) to UTF-8 (WTF-8 for those).
std::string Utf8Of(std::wstring_view wide);
// UTF-8 or WTF-8 to UTF-16. A byte that starts no well-formed sequence becomes U+FFFD, which
// names nothing the program made.
std::wstring WideOf(std::string_view utf8);

// A host path in Windows' long form, which no path limit applies to: "C:\a" gives "\\?\C:\a"
// and "\\server\share\a" gives "\\?\UNC\server\share\a". "/", ".", ".." and doubled
// separators are resolved first, as Windows resolves them in a path of the usual form (a
// relative path against the current folder). A path in the long form already comes back as it
// is.
std::wstring LongPath(std::wstring_view path);

}  // namespace kirafu

// The edge between the program's Shift-JIS texts and the Windows API's UTF-16: every text the
// window shows passes through here, converted by the name codec, so no text of the program
// exists twice. Host paths go through Wide.h.
#pragma once

#include <string>
#include <string_view>

namespace kirafu {

// A Shift-JIS text for a control, control characters shown as their pictures.
std::wstring ToWide(std::string_view sjis);
// The same for a text of several lines: a line feed starts a new line (a message box's).
std::wstring ToWideLines(std::string_view sjis);

}  // namespace kirafu

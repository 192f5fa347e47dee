// How this system writes host paths (the backend's rules): "/usr/share" on Linux, "C:\Data" on
// Windows. Host paths are byte strings in UTF-8 on every system; the drive table and the name
// codec take them apart with these rules only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kirafu {

// The separator the program puts between the parts of a host path.
char HostSeparator();
// Whether a byte separates the parts of a host path ("/"; on Windows "\" too).
bool IsHostSeparator(char c);
// The length of the root of an absolute host path ("/" → 1; "C:\" → 3); 0 when the path is not
// absolute.
size_t HostRootLength(std::string_view path);
// Whether two host paths, or two parts of them, name the same (byte for byte on Linux; on
// Windows letters match in either case).
bool SameHostPath(std::string_view a, std::string_view b);
// The host path made absolute against the current folder, with "." and ".." parts resolved as
// text (a ".." takes the part before it away, whatever that part is).
std::string AbsoluteHostPath(const std::string& path);

}  // namespace kirafu

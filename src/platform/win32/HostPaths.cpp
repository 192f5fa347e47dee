/*
 * Applies Windows path rules to UTF-8 paths: "\" or "/" as a separator, the length of a drive or
 * UNC root, comparison that ignores case, and completion to an absolute path, converting to wide
 * strings for the Windows calls.
 */
#include "platform/HostPaths.h"

#include <windows.h>

#include <string>

#include "platform/win32/Wide.h"

namespace kirafu {

char HostSeparator() {
    return '\\';
}

bool IsHostSeparator(char c) {
    return c == '\\' || c == '/';
}

// "C:\" and "C:/"; "\\server\share\" (or "\\server\share" at the end of the path).
size_t HostRootLength(std::string_view path) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // A drive root needs its separator, so "C:" alone or "C:x" gives 0.
    if (path.size() >= 3 && letter(path[0]) && path[1] == ':' && IsHostSeparator(path[2])) return 3;
    if (path.size() < 3 || !IsHostSeparator(path[0]) || !IsHostSeparator(path[1])) return 0;
    size_t i = 2;
    const auto part = [&] {
        const size_t start = i;
        while (i < path.size() && !IsHostSeparator(path[i])) ++i;
        return i > start;
    };
    // For "\\server\share\dir" the first part stops at 8, the second runs from 9 to 14, and the
    // result is 15, the length of "\\server\share\"; for "\\server\share" it is 14.
    if (!part() || i == path.size()) return 0;  // a server without a share
    ++i;
    if (!part()) return 0;
    return i < path.size() ? i + 1 : i;
}

// Windows compares names in either case (its own upper-case table), and takes "/" for "\".
bool SameHostPath(std::string_view a, std::string_view b) {
    std::wstring wa = WideOf(a), wb = WideOf(b);
    for (std::wstring* w : {&wa, &wb})
        for (wchar_t& c : *w)
            if (c == L'/') c = L'\\';
    // TRUE makes the comparison ignore case, and passing both lengths means no terminator is
    // needed.
    return CompareStringOrdinal(wa.data(), static_cast<int>(wa.size()), wb.data(),
                                static_cast<int>(wb.size()), TRUE) == CSTR_EQUAL;
}

std::string AbsoluteHostPath(const std::string& path) {
    const std::wstring wide = WideOf(path);
    // The first call gives the size needed including the terminator; the second gives the length
    // written without it, so n >= size means the result grew in between; either failure returns
    // the path as given.
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD n = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (n == 0 || n >= size) return path;
    full.resize(n);
    return Utf8Of(full);
}

}  // namespace kirafu

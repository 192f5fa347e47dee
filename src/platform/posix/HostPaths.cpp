/*
 * POSIX path rules: '/' alone separates, the root is one leading slash, and paths match byte for
 * byte.
 */
#include "platform/HostPaths.h"

#include <filesystem>

namespace kirafu {

char HostSeparator() {
    return '/';
}

bool IsHostSeparator(char c) {
    return c == '/';
}

size_t HostRootLength(std::string_view path) {
    return !path.empty() && path[0] == '/' ? 1 : 0;
}

bool SameHostPath(std::string_view a, std::string_view b) {
    return a == b;
}

std::string AbsoluteHostPath(const std::string& path) {
    std::error_code ec;
    // On error the path comes back empty instead of throwing.
    return std::filesystem::absolute(path, ec).lexically_normal().string();
}

}  // namespace kirafu

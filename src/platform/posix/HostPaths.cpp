#include "platform/HostPaths.h"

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

}  // namespace kirafu

/*
 * The program's arguments without its own name, and environment lookups where an unset variable
 * gives no value.
 */
#include "platform/Program.h"

#include <cstdlib>

namespace kirafu {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    // Skips argv[0]: with argc 3 the result holds argv[1] and argv[2], and with argc 1 it is
    // empty.
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::optional<std::string> EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace kirafu

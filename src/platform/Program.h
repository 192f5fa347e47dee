// What a program gets from the system when it starts.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kirafu {

// The program's arguments after its own name, as UTF-8 (on Windows from the wide command line,
// not from argv's code page). argc and argv are main's.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The value of an environment variable as UTF-8 (on Windows from the wide environment), or
// nothing when it is not set.
std::optional<std::string> EnvironmentValue(const char* name);

}  // namespace kirafu

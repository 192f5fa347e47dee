// Running a program as a user runs it, without a shell: its arguments as given, in a chosen
// folder, with variables added to the environment, standard input empty, standard output and
// standard error kept (to files, so nothing blocks however much it writes).
#pragma once

#include <string>
#include <vector>

namespace kirafu::test {

struct ProgramRun {
    int code = -1;  // the exit code; -1 when it did not end by itself
    std::string out, err;
};

// program and args are UTF-8 (on Windows passed through the wide command line); environment
// holds "NAME=VALUE" items added to this process's own.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& folder, const std::vector<std::string>& environment);

}  // namespace kirafu::test

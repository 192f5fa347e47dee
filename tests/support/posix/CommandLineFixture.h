// kirafu-cli run as a user runs it, from a shell, on a drive in a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Locales.h"
#include "support/TempDrive.h"

namespace kirafu::test {

namespace fs = std::filesystem;

struct Outcome {
    int code;
    std::string out, err;
};

class CommandLine : public testing::Test {
  protected:
    // Runs kirafu-cli with the drive table "T=<drive root>" and the variables of `locale` from
    // folder `cwd` (default: root).
    Outcome Run(const std::string& args, const std::string& cwd = "") {
        std::string outFile = scratch + "/out", errFile = scratch + "/err";
        std::string command = "cd '" + (cwd.empty() ? drive.root() : cwd) + "' && " +
                              ShellAssignments(locale) + "KIRAFU_DRIVES='T=" + drive.root() + "' " +
                              runAs + "'" + KIRAFU_CLI + "' " + args + " >'" + outFile + "' 2>'" +
                              errFile + "'";
        int status = std::system(command.c_str());
        Outcome o{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(outFile), Slurp(errFile)};
        return o;
    }
    // As Run, with standard output sent where `redirect` says (shell syntax after the command:
    // ">/dev/full", "| head -c 1 >file"); the code is kirafu-cli's own, 128 + N when signal N
    // ended it, and `out` is left empty.
    Outcome RunRedirected(const std::string& args, const std::string& redirect) {
        std::string codeFile = scratch + "/code", errFile = scratch + "/err";
        std::string command = "cd '" + drive.root() + "' && { " + ShellAssignments(locale) +
                              "KIRAFU_DRIVES='T=" + drive.root() + "' " + runAs + "'" + KIRAFU_CLI +
                              "' " + args + " 2>'" + errFile + "'; echo $? >'" + codeFile +
                              "'; } " + redirect;
        std::system(command.c_str());
        const std::string code = Slurp(codeFile);
        return {code.empty() ? -1 : std::stoi(code), "", Slurp(errFile)};
    }
    static std::string Slurp(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    std::string LogBytes() {
        std::string found;
        for (const auto& e : fs::directory_iterator(drive.Host("Kirafu")))
            if (e.path().filename().string().rfind("KF", 0) == 0) found = e.path().string();
        EXPECT_FALSE(found.empty()) << "no result log";
        return Slurp(found);
    }

    TempDrive drive;
    std::string runAs;  // a command the program is started through (another user, say)
    // The locale the program runs in (see Locales.h); the tests' own when empty.
    std::vector<std::string> locale;
    std::string scratch = [] {
        std::string p = (fs::temp_directory_path() / "kirafu-cli-XXXXXX").string();
        return std::string(mkdtemp(p.data()));
    }();
    ~CommandLine() override { fs::remove_all(scratch); }
};

}  // namespace kirafu::test

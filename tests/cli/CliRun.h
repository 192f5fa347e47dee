// kirafu-cli run as a user runs it, without a shell, on a drive in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HostFiles.h"
#include "support/Locales.h"
#include "support/ProgramRun.h"
#include "support/TempDrive.h"

namespace kirafu::test {

class CliRun : public testing::Test {
  protected:
    // Runs kirafu-cli with the drive table "T=<drive root>" and the variables of `locale` in
    // folder `folder` (default: the root).
    ProgramRun Run(const std::vector<std::string>& args, const std::string& folder = "") {
        static const std::string cli = std::filesystem::absolute(KIRAFU_CLI).string();
        std::vector<std::string> environment = locale;
        environment.push_back("KIRAFU_DRIVES=T=" + drive.root());
        return RunProgram(cli, args, folder.empty() ? drive.root() : folder, environment);
    }
    // The name of the (last) result log in the data folder.
    std::string LogName() {
        std::string found;
        for (const auto& e : std::filesystem::directory_iterator(FsPath(drive.Host("Kirafu"))))
            if (e.path().filename().string().rfind("KF", 0) == 0)
                found = e.path().filename().string();
        EXPECT_FALSE(found.empty()) << "no result log";
        return found;
    }
    std::string LogBytes() { return drive.ReadAll("Kirafu/" + LogName()); }

    TempDrive drive;
    // The locale the program runs in (see Locales.h); the tests' own when empty. The system's
    // texts are Japanese in any; the program's own words are English but in a Japanese one.
    std::vector<std::string> locale;
};

}  // namespace kirafu::test

// kirafu-cli run as a user runs it, without a shell, on a drive in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HostFiles.h"
#include "support/ProgramRun.h"
#include "support/TempDrive.h"

namespace kirafu::test {

class CliRun : public testing::Test {
  protected:
    // Runs kirafu-cli with the drive table "T=<drive root>" in folder `folder` (default: the
    // root).
    ProgramRun Run(const std::vector<std::string>& args, const std::string& folder = "") {
        static const std::string cli = std::filesystem::absolute(KIRAFU_CLI).string();
        return RunProgram(cli, args, folder.empty() ? drive.root() : folder,
                          {"KIRAFU_DRIVES=T=" + drive.root()});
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
};

}  // namespace kirafu::test

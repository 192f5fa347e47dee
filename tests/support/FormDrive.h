// What the window's tests run on, whichever side of the window they drive: the working tables, a
// fixture drive T: (three files in two folders) that is the current folder while the test runs,
// and a mock clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "mock/MockClock.h"
#include "support/ScopedTables.h"
#include "support/TempDrive.h"

namespace kirafu::test {

class FormDriveTest : public ::testing::Test {
  protected:
    FormDriveTest() {
        drive.MakeFile("a.txt", "a");
        drive.MakeFile("docs/b.txt", "b");
        drive.MakeFile("docs/old/c.txt", "c");
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(drive.root());
    }
    ~FormDriveTest() override { std::filesystem::current_path(previousFolder); }

    // A later moment for the next command.
    void Later(int minutes = 1) { clock.now.minute += minutes; }
    // A minute later, changes: one file added, one overwritten, one deleted.
    void ChangeTheDrive() {
        Later();
        drive.MakeFile("docs/new.txt", "new");
        drive.MakeFile("a.txt", std::string(3000, 'a'), 1041757600);
        std::filesystem::remove(drive.Host("docs/old/c.txt"));
    }

    ScopedTables tables;
    TempDrive drive;
    MockClock clock{{2026, 12, 11, 9, 5, 7}};
    std::filesystem::path previousFolder;
};

}  // namespace kirafu::test

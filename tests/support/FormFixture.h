// The main window on Qt's offscreen platform over a fixture drive T: (the current folder while
// the test runs), with a mock clock and the dialogs answered by the test; and helpers that read
// the result screen's pixels.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "mock/MockClock.h"
#include "mock/RecordingMessageBox.h"
#include "mock/ScriptedDialogs.h"
#include "platform/NameCodec.h"
#include "platform/qt/QtConvert.h"
#include "support/Pixels.h"
#include "support/ScopedTables.h"
#include "support/TempDrive.h"
#include "window/Form1.h"

namespace kirafu::test {

inline QString Q(const char* utf8) {
    return ToQString(Sjis(utf8));
}

class FormTest : public ::testing::Test {
  protected:
    FormTest() {
        drive.MakeFile("a.txt", "a");
        drive.MakeFile("docs/b.txt", "b");
        drive.MakeFile("docs/old/c.txt", "c");
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(drive.root());
    }
    ~FormTest() override {
        form.reset();
        std::filesystem::current_path(previousFolder);
    }
    void MakeForm() {
        form = std::make_unique<TForm1>(clock, FormDialogs{&messages, &openDialog, &printDialog});
    }
    QImage Screen() { return form->Image1->canvas().Image(); }
    // A later moment for the next command.
    void Later(int minutes = 1) { clock.now.minute += minutes; }
    // Start on the fixture, then changes: one file added, one overwritten, one deleted.
    void StartThenChange() {
        form->Button1Click();
        Later();
        drive.MakeFile("docs/new.txt", "new");
        drive.MakeFile("a.txt", std::string(3000, 'a'), 1041757600);
        std::filesystem::remove(drive.Host("docs/old/c.txt"));
    }

    ScopedTables tables;
    TempDrive drive;
    MockClock clock{{2026, 12, 11, 9, 5, 7}};
    RecordingMessageBox messages;
    ScriptedOpenDialog openDialog;
    RecordingPrintDialog printDialog;
    std::filesystem::path previousFolder;
    std::unique_ptr<TForm1> form;
};

}  // namespace kirafu::test

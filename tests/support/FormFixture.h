// The main window's Qt shell on Qt's offscreen platform over the window tests' fixture drive,
// with the dialogs answered by the test; and helpers that read the result screen's pixels.
// Commands run as a user runs them: a click on the button, which the shell forwards to the
// form's handler.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <memory>

#include "mock/RecordingMessageBox.h"
#include "mock/ScriptedDialogs.h"
#include "platform/NameCodec.h"
#include "platform/qt/QtConvert.h"
#include "support/FormDrive.h"
#include "support/Pixels.h"
#include "window/qt/QtForm1.h"

namespace kirafu::test {

inline QString Q(const char* utf8) {
    return ToQString(Sjis(utf8));
}

class FormTest : public FormDriveTest {
  protected:
    ~FormTest() override { form.reset(); }
    void MakeForm() {
        form = std::make_unique<QtForm1>(clock, FormDialogs{&messages, &openDialog, &printDialog});
    }
    QImage Screen() { return form->Image1->canvas().Image(); }
    // Start on the fixture, then changes: one file added, one overwritten, one deleted.
    void StartThenChange() {
        form->Button1->click();
        ChangeTheDrive();
    }

    RecordingMessageBox messages;
    ScriptedOpenDialog openDialog;
    RecordingPrintDialog printDialog;
    std::unique_ptr<QtForm1> form;
};

}  // namespace kirafu::test

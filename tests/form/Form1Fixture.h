// TForm1's logic over recording controls, on the window tests' fixture drive, with the dialogs
// answered by the test. The test stands in for the window's shell: it calls the handlers, and
// the scroll bar's change event is forwarded to ScrollBar1Change once the form is made.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "form/Form1.h"
#include "mock/RecordingCanvas.h"
#include "mock/RecordingControls.h"
#include "mock/RecordingMessageBox.h"
#include "mock/RecordingProgressBar.h"
#include "mock/ScriptedDialogs.h"
#include "support/FormDrive.h"

namespace kirafu::test {

// Tests must call MakeForm before any handler or StartThenChange, since both dereference form.
class Form1Test : public FormDriveTest {
  protected:
    // The form is destroyed in the destructor body, so it goes before any control member and
    // before the FormDriveTest base that supplies clock.
    ~Form1Test() override { form.reset(); }
    void MakeForm() {
        // clock comes from FormDriveTest, and every control and dialog is a member of this
        // fixture, so the form must not outlive the fixture.
        form = std::make_unique<TForm1>(clock, Form1Controls{.Form = window,
                                                             .Button1 = button1,
                                                             .Button2 = button2,
                                                             .Button3 = button3,
                                                             .Button4 = button4,
                                                             .Button5 = button5,
                                                             .DriveComboBox1 = driveComboBox1,
                                                             .Label1 = label1,
                                                             .Label2 = label2,
                                                             .Label3 = label3,
                                                             .Label4 = label4,
                                                             .Label5 = label5,
                                                             .Label6 = label6,
                                                             .Label7 = label7,
                                                             .Label8 = label8,
                                                             .Label9 = label9,
                                                             .CheckBox1 = checkBox1,
                                                             .ScrollBar1 = scrollBar1,
                                                             .Image1 = image1,
                                                             .ProgressBar1 = progressBar1,
                                                             .OpenDialog1 = openDialog1,
                                                             .PrintDialog1 = printDialog1,
                                                             .Messages = messages});
        // This is assigned only after construction, so a change raised while TForm1 is being built
        // is not forwarded, and the lambda never runs with form empty.
        scrollBar1.onChange = [this] { form->ScrollBar1Change(); };
    }
    // Start on the fixture, then changes: one file added, one overwritten, one deleted.
    void StartThenChange() {
        // The start has to see the unchanged fixture drive, so it comes before ChangeTheDrive.
        form->Button1Click();
        ChangeTheDrive();
    }

    // log is declared ahead of every control that takes it, so it is built first and destroyed
    // last. The window, buttons, chooser, labels and scroll bar all write to it, which keeps their
    // calls in one order.
    ControlLog log;
    RecordingWindow window{log};
    RecordingButton button1{log, "Button1"}, button2{log, "Button2"}, button3{log, "Button3"},
        button4{log, "Button4"}, button5{log, "Button5"};
    RecordingDriveChooser driveComboBox1{log};
    RecordingLabel label1{log, "Label1"}, label2{log, "Label2"}, label3{log, "Label3"},
        label4{log, "Label4"}, label5{log, "Label5"}, label6{log, "Label6"}, label7{log, "Label7"},
        label8{log, "Label8"}, label9{log, "Label9"};
    // This member and the ones after it, apart from scrollBar1, take no log; they record calls or
    // give scripted answers on their own.
    SettableCheckBox checkBox1;
    RecordingScrollBar scrollBar1{log};
    RecordingCanvas image1;
    RecordingProgressBar progressBar1;
    ScriptedOpenDialog openDialog1;
    RecordingPrintDialog printDialog1;
    RecordingMessageBox messages;
    std::unique_ptr<TForm1> form;
};

}  // namespace kirafu::test

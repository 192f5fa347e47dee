// TForm1: the program's one window, as logic over the platform's abstract controls: its start-up
// steps and its event handlers, written once for every window shell.
//
// Call order: the shell makes its controls from the layout table (FormLayout.h), with the ranges
// the table gives, and hands them to TForm1 by their layout names; the constructor runs the
// start-up steps; only then does the shell forward the controls' events to the handlers of the
// same names, so that choosing the start-up drive is no drive choice. The working tables must
// exist and the drive table be loaded.
//
// The start-up steps: the drive the window starts on is read (the current folder's drive, or
// the table's first when the current folder lies on none) and the current folder left; the
// drive chooser is filled with the drive table and that drive chosen; Button5 hidden, the legend
// labels coloured and captioned, Label5's text, Label7 and Label8 empty and Label9 " ";
// SurveyDate and SurveyTime stamped, DriveLetter the drive chosen, the result screen cleared.
//
// The handlers run the commands to their end inside the event, without handling window events
// in between. Every handler, the drive choice, scroll bar, check box and Close included, catches
// what it throws at its edge and shows it in the message box; the steps after the failing one do
// not run (a cursor set to the hourglass stays so) and the window stays usable. The scroll bar's
// change event may run inside Start or the past log (when they move the position); it catches
// its own errors there too, since an exception must not unwind through the toolkit's event code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Controls.h"

namespace kirafu {

// The window's controls and dialogs by their layout names, as the shell made them.
struct Form1Controls {
    Window& Form;  // the window itself
    Button &Button1, &Button2, &Button3, &Button4, &Button5;
    DriveChooser& DriveComboBox1;
    Label &Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9;
    CheckBox& CheckBox1;
    ScrollBar& ScrollBar1;
    Canvas& Image1;  // the result screen
    ProgressBar& ProgressBar1;
    OpenDialog& OpenDialog1;
    PrintDialog& PrintDialog1;
    MessageBox& Messages;  // the errors and notices of the commands
};

// The controls are its own bases, so that its steps name them as the layout does.
class TForm1 final : private Form1Controls, private StartView, private SurveyProgress {
  public:
    TForm1(const Clock& clock, const Form1Controls& controls);

    // The event handlers.
    void Button1Click();  // Start
    void Button2Click();  // Close
    void Button3Click();  // Update
    void Button4Click();  // past log
    void Button5Click();  // print
    void DriveComboBox1Change();
    void ScrollBar1Change();
    void CheckBox1Click();

    // The result screen moved by the wheel and the keys, whatever control has the focus (the
    // shells keep the keys a focused control uses itself: the drive list's). Each sets
    // ScrollBar1's position, and its change event redraws the screen, as when the bar is moved.
    //
    // The wheel: `delta` as the system gives it, 120 a notch, positive turned away from the user
    // (up the lines); three lines a notch, and a high-resolution wheel's smaller deltas add up
    // to notches.
    void ScreenWheel(int delta);
    // The keys: a line up or down (the bar's arrow step), a screen of lines up or down, the first
    // line or the end.
    enum class Key { kUp, kDown, kPageUp, kPageDown, kHome, kEnd };
    void ScreenKey(Key key);

    // Says what the user must know of something outside the commands (what was wrong with the
    // drive table, say), in one notice with a line each; nothing when there is nothing.
    void ShowNotices(const std::vector<std::string>& lines);

  private:
    char StartUpDrive();
    void FillDriveChooser();
    void RunStartUpSteps();
    std::string LogFolder() const;
    // Runs a command; shows what it throws in the message box.
    void RunCommand(const std::function<void()>& command);
    // The cursor of the window and of the button that runs the command.
    void SetCursors(Button& button, CursorShape shape);
    void ShowResult(const std::string& baselineMoment, const std::string& surveyMoment,
                    const std::string& total) override;
    // Start's walk: the folders go unshown, its share moves ProgressBar1.
    void Listing(std::string_view, int64_t) override {}
    void Share(int thousandths) override;
    // What the survey just made passed over, in the message box as a notice; nothing when it
    // passed over none.
    void ShowPassedOver();

    // Moves ScrollBar1 by `lines`, within its range.
    void ScrollBy(int64_t lines);

    const Clock& clock_;
    int wheelRest_ = 0;  // the wheel's turn not yet a whole notch
    char startDrive_ = 0;  // the drive chosen at start-up (upper case), 0 for none
    // The name print jobs take: the result log's file name after a Start, the loaded log's after
    // a past-log load.
    std::string documentName_;
};

}  // namespace kirafu

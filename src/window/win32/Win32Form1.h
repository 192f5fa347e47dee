// The Win32 shell of TForm1 (form/Form1.h): the window whose child windows are made from the
// layout table and keep the layout's names, handed to the form's logic as abstract controls,
// their events forwarded to the form's handlers. It holds no step of a command.
//
// Construction: the window (caption, icon, client size and place from the layout, not shown
// yet); its child windows; the dialogs; TForm1 over the controls, which runs the start-up steps;
// then the events forwarded (the buttons' and the check box's clicks, the drive list's choice,
// the scroll bar's moves), and the first tab stop focused. The working tables must exist and
// the drive table be loaded.
//
// The keys of a dialog work in the window when the message loop hands them over
// (HandleKeys: Tab and Shift+Tab through the tab stops, Alt+letter clicks the button of that
// "&" letter, Esc clicks the layout's cancel button, Enter clicks the push button that has the
// focus and nothing elsewhere: there is no default button). The keys Up, Down, PageUp, PageDown, Home and End and the wheel move the result screen
// (TForm1::ScreenKey, ScreenWheel) unless the drive list or the scroll bar has the focus, which
// use those keys themselves. While a command runs the hourglass shows over the window and its
// button at once, though no message is handled until the command ends.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Canvas.h"
#include "platform/win32/Win32Controls.h"

namespace kirafu {

// The window's dialogs; each one left out is the system's own over the window.
struct Win32FormDialogs {
    MessageBox* messages = nullptr;      // the errors and notices of the commands
    OpenDialog* openDialog = nullptr;    // OpenDialog1
    PrintDialog* printDialog = nullptr;  // PrintDialog1
};

class TForm1;

class Win32Form1 {
  public:
    explicit Win32Form1(const Clock& clock, const Win32FormDialogs& dialogs = {});
    ~Win32Form1();
    Win32Form1(const Win32Form1&) = delete;
    Win32Form1& operator=(const Win32Form1&) = delete;

    // The window; null once it is closed.
    HWND Handle() const { return window_; }
    // A control's window by its layout name (Image1 included); null for a name the layout
    // lacks.
    HWND Control(std::string_view name) const;
    // The result screen's pixels.
    Win32Canvas& Screen() { return *screen_; }
    Win32ProgressBar& Progress();
    // TForm1::ShowNotices, once the window shows.
    void ShowNotices(const std::vector<std::string>& lines);

    // The keys of a dialog, for a message of the loop: true when the message was handled as one
    // (the loop then neither translates nor dispatches it).
    bool HandleKeys(MSG& message);
    // Shows the window, active, and paints it.
    void Show();
    // Runs the message loop until the window is closed.
    void Run();

  private:
    struct Controls;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The result screen's keys and wheel, before the loop handles the message: true when taken.
    bool ScreenMessage(const MSG& message);
    void MakeDialogs(const Win32FormDialogs& given);
    void Command(int id, int code);
    void Click(std::string_view control);

    HWND window_ = nullptr;
    HWND lastFocus_ = nullptr;  // the control focused when the window was last deactivated
    bool quitWhenClosed_ = false;
    std::unique_ptr<Win32Canvas> screen_;
    Win32FormDialogs dialogs_;
    std::unique_ptr<MessageBox> ownMessages_;
    std::unique_ptr<OpenDialog> ownOpenDialog_;
    std::unique_ptr<PrintDialog> ownPrintDialog_;
    std::unique_ptr<Controls> controls_;
    std::unique_ptr<TForm1> form1_;
};

}  // namespace kirafu

// The Windows versions of the platform's abstract controls, each over a native child window the
// shell made from the layout table: the window itself, push buttons (BUTTON), labels (STATIC),
// the drive chooser (COMBOBOX, a drop-down list), the scroll bar (SCROLLBAR), the check box
// (BUTTON, an automatic check box) and the progress bar (msctls_progress32). The canvas, the
// printer and the dialogs are in files of their own.
//
// Windows tells a control's parent, not the control, what the user did; the shell hands each
// such message to its control (Scroll, Selected, Colors), and the control raises its change
// event from there, as it does when the program moves it.
#pragma once

#include <functional>
#include <string>

#include "platform/Controls.h"
#include "platform/win32/Win32Api.h"

namespace kirafu {

// The cursor a window shows, kept with the window (a window property); the hourglass on a
// window shows over its children too.
void SetCursorShape(HWND window, CursorShape shape);
CursorShape CursorShapeOf(HWND window);
// For the top window's WM_SETCURSOR: shows the hourglass and returns true when the window under
// the mouse (`under`) or one of its parents up to `top` has it; false when none has it (the
// class cursor then shows).
bool ShowCursorOver(HWND top, HWND under);
// Asks the window under the mouse for its cursor again, as a mouse move would, so that a shape
// set while a command keeps the message loop from running shows at once. Nothing when the mouse
// is not over `top` or one of its children.
void RefreshCursor(HWND top);

// Commands run inside a click without handling window messages, so the bar repaints itself at
// once, but only when its drawn length moves by a step: at most kSteps repaints from empty to
// full, whatever the number of positions set.
class Win32ProgressBar final : public ProgressBar {
  public:
    static constexpr int kSteps = 25;
    explicit Win32ProgressBar(HWND bar) : bar_(bar) {}
    void SetMax(int max) override;
    void SetPosition(int position) override;
    int repaints() const { return repaints_; }

  private:
    void Show(bool force);

    HWND bar_;
    int max_ = 0;
    int position_ = 0;
    int shownStep_ = -1;
    int repaints_ = 0;
};

// A vertical scroll bar whose position, minimum and maximum are kept here and shown on the
// control (page size 0: the thumb reaches the maximum). Any move of the position, by the user or
// by a call, raises the change event before the call returns; a call that leaves it where it was
// raises none. A new minimum or maximum keeps minimum <= maximum (the other end follows) and
// pulls the position inside.
class Win32ScrollBar final : public ScrollBar {
  public:
    // Takes the range and the position the control has. The arrows move the position by
    // smallStep, a click beside the thumb by largeStep.
    Win32ScrollBar(HWND bar, int smallStep, int largeStep);
    int Position() const override { return position_; }
    void SetPosition(int position) override;
    void SetMin(int min) override;
    void SetMax(int max) override;
    int Min() const { return min_; }
    int Max() const { return max_; }
    void OnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
    // What the user asked for in a WM_VSCROLL of this bar (SB_LINEDOWN, SB_THUMBTRACK, ...):
    // the position moves by a step, to an end, or with the thumb.
    void Scroll(int request);

  private:
    void Move(int position);
    void ShowRange();

    HWND bar_;
    int smallStep_, largeStep_;
    int min_ = 0, max_ = 0, position_ = 0;
    std::function<void()> onChange_;
};

class Win32CheckBox final : public CheckBox {
  public:
    explicit Win32CheckBox(HWND box) : box_(box) {}
    bool Checked() const override;

  private:
    HWND box_;
};

// The window itself. Close asks the window to close (WM_CLOSE) once the handler in hand has
// returned.
class Win32Window final : public Window {
  public:
    explicit Win32Window(HWND window) : window_(window) {}
    void SetCursor(CursorShape shape) override;
    void Close() override;

  private:
    HWND window_;
};

class Win32Button final : public Button {
  public:
    explicit Win32Button(HWND button) : button_(button) {}
    void SetCursor(CursorShape shape) override;
    void Show() override;
    void Hide() override;

  private:
    HWND button_;
};

// The label's width follows its text in the label's font; its height stays as the layout made
// it. Its text colour is kept here and given to the control when it paints (WM_CTLCOLORSTATIC,
// through the parent: Colors).
class Win32Label final : public Label {
  public:
    explicit Win32Label(HWND label) : label_(label) {}
    void SetCaption(std::string_view caption) override;
    void SetFontColor(Color color) override;
    HWND handle() const { return label_; }
    Color FontColor() const { return color_; }
    // The parent's answer to WM_CTLCOLORSTATIC for this label: the text colour set on the device
    // context, the window's face colour behind it.
    HBRUSH Colors(HDC dc) const;

  private:
    HWND label_;
    Color color_ = 0;
};

// The width in pixels of a text (UTF-16) in the window's font, as a label shows it.
int TextWidth(HWND window, const std::wstring& text);

// A drop-down list whose items carry their drive letter as their data. Choose and a choice of
// the user's (Selected, from CBN_SELCHANGE) raise the change event when the item chosen is not
// the one chosen before; nothing is chosen until then. The open list is as wide as its longest
// item.
class Win32DriveChooser final : public DriveChooser {
  public:
    explicit Win32DriveChooser(HWND box) : box_(box) {}
    void AddItem(std::string_view caption, char letter) override;
    void Choose(char letter) override;
    char ChosenLetter() const override;
    void OnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
    // The user chose an item (CBN_SELCHANGE).
    void Selected();

  private:
    void Changed();

    HWND box_;
    LRESULT chosen_ = CB_ERR;  // the item chosen when the event was last raised
    std::function<void()> onChange_;
};

}  // namespace kirafu

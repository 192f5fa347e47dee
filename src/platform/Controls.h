// Abstract controls: what the program's operations and the window's logic (form/) need of the
// window's widgets and dialogs, so that the same code drives every window shell, the command line
// and the tests. All texts are Shift-JIS; colours are 0x00BBGGRR. The Qt versions are in
// platform/qt.
//
// A control's events (a click, a change) reach the window's logic through the window's shell,
// which forwards each to the form's handler (Button1's click to Button1Click) once the form is
// made.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kirafu {

using Color = uint32_t;

// A progress bar whose minimum is 0. Nothing is read back from it. Values are never negative;
// with the standard tables they stay within 30000, with larger tables they may go further.
class ProgressBar {
  public:
    virtual ~ProgressBar() = default;
    virtual void SetMax(int max) = 0;
    virtual void SetPosition(int position) = 0;
};

// A progress bar that shows nothing.
class NoProgressBar final : public ProgressBar {
  public:
    void SetMax(int) override {}
    void SetPosition(int) override {}
};

// A drawing surface that keeps its pixels until it is drawn on again. The pen is black and one
// pixel wide and never changes; the font is the window's and only its colour is ever set.
class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetBrushColor(Color color) = 0;
    // Fills the rectangle from (x1, y1) up to but not including (x2, y2) with the brush colour
    // and outlines it with the pen along its four edges.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // Fills the same rectangle with the brush colour, without an outline.
    virtual void FillRectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void SetFontColor(Color color) = 0;
    // Draws the text with its top-left corner at (x, y) in the font colour, over what the canvas
    // shows (the lines' backgrounds are the cleared screen's).
    virtual void TextOut(int x, int y, std::string_view text) = 0;
};

// A vertical scroll bar. Its position always lies between its minimum and maximum; whenever the
// position moves, by the user or by a call, the bar raises its change event (before the call
// returns).
class ScrollBar {
  public:
    virtual ~ScrollBar() = default;
    virtual int Position() const = 0;
    virtual void SetPosition(int position) = 0;
    virtual void SetMin(int min) = 0;
    virtual void SetMax(int max) = 0;
};

// A check box; only its state is read. A click raises its click event.
class CheckBox {
  public:
    virtual ~CheckBox() = default;
    virtual bool Checked() const = 0;
};

// The mouse cursor of a window or of one of its controls. The new shape shows at once when the
// mouse is over it, also while a command keeps the window from handling its events.
enum class CursorShape { kDefault, kHourGlass };
class CursorOwner {
  public:
    virtual ~CursorOwner() = default;
    virtual void SetCursor(CursorShape shape) = 0;
};

// The window itself: its cursor, and closing it (which ends the program).
class Window : public CursorOwner {
  public:
    virtual void Close() = 0;
};

// A push button with a cursor of its own. A click raises its click event.
class Button : public CursorOwner {
  public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// A label: one line of text in the window's font, which sizes itself to its text.
class Label {
  public:
    virtual ~Label() = default;
    virtual void SetCaption(std::string_view caption) = 0;
    virtual void SetFontColor(Color color) = 0;
};

// The drive chooser: a list of items, each standing for a drive letter, one of them chosen.
// Choosing another item, by the user or by Choose, raises its change event.
class DriveChooser {
  public:
    virtual ~DriveChooser() = default;
    // Adds an item at the end of the list, shown as caption.
    virtual void AddItem(std::string_view caption, char letter) = 0;
    // Chooses the item of that letter; nothing changes when there is none.
    virtual void Choose(char letter) = 0;
    // The letter of the item chosen, as added; 0 while none is.
    virtual char ChosenLetter() const = 0;
};

// A message box for an error's text (a line feed in it starts a new line); it returns once the
// user has closed it. Warn shows a notice the same way: the command went through, but the user
// must know something of it.
class MessageBox {
  public:
    virtual ~MessageBox() = default;
    virtual void Show(std::string_view message) = 0;
    virtual void Warn(std::string_view message) { Show(message); }
};

// A printer with a job in hand: pages of the printable area, coordinates in the printer's
// device pixels from its top-left corner. The font is the window's face at 9 points scaled to
// the printer; only its colour is set. Every call may throw Failure when the printer fails.
class PrinterCanvas {
  public:
    virtual ~PrinterCanvas() = default;
    // Begins the job: page 1 is open.
    virtual void BeginJob() = 0;
    // The printable page height in device pixels.
    virtual int PageHeight() const = 0;
    virtual void SetFontColor(Color color) = 0;
    // Prints the text with its top-left corner at (x, y), as text (not a picture of it).
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Ends the page in hand and opens the next one.
    virtual void NewPage() = 0;
    // Ends the last page and hands the job to the printer.
    virtual void EndJob() = 0;
};

// Pages of a print job, numbered from 1: from `first` to `last`, both included.
struct PageRange {
    int first = 1;
    int last = 1;
};

// What the user confirmed in the print dialog: the printer and settings, ready for the job,
// and the pages to print.
struct PrintChoice {
    std::unique_ptr<PrinterCanvas> printer;  // nothing: the user cancelled
    std::vector<PageRange> pages;            // empty: every page
};

// The print dialog for a job of that document name (Shift-JIS) and of pageCount pages (at
// least 1): the user may choose the whole job or pages from 1 to pageCount; neither a selection
// nor a current page is offered.
class PrintDialog {
  public:
    virtual ~PrintDialog() = default;
    virtual PrintChoice Execute(std::string_view documentName, int pageCount) = 0;
};

// The file-open dialog, opened in startFolder (a host folder; empty: wherever the toolkit
// chooses): the host path of the file the user confirmed, or nothing when the user cancels.
class OpenDialog {
  public:
    virtual ~OpenDialog() = default;
    virtual std::optional<std::string> Execute(const std::string& startFolder) = 0;
};

// What a survey shows while it walks a drive: told before each folder is listed, with the
// folder (drive form) and the number of files recorded so far.
class SurveyProgress {
  public:
    virtual ~SurveyProgress() = default;
    virtual void Listing(std::string_view folder, int64_t files) = 0;
    // Start's work done so far, 0 to 1000 for the whole command, whenever it moves during the
    // walk and once the command can tell it (it knows how many files the last survey found);
    // told before the Listing it belongs to. 0 again when the command fails during the walk.
    virtual void Share(int /*thousandths*/) {}
};

// What Start shows once the result tree is built and before the result log is written: the
// window resets its scroll bar, draws the screen and sets its three report labels; the command
// line prints them.
class StartView {
  public:
    virtual ~StartView() = default;
    // baselineMoment "前回更新時 …から", surveyMoment "今回調査時 …まで", total "総ファイル数＝N".
    virtual void ShowResult(const std::string& baselineMoment, const std::string& surveyMoment,
                            const std::string& total) = 0;
};

}  // namespace kirafu

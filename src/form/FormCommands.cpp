// The window's command handlers: Start, Update, Close, the drive choice, scrolling and the
// check box.
#include <cctype>
#include <exception>
#include <new>

#include "commands/Commands.h"
#include "commands/PassedOverReport.h"
#include "commands/StartProgress.h"
#include "form/Form1.h"
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "present/MarkColor.h"
#include "present/ResultLog.h"
#include "present/ResultScreen.h"
#include "tables/WorkingTables.h"

namespace kirafu {

void TForm1::RunCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const Failure& f) {
        Messages.Show(f.message());
    } catch (const std::bad_alloc&) {
        Messages.Show(Sjis("メモリーが足りないため、コマンドを中止しました。"));
    } catch (const std::exception& e) {
        Messages.Show(Sjis("内部エラー：") + HostNameToText(e.what()));
    }
}

void TForm1::SetCursors(Button& button, CursorShape shape) {
    Form.SetCursor(shape);
    button.SetCursor(shape);
}

// Start. After the result log is written: the cursors back to normal, Button5 shown. RunStart
// has already set PastLogShown to 0 by then; nothing in between reads it, so the window cannot
// tell that from setting it last. The print job's name is taken last, so that a failure there
// leaves every step before it done.
void TForm1::Button1Click() {
    RunCommand([this] {
        SetCursors(Button1, CursorShape::kHourGlass);
        // The bar follows the whole command on Start's scale, the walk included.
        ProgressBar1.SetMax(kProgressScale);
        RunStart(clock_, ProgressBar1, *this, this);
        SetCursors(Button1, CursorShape::kDefault);
        Button5.Show();
        documentName_ = FileNameOf(ResultLogPath());
        ShowPassedOver();
    });
}

// Start's steps between the result tree and the result log: the scroll bar (position, then
// minimum, then maximum; only a moved position redraws, through its change event), the screen
// with the no-change message in black when there is no line, and the three report labels.
// RunStart stores the no-change message before this, not after the scroll bar is set; the
// redraw that a moved position makes reads no line when there is none, so nothing shows the
// difference.
void TForm1::ShowResult(const std::string& baselineMoment, const std::string& surveyMoment,
                        const std::string& total) {
    const WorkingTables& t = TheTables();
    ScrollBar1.SetPosition(0);
    ScrollBar1.SetMin(0);
    ScrollBar1.SetMax(t.ListCount);
    DrawResultScreen(Image1, ScrollBar1.Position(), CheckBox1.Checked());
    if (t.ListCount == 0) {
        Image1.SetFontColor(kBlack);
        Image1.TextOut(kScreenLeft, kScreenTop, t.DisplayLines[0]);
    }
    Label9.SetCaption(total);
    Label7.SetCaption(baselineMoment);
    Label8.SetCaption(surveyMoment);
}

void TForm1::Share(int thousandths) {
    ProgressBar1.SetPosition(thousandths);
}

void TForm1::Button2Click() {
    RunCommand([this] { Form.Close(); });
}

void TForm1::Button3Click() {
    RunCommand([this] {
        SetCursors(Button3, CursorShape::kHourGlass);
        RunUpdate(clock_);
        SetCursors(Button3, CursorShape::kDefault);
        ShowPassedOver();
    });
}

// After the result, never instead of it: the screen and the labels are set by then.
void TForm1::ShowPassedOver() {
    ShowNotices(PassedOverReport());
}

void TForm1::ShowNotices(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    if (!text.empty()) Messages.Warn(text);
}

void TForm1::DriveComboBox1Change() {
    RunCommand([this] {
        // The letter in upper case, whatever case the list holds it in: the same drive always
        // gives the same lines.
        const auto letter = static_cast<unsigned char>(DriveComboBox1.ChosenLetter());
        TheTables().DriveLetter =
            letter == 0 ? Text() : Text(1, static_cast<char>(std::toupper(letter)));
        Label7.SetCaption("");
        Label8.SetCaption("");
        Label9.SetCaption("");
        ClearResultScreen(Image1);
    });
}

void TForm1::ScrollBar1Change() {
    RunCommand([this] { DrawResultScreen(Image1, ScrollBar1.Position(), CheckBox1.Checked()); });
}

void TForm1::CheckBox1Click() {
    RunCommand([this] { DrawResultScreen(Image1, ScrollBar1.Position(), CheckBox1.Checked()); });
}

}  // namespace kirafu

// The window's command handlers: Start, Update, Close, the drive choice, scrolling and the
// check box.
#include <cctype>
#include <exception>
#include <new>

#include "commands/Commands.h"
#include "commands/PassedOverReport.h"
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "present/MarkColor.h"
#include "present/ResultLog.h"
#include "present/ResultScreen.h"
#include "tables/WorkingTables.h"
#include "window/Form1.h"

namespace kirafu {

void TForm1::RunCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const Failure& f) {
        dialogs_.messages->Show(f.message());
    } catch (const std::bad_alloc&) {
        dialogs_.messages->Show(Sjis("メモリーが足りないため、コマンドを中止しました。"));
    } catch (const std::exception& e) {
        dialogs_.messages->Show(Sjis("内部エラー：") + HostNameToText(e.what()));
    }
}

void TForm1::SetCursors(QWidget* button, CursorShape shape) {
    QtCursorOwner(this).SetCursor(shape);
    QtCursorOwner(button).SetCursor(shape);
}

// Start. After the result log is written: the cursors back to normal, Button5 shown. RunStart
// has already set PastLogShown to 0 by then; nothing in between reads it, so the window cannot
// tell that from setting it last. The print job's name is taken last, so that a failure there
// leaves every step before it done.
void TForm1::Button1Click() {
    RunCommand([this] {
        SetCursors(Button1, CursorShape::kHourGlass);
        RunStart(clock_, *progress_, *this);
        SetCursors(Button1, CursorShape::kDefault);
        Button5->show();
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
void TForm1::ShowResult(const std::string& label7, const std::string& label8,
                        const std::string& label9) {
    const WorkingTables& t = TheTables();
    scroll_->SetPosition(0);
    scroll_->SetMin(0);
    scroll_->SetMax(t.ListCount);
    DrawResultScreen(Screen(), scroll_->Position(), CheckBox1->isChecked());
    if (t.ListCount == 0) {
        Screen().SetFontColor(kBlack);
        Screen().TextOut(kScreenLeft, kScreenTop, t.DisplayLines[0]);
    }
    SetCaption(Label9, label9);
    SetCaption(Label7, label7);
    SetCaption(Label8, label8);
}

void TForm1::Button2Click() {
    RunCommand([this] { close(); });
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
    std::string text;
    for (const std::string& line : PassedOverReport()) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    if (!text.empty()) dialogs_.messages->Warn(text);
}

void TForm1::DriveComboBox1Change() {
    RunCommand([this] {
        // The letter in upper case, whatever case the list shows it in: the same drive always
        // gives the same lines.
        const QString letter = DriveComboBox1->currentData().toString();
        TheTables().DriveLetter = letter.toUpper().toStdString();
        SetCaption(Label7, "");
        SetCaption(Label8, "");
        SetCaption(Label9, "");
        ClearResultScreen(Screen());
    });
}

void TForm1::ScrollBar1Change() {
    RunCommand([this] { DrawResultScreen(Screen(), ScrollBar1->value(), CheckBox1->isChecked()); });
}

void TForm1::CheckBox1Click() {
    RunCommand([this] { DrawResultScreen(Screen(), ScrollBar1->value(), CheckBox1->isChecked()); });
}

}  // namespace kirafu

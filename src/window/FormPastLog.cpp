// The past-log command (Button4): a result log chosen in the file dialog, shown on the result
// screen.
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "present/PastLog.h"
#include "present/ResultScreen.h"
#include "tables/WorkingTables.h"
#include "window/Form1.h"

namespace kirafu {

void TForm1::Button4Click() {
    RunCommand([this] {
        const std::optional<std::string> host = dialogs_.openDialog->Execute();
        if (!host) return;  // cancelled: nothing changes
        // The name test looks at the path in drive form; a path outside every drive fails it.
        const std::string drivePath = TheDrives().ToDrivePath(*host).value_or(std::string());
        const PastLogOutcome outcome = LoadPastLog(drivePath);
        if (outcome.refused) {
            // Over the screen as it is, in the font colour the screen used last.
            Screen().TextOut(kScreenLeft, kScreenTop, RefusalMessage());
            return;
        }
        // LoadPastLog has set PastLogShown to 1 already, before Button5 is shown; nothing here
        // reads it, so the window cannot tell that from setting it last.
        // The position comes down only when it lies above the new maximum, and then the
        // change event redraws.
        scroll_->SetMax(TheTables().ListCount);
        DrawResultScreen(Screen(), scroll_->Position(), CheckBox1->isChecked());
        Button5->show();
        SetCaption(Label7, "");
        SetCaption(Label8, "");
        SetCaption(Label9, " ");
        documentName_ = FileNameOf(drivePath);
        // What was read is shown either way; the message says what was not.
        if (outcome.readFailure) throw Failure(*outcome.readFailure);
        if (outcome.truncated) dialogs_.messages->Show(TruncatedLogMessage(drivePath));
    });
}

}  // namespace kirafu

// The past-log command (Button4): a result log chosen in the file dialog, shown on the result
// screen.
#include "form/Form1.h"
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "present/PastLog.h"
#include "present/ResultScreen.h"
#include "tables/DataFolder.h"
#include "tables/WorkingTables.h"

namespace kirafu {

// Where the file dialog opens: the data folder of the drive chosen, where its logs are, or the
// drive's root while it has none (the window keeps no current folder of its own).
std::string TForm1::LogFolder() const {
    const Text& letter = TheTables().DriveLetter;
    if (letter.empty()) return {};
    const std::string root = letter + ":";
    const std::string folder = TheDrives().ToHostPath(DataFolderPath(root)).value_or("");
    if (!folder.empty() && IsHostFolder(folder)) return folder;
    return TheDrives().ToHostPath(root).value_or("");
}

void TForm1::Button4Click() {
    RunCommand([this] {
        const std::optional<std::string> host = OpenDialog1.Execute(LogFolder());
        if (!host) return;  // cancelled: nothing changes
        // The name test looks at the path in drive form; a path outside every drive fails it.
        const std::string drivePath = TheDrives().ToDrivePath(*host).value_or(std::string());
        const PastLogOutcome outcome = LoadPastLog(drivePath);
        if (outcome.refused) {
            // Over the screen as it is, in the font colour the screen used last.
            DrawScreenMessage(Image1, RefusalMessage());
            return;
        }
        // LoadPastLog has set PastLogShown to 1 already, before Button5 is shown; nothing here
        // reads it, so the window cannot tell that from setting it last.
        // The position comes down only when it lies above the new maximum, and then the
        // change event redraws.
        ScrollBar1.SetMax(TheTables().ListCount);
        DrawResultScreen(Image1, ScrollBar1.Position(), CheckBox1.Checked());
        Button5.Show();
        Label7.SetCaption("");
        Label8.SetCaption("");
        Label9.SetCaption(" ");
        documentName_ = FileNameOf(drivePath);
        // What was read is shown either way; the message says what was not.
        if (outcome.readFailure) throw Failure(*outcome.readFailure);
        if (outcome.truncated) Messages.Show(TruncatedLogMessage(drivePath));
    });
}

}  // namespace kirafu

// kirafu.exe: the window program on Windows.
//
// The working tables are made before anything else and released after everything else; the
// drive table is loaded, Form1 made (its start-up steps run), shown, what was wrong with the
// drive table said, and the message loop runs until the window closes. An error that escapes is
// shown in a message box. Two options of the program's own:
//   --standard   the standard capacities (30000 files, 20000 changes, 10000 display lines,
//                50 folders in a folder) instead of the default ones
//   --large      the default capacities (accepted for scripts that pass it)
#include <exception>
#include <string>
#include <vector>

#include "form/FormLayout.h"
#include "platform/Clock.h"
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "platform/Program.h"
#include "platform/win32/Win32Dialogs.h"
#include "tables/WorkingTables.h"
#include "window/win32/Win32Form1.h"

int main(int argc, char** argv) {
    bool standard = false;
    for (const std::string& argument : kirafu::ProgramArguments(argc, argv)) {
        if (argument == "--standard") standard = true;
        if (argument == "--large") standard = false;
    }
    kirafu::CreateWorkingTables(standard ? kirafu::Capacities::Standard()
                                         : kirafu::Capacities::Default());
    try {
        // The drive table before the window that lists it; what was wrong with it is said once
        // the window shows.
        const std::vector<std::string> driveWarnings = kirafu::LoadTheDrives();
        kirafu::SystemClock clock;
        kirafu::Win32Form1 form(clock);
        form.Show();
        form.ShowNotices(driveWarnings);
        form.Run();
    } catch (const kirafu::Failure& f) {
        kirafu::Win32MessageBox().Show(f.message());
    } catch (const std::exception& e) {
        kirafu::Win32MessageBox().Show(kirafu::Sjis("内部エラー：") +
                                       kirafu::HostNameToText(e.what()));
    }
    kirafu::ReleaseWorkingTables();
    return 0;
}

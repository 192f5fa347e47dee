// kirafu: the window program.
//
// The working tables are made before anything else and released after everything else; the
// application is set up, Form1 made (its start-up steps run) and the message loop runs until
// the window closes. An error that escapes is shown in a message box. Qt's own options
// (-platform, -display, ...) are taken, and two of the program's own:
//   --standard   the standard capacities (30000 files, 20000 changes, 10000 display lines,
//                50 folders in a folder) instead of the default ones
//   --large      the default capacities (accepted for scripts that pass it)
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "form/FormLayout.h"
#include "platform/Clock.h"
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtFont.h"
#include "tables/WorkingTables.h"
#include "window/qt/FormIcon.h"
#include "window/qt/QtForm1.h"

namespace {

bool HasDisplay(int argc, char** argv) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "-display")
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay(argc, argv)) {
        std::fputs(
            "kirafu: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY "
            "is set); kirafu-cli runs the same commands without one\n",
            stderr);
        return 1;
    }
    bool standard = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--standard") standard = true;
        if (std::string_view(argv[i]) == "--large") standard = false;
    }
    kirafu::CreateWorkingTables(standard ? kirafu::Capacities::Standard()
                                         : kirafu::Capacities::Default());
    {
        QApplication app(argc, argv);
        // The window's title is its caption alone: with the display name equal to it, Qt
        // appends nothing.
        const QString caption = kirafu::ToQString(kirafu::FormLayout().caption);
        QApplication::setApplicationName(QStringLiteral("kirafu"));
        QApplication::setApplicationDisplayName(caption);
        QApplication::setWindowIcon(kirafu::FormIcon());
        kirafu::InstallWindowFont();
        // The drive table before the window that lists it; what was wrong with it is said once
        // the window shows.
        const std::vector<std::string> driveWarnings = kirafu::LoadTheDrives();
        try {
            kirafu::SystemClock clock;
            kirafu::QtForm1 form(clock);
            form.show();
            form.ShowNotices(driveWarnings);
            QApplication::exec();
        } catch (const kirafu::Failure& f) {
            QMessageBox::critical(nullptr, caption, kirafu::ToQString(f.message()));
        } catch (const std::exception& e) {
            QMessageBox::critical(nullptr, caption, QString::fromLocal8Bit(e.what()));
        }
    }
    kirafu::ReleaseWorkingTables();
    return 0;
}

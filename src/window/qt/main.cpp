// kirafu: the window program.
//
// The working tables are made before anything else and released after everything else; the
// application is set up, Form1 made (its start-up steps run) and the message loop runs until
// the window closes. An error that escapes is shown in a message box. When no display can be
// opened, one line says so and the program exits with status 2. Qt's own options
// (-platform, -display, ...) are taken, and two of the program's own:
//   --standard   the standard capacities (30000 files, 20000 changes, 10000 display lines,
//                50 folders in a folder) instead of the default ones
//   --large      the default capacities (accepted for scripts that pass it)
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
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
#include "platform/Language.h"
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

// Says in one line, in the user's language, that no display could be opened, and ends the
// program with status 2. Qt may be half set up here: nothing of it is torn down.
[[noreturn]] void NoDisplay() {
    const char* display = std::getenv("DISPLAY");
    const std::string where = display && *display ? std::string(" ") + display : std::string();
    if (kirafu::UserLanguage() == kirafu::Language::kJapanese)
        std::fprintf(stderr,
                     "kirafu: ウィンドウを出す画面（ディスプレイ%s）を開けません。画面なしでは "
                     "kirafu-cli が同じコマンドを実行します。\n",
                     where.c_str());
    else
        std::fprintf(stderr,
                     "kirafu: no display%s could be opened for the window; kirafu-cli runs the "
                     "same commands without one\n",
                     where.c_str());
    std::fflush(stderr);
    std::_Exit(2);
}

// While QApplication is made, Qt's messages are held back. Qt ends the program with a fatal
// message (and abort, "Reinstalling the application may fix this problem") when no platform
// plugin can open the display, be it an X server that is not there or a Wayland socket that is
// gone; that one line of the program's own is said instead, and the program exits with status 2.
// Checking the display beforehand would repeat what the platform plugins do (the X socket, a
// TCP display, authorisation, Wayland) and could still differ from them; the fatal message is
// what Qt itself decided. Once the application is made, the messages held are passed on.
class PlatformWatch {
  public:
    PlatformWatch() { previous_ = qInstallMessageHandler(&Hold); }
    ~PlatformWatch() { Release(); }
    void Release() {
        if (!previous_) return;
        qInstallMessageHandler(previous_);
        for (const Held& h : held_) previous_(h.type, QMessageLogContext(), h.text);
        held_.clear();
        previous_ = nullptr;
    }

  private:
    struct Held {
        QtMsgType type;
        QString text;
    };
    static void Hold(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) NoDisplay();
        held_.push_back({type, text});
    }

    static inline QtMessageHandler previous_ = nullptr;
    static inline std::vector<Held> held_;
};

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay(argc, argv)) NoDisplay();  // neither DISPLAY nor WAYLAND_DISPLAY is set
    bool standard = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--standard") standard = true;
        if (std::string_view(argv[i]) == "--large") standard = false;
    }
    kirafu::CreateWorkingTables(standard ? kirafu::Capacities::Standard()
                                         : kirafu::Capacities::Default());
    {
        PlatformWatch watch;
        QApplication app(argc, argv);
        watch.Release();
        // Qt's own dialogs (the file dialog, the print dialog, the message boxes' buttons) in the
        // system's language, as the window around them is in Japanese; none found, they stay
        // English.
        QTranslator qtTexts;
        if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qtTexts);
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

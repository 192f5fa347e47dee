// The main window's Win32 shell over a fixture drive T: (three files in two folders) that is the
// current folder while the test runs, with the dialogs answered by the test and a mock clock;
// and helpers that drive it as the system does: messages sent to the window and its controls,
// keys handed to the window's key handling, the queue emptied.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "mock/MockClock.h"
#include "mock/RecordingMessageBox.h"
#include "mock/ScriptedDialogs.h"
#include "platform/DriveTable.h"
#include "platform/NameCodec.h"
#include "platform/win32/Win32Api.h"
#include "support/ScopedTables.h"
#include "window/win32/Win32Form1.h"

namespace kirafu::test {

// A fresh folder under the system's temporary folder, made drive T: of the drive table (and
// U:, a second drive, when asked). Removed with everything in it at the end.
class FixtureDrive {
  public:
    explicit FixtureDrive(bool second = false) {
        namespace fs = std::filesystem;
        static int count = 0;
        const fs::path base =
            fs::temp_directory_path() / ("kirafu-win32-" + std::to_string(GetCurrentProcessId()) +
                                         "-" + std::to_string(++count));
        root_ = base / "t";
        other_ = base / "u";
        fs::create_directories(root_);
        fs::create_directories(other_);
        std::string setting = "T=" + root_.string();
        if (second) setting += ";U=" + other_.string();
        SetDrives(DriveTable::FromSetting(setting));
    }
    ~FixtureDrive() {
        std::error_code ec;
        std::filesystem::remove_all(root_.parent_path(), ec);
    }
    FixtureDrive(const FixtureDrive&) = delete;
    FixtureDrive& operator=(const FixtureDrive&) = delete;

    std::string root() const { return root_.string(); }
    std::string otherRoot() const { return other_.string(); }
    std::filesystem::path Host(std::string_view relative) const { return root_ / relative; }
    void MakeFile(std::string_view relative, std::string_view content) const {
        const std::filesystem::path p = Host(relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }

  private:
    std::filesystem::path root_, other_;
};

class Win32FormTest : public ::testing::Test {
  protected:
    explicit Win32FormTest(bool secondDrive = false) : drive(secondDrive) {
        drive.MakeFile("a.txt", "a");
        drive.MakeFile("docs/b.txt", "b");
        drive.MakeFile("docs/old/c.txt", "c");
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(drive.root());
    }
    ~Win32FormTest() override {
        form.reset();
        Pump();
        std::filesystem::current_path(previousFolder);
    }

    // The window made and shown, as the program shows it: its keys work as a user's do.
    void MakeForm() {
        form = std::make_unique<Win32Form1>(clock,
                                            Win32FormDialogs{&messages, &openDialog, &printDialog});
        form->Show();
        Pump();
    }
    HWND Control(const char* name) const { return form->Control(name); }

    // Handles what the queue holds, as the message loop would.
    static void Pump() {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    // A click of the user's on a button or the check box.
    void Click(const char* name) { SendMessageW(Control(name), BM_CLICK, 0, 0); }
    // A key message (WM_KEYDOWN, WM_SYSCHAR, ...) for the control that has the focus, handed to
    // the window's key handling as the loop hands it; whether the window took it.
    bool Key(UINT message, WPARAM key, LPARAM flags = 0) {
        MSG m;
        ZeroMemory(&m, sizeof m);
        m.hwnd = GetFocus() ? GetFocus() : form->Handle();
        m.message = message;
        m.wParam = key;
        m.lParam = flags;
        return form->HandleKeys(m);
    }
    // Alt and a letter, as the keyboard sends it once translated.
    bool AltLetter(char letter) {
        return Key(WM_SYSCHAR, static_cast<WPARAM>(letter), static_cast<LPARAM>(1) << 29);
    }
    // The text a window shows.
    static std::wstring TextOf(HWND w) {
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
        text.resize(
            static_cast<size_t>(GetWindowTextW(w, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    // A control's place and size in the window's client pixels.
    RECT PlaceOf(HWND w) const {
        RECT r;
        GetWindowRect(w, &r);
        MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // Start on the fixture, then changes: one file added, one overwritten, one deleted.
    void StartThenChange() {
        Click("Button1");
        clock.now.minute += 1;
        drive.MakeFile("docs/new.txt", "new");
        drive.MakeFile("a.txt", std::string(3000, 'a'));
        std::filesystem::remove(drive.Host("docs/old/c.txt"));
    }
    // Whether the result screen shows a pixel of exactly this colour inside its frame.
    bool ScreenHas(Color color) {
        Win32Canvas& s = form->Screen();
        for (int y = 1; y < s.Height() - 1; ++y)
            for (int x = 1; x < s.Width() - 1; ++x)
                if (s.Pixel(x, y) == color) return true;
        return false;
    }
    // Whether any pixel inside the frame is not white.
    bool ScreenHasInk() {
        Win32Canvas& s = form->Screen();
        for (int y = 1; y < s.Height() - 1; ++y)
            for (int x = 1; x < s.Width() - 1; ++x)
                if (s.Pixel(x, y) != 0xFFFFFF) return true;
        return false;
    }
    std::string FirstMessage() const {
        return messages.shown.empty() ? std::string() : TextToUtf8(messages.shown.front());
    }

    ScopedTables tables;
    FixtureDrive drive;
    MockClock clock{{2026, 12, 11, 9, 5, 7}};
    std::filesystem::path previousFolder;
    RecordingMessageBox messages;
    ScriptedOpenDialog openDialog;
    RecordingPrintDialog printDialog;
    std::unique_ptr<Win32Form1> form;
};

// The UTF-16 of a text written in UTF-8 in the test.
inline std::wstring W(std::string_view utf8) {
    std::wstring wide(utf8.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                      wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<size_t>(n));
    return wide;
}

}  // namespace kirafu::test

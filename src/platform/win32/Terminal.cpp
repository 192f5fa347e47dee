#include "platform/Terminal.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "platform/win32/Wide.h"

namespace kirafu {
namespace {

DWORD HandleNumber(StandardStream stream) {
    return stream == StandardStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
}

std::FILE* FileOf(StandardStream stream) {
    return stream == StandardStream::kOutput ? stdout : stderr;
}

// Whether the stream goes to a console, its control sequences (colours, clearing a line) turned
// on once. A console that cannot take them counts as none.
bool IsConsole(StandardStream stream) {
    HANDLE h = GetStdHandle(HandleNumber(stream));
    DWORD mode = 0;
    if (h == nullptr || h == INVALID_HANDLE_VALUE || !GetConsoleMode(h, &mode)) return false;
    if (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) return true;
    return SetConsoleMode(h, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

// The C library's binary mode for _setmode (its _O_BINARY), named here rather than taken from
// the library's fcntl.h, a header of the POSIX family's name.
constexpr int kBinaryMode = 0x8000;

// What a pipe or a file gets is the program's bytes, "\n" as it is: the C library's streams are
// put in binary mode before their first byte.
void BinaryOnce(StandardStream stream) {
    static std::atomic<bool> done[2];
    const int i = stream == StandardStream::kOutput ? 0 : 1;
    if (done[i].exchange(true)) return;
    _setmode(_fileno(FileOf(stream)), kBinaryMode);
}

std::atomic<HANDLE> lineConsole{nullptr};  // the console a line stands on; nullptr: none
bool installed = false;

// Runs on a thread of its own when Ctrl-C or Ctrl-Break comes: clears the line, then lets the
// next handler (the system's own, which ends the process) take the event.
BOOL WINAPI ClearLineAndStop(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    if (HANDLE h = lineConsole.load()) {
        DWORD written = 0;
        WriteFile(h, kClearLine.data(), static_cast<DWORD>(kClearLine.size()), &written, nullptr);
    }
    return FALSE;
}

}  // namespace

bool IsTerminal(StandardStream stream) {
    return IsConsole(stream);
}

int TerminalColumns(StandardStream stream) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(GetStdHandle(HandleNumber(stream)), &info)) {
        const int columns = info.srWindow.Right - info.srWindow.Left + 1;
        if (columns > 0) return columns;
    }
    return 80;
}

bool WriteStream(StandardStream stream, std::string_view bytes) {
    if (!IsConsole(stream)) {
        BinaryOnce(stream);
        std::FILE* out = FileOf(stream);
        return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    }
    // What the C library holds goes first, then the text as the console's characters.
    if (std::fflush(FileOf(stream)) != 0) return false;
    const std::wstring wide = WideOf(bytes);
    HANDLE h = GetStdHandle(HandleNumber(stream));
    for (size_t done = 0; done < wide.size();) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(wide.size() - done, 16384));
        if (!WriteConsoleW(h, wide.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

bool FlushStream(StandardStream stream) {
    return std::fflush(FileOf(stream)) == 0;
}

// Windows has no signal for a pipe without a reader: a write there fails with ERROR_NO_DATA,
// which the writer tells as a broken pipe.
void IgnoreBrokenPipe() {}

void ClearLineOnInterrupt(StandardStream stream) {
    lineConsole = GetStdHandle(HandleNumber(stream));
    if (installed) return;
    installed = SetConsoleCtrlHandler(ClearLineAndStop, TRUE) != 0;
}

void StopClearingOnInterrupt() {
    lineConsole = nullptr;
    if (!installed) return;
    SetConsoleCtrlHandler(ClearLineAndStop, FALSE);
    installed = false;
}

}  // namespace kirafu

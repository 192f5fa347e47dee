// The terminal the command line writes to: whether a standard stream goes to one, how wide it
// is, whether colours are wished there, and what becomes of a line left standing on it when the
// program is interrupted or its reader goes away. The rules are written here once; the backend
// (posix/Terminal.cpp) asks the system.
#pragma once

#include <string_view>

namespace kirafu {

// The program's two standard output streams.
enum class StandardStream { kOutput, kError };

// Whether the stream goes to a terminal (on Windows, a console that takes the terminal's control
// sequences).
bool IsTerminal(StandardStream stream);
// The width of the stream's terminal in columns; 80 when it is no terminal or does not say.
int TerminalColumns(StandardStream stream);

// Whether colours are wished on the stream: it goes to a terminal, NO_COLOR is unset or empty,
// and TERM is not "dumb".
bool ColorWished(StandardStream stream);

// Writes the bytes (UTF-8 text) to the stream through the C library's buffer, byte for byte; to
// a Windows console as the characters they stand for, since a console shows no UTF-8 bytes.
// False when the write failed (LastSystemError then says why, where the system said).
bool WriteStream(StandardStream stream, std::string_view bytes);
// Hands what the C library holds for the stream to the system; false when that failed.
bool FlushStream(StandardStream stream);

// Takes the cursor back to the start of its line and clears the line.
inline constexpr std::string_view kClearLine = "\r\x1b[K";

// A write to a pipe whose reader went away then fails like any other write, instead of ending
// the program on the spot.
void IgnoreBrokenPipe();

// A line that Ctrl-C does not leave behind.
//
// A progress line stands on the terminal without a line end. Ended by an interrupt while it is
// there, the program would leave it for the shell's prompt to be written after. So while a line
// is shown, the interrupt first clears it (kClearLine, written to the stream straight, past the
// C library's buffers), then ends the program as the interrupt would have: the exit status still
// says it was interrupted.
//
// A line now stands on the stream's terminal (call it before drawing the line, so that an
// interrupt during the drawing clears it too). A run that ignores interrupts keeps ignoring them.
void ClearLineOnInterrupt(StandardStream stream);
// The line is gone (call it after clearing it): an interrupt does again what it did before.
void StopClearingOnInterrupt();

}  // namespace kirafu

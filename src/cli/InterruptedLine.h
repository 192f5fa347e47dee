// A progress line that Ctrl-C does not leave behind.
//
// A progress line stands on the terminal without a line end. Killed by SIGINT while it is
// there, the program would leave it for the shell's prompt to be written after. So while a line
// is shown, SIGINT first clears it, then ends the program as the signal would have: the exit
// status still says "killed by SIGINT".
#pragma once

namespace kirafu::cli {

// A progress line now stands on the terminal of descriptor fd (call it before drawing the line,
// so that a signal during the drawing clears it too). A run that ignores SIGINT keeps ignoring it.
void LineShown(int fd);
// The line is gone (call it after clearing it): SIGINT does again what it did before.
void LineEnded();

}  // namespace kirafu::cli

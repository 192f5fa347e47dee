// kirafu-cli on a terminal (a pseudo-terminal): colours as the environment asks, and a progress
// line that Ctrl-C does not leave behind.
#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "cli/posix/PseudoTerminal.h"
#include "support/RowName.h"
#include "support/posix/CommandLineFixture.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

struct ColorCase {
    const char* label;
    std::string environment;  // set for the run, after NO_COLOR is removed and TERM is xterm
    std::string option;
    bool colored;
};

class ColorOnATerminalTest : public CommandLine, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorOnATerminalTest, FollowsTheEnvironment) {
    const ColorCase& c = GetParam();
    drive.MakeFile("a.txt");
    ASSERT_EQ(Run("update T").code, 0);
    drive.MakeFile("new/b.txt");
    ASSERT_EQ(Run("start T").code, 1);
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    const pid_t pid =
        terminal.Start("cd '" + drive.root() + "' && exec env -u NO_COLOR TERM=xterm " +
                       c.environment + " KIRAFU_DRIVES='T=" + drive.root() + "' '" + KIRAFU_CLI +
                       "' show Kirafu/KF*.log " + c.option);
    const int status = terminal.Finish(pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << terminal.shown;
    ASSERT_NE(terminal.shown.find("new<Folder>"), std::string::npos) << terminal.shown;
    // Folder headings are green.
    EXPECT_EQ(terminal.shown.find("\x1b[32m") != std::string::npos, c.colored) << terminal.shown;
}

INSTANTIATE_TEST_SUITE_P(Rows, ColorOnATerminalTest,
                         ::testing::Values(ColorCase{"PlainTerminal", "", "", true},
                                           ColorCase{"NoColor", "NO_COLOR=1", "", false},
                                           ColorCase{"NoColorEmpty", "NO_COLOR=", "", true},
                                           ColorCase{"DumbTerminal", "TERM=dumb", "", false},
                                           ColorCase{"AlwaysDespiteNoColor", "NO_COLOR=1",
                                                     "--color=always", true}),
                         RowName());

// Whether the process is in a write() to descriptor fd (blocked there, say).
bool WritingTo(pid_t pid, int fd) {
    std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    std::string first;
    if (!(call >> number >> first)) return false;  // "running", or no such process
    return (number == SYS_write || number == SYS_writev) && std::stol(first, nullptr, 16) == fd;
}

// Ctrl-C while the progress line stands on the terminal: the line is cleared before the program
// ends, and it ends as killed by SIGINT. To catch the line while it stands, the terminal's output
// is stopped (as Ctrl-S stops it) as soon as the line shows: the program's next write to the
// terminal (a redrawing, or the clearing at the end of the comparison) then waits, with the line
// still there. A run that got past its clearing before the output stopped is tried again.
TEST_F(CommandLine, CtrlCClearsTheProgressLine) {
    // A baseline of many files that are gone: the comparison takes a while.
    std::string baseline = "26/01/01\r\n 9:00:00\r\n";
    for (int i = 0; i < 300000; ++i)
        baseline += "T:\\f" + std::to_string(i) + " . . . . . 1 KB 2026/01/01 9:00:00\r\n";
    drive.MakeFile("Kirafu/zenkaidt.txt", baseline + "*\r\n");
    for (int attempt = 1; attempt <= 5; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        PseudoTerminal terminal;
        ASSERT_TRUE(terminal.ok());
        const pid_t pid =
            terminal.Start("cd '" + drive.root() + "' && " + ShellAssignments(kJapaneseLocale) +
                           "KIRAFU_DRIVES='T=" + drive.root() + "' exec nice -n 10 '" + KIRAFU_CLI +
                           "' start T >'" + scratch + "/out'");
        ASSERT_TRUE(terminal.ReadUntil("調査中", 60)) << terminal.shown;
        tcflow(terminal.terminal(), TCOOFF);
        int status = 0;
        bool caught = false;
        while (!caught && waitpid(pid, &status, WNOHANG) == 0) {
            caught = WritingTo(pid, STDERR_FILENO);
            if (!caught) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        tcflow(terminal.terminal(), TCOON);
        if (!caught) continue;
        kill(pid, SIGINT);
        status = terminal.Finish(pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
        const std::string& shown = terminal.shown;
        EXPECT_TRUE(shown.ends_with("\r\x1b[K") || shown.ends_with("\n"))
            << "the terminal was left with: "
            << shown.substr(std::min(shown.rfind('\r'), shown.size()));
        return;
    }
    FAIL() << "every run ended before its progress line could be caught";
}

}  // namespace
}  // namespace kirafu::test

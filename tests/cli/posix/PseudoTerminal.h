// kirafu-cli on a pseudo-terminal, as on a user's terminal: its standard output and standard
// error are the terminal (unless the command line sends them elsewhere), and the test reads what
// it shows.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kirafu::test {

class PseudoTerminal {
  public:
    // A terminal 80 columns wide.
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
        winsize size{};
        size.ws_row = 24;
        size.ws_col = 80;
        ioctl(terminal_, TIOCSWINSZ, &size);
    }
    ~PseudoTerminal() {
        if (terminal_ >= 0) close(terminal_);
        if (master_ >= 0) close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return terminal_ >= 0; }
    // The terminal's own descriptor (for tcflow, say).
    int terminal() const { return terminal_; }

    // Starts `command` with /bin/sh, standard input from /dev/null, standard output and error on
    // the terminal, and SIGINT in its default action whatever the test runner set.
    pid_t Start(const std::string& command) {
        const pid_t pid = fork();
        if (pid == 0) {
            const int none = open("/dev/null", O_RDONLY);
            dup2(none, STDIN_FILENO);
            dup2(terminal_, STDOUT_FILENO);
            dup2(terminal_, STDERR_FILENO);
            close(master_);
            std::signal(SIGINT, SIG_DFL);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    // Reads what the terminal shows until `text` is among it or `seconds` have passed.
    bool ReadUntil(std::string_view text, int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (shown.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end) return false;
            ReadFor(100);
        }
        return true;
    }

    // Reads while the process runs, then what is left; its wait status.
    int Finish(pid_t pid) {
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) ReadFor(50);
        while (ReadFor(200)) {
        }
        return status;
    }

    std::string shown;  // everything read from the terminal so far

  private:
    // Appends what arrives within `milliseconds`; whether anything did.
    bool ReadFor(int milliseconds) {
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, milliseconds) <= 0 || !(ready.revents & POLLIN)) return false;
        char buffer[4096];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        shown.append(buffer, static_cast<size_t>(n));
        return true;
    }

    int master_ = -1;
    int terminal_ = -1;
};

}  // namespace kirafu::test

#include "cli/InterruptedLine.h"

#include <unistd.h>

#include <csignal>

namespace kirafu::cli {
namespace {

volatile std::sig_atomic_t lineFd = -1;  // the terminal the line stands on, -1: none
struct sigaction previous {};
bool installed = false;

// Only async-signal-safe calls here: write() and raise().
extern "C" void ClearLineAndStop(int signal) {
    const int fd = lineFd;
    if (fd >= 0) {
        static const char kClear[] = "\r\x1b[K";
        const ssize_t ignored = write(fd, kClear, sizeof kClear - 1);
        (void)ignored;
    }
    // SA_RESETHAND has put the default action back; the signal, blocked while this handler
    // runs, ends the process as soon as it returns.
    raise(signal);
}

}  // namespace

void LineShown(int fd) {
    lineFd = fd;
    if (installed) return;
    if (sigaction(SIGINT, nullptr, &previous) != 0) return;
    const bool ignored = (previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN;
    if (ignored) return;
    struct sigaction clearing {};
    clearing.sa_handler = ClearLineAndStop;
    sigemptyset(&clearing.sa_mask);
    clearing.sa_flags = SA_RESETHAND;
    installed = sigaction(SIGINT, &clearing, nullptr) == 0;
}

void LineEnded() {
    lineFd = -1;
    if (!installed) return;
    sigaction(SIGINT, &previous, nullptr);
    installed = false;
}

}  // namespace kirafu::cli

#include "platform/Terminal.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

namespace kirafu {
namespace {

int DescriptorOf(StandardStream stream) {
    return stream == StandardStream::kOutput ? STDOUT_FILENO : STDERR_FILENO;
}

volatile sig_atomic_t lineFd = -1;  // the terminal the line stands on, -1: none
struct sigaction previous {};
bool installed = false;

// Only async-signal-safe calls here: write() and raise().
extern "C" void ClearLineAndStop(int signal) {
    const int fd = lineFd;
    if (fd >= 0) {
        const ssize_t ignored = write(fd, kClearLine.data(), kClearLine.size());
        (void)ignored;
    }
    // SA_RESETHAND has put the default action back; the signal, blocked while this handler
    // runs, ends the process as soon as it returns.
    raise(signal);
}

}  // namespace

bool IsTerminal(StandardStream stream) {
    return isatty(DescriptorOf(stream)) != 0;
}

int TerminalColumns(StandardStream stream) {
    struct winsize size {};
    if (ioctl(DescriptorOf(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

bool WriteStream(StandardStream stream, std::string_view bytes) {
    std::FILE* out = stream == StandardStream::kOutput ? stdout : stderr;
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

bool FlushStream(StandardStream stream) {
    return std::fflush(stream == StandardStream::kOutput ? stdout : stderr) == 0;
}

void IgnoreBrokenPipe() {
    signal(SIGPIPE, SIG_IGN);
}

void ClearLineOnInterrupt(StandardStream stream) {
    lineFd = DescriptorOf(stream);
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

void StopClearingOnInterrupt() {
    lineFd = -1;
    if (!installed) return;
    sigaction(SIGINT, &previous, nullptr);
    installed = false;
}

}  // namespace kirafu

#include "cli/StandardOutput.h"

#include <cerrno>
#include <csignal>

namespace kirafu::cli {
namespace {

int firstError = 0;  // errno of standard output's first failed write

void Note(std::FILE* out) {
    if (out == stdout && firstError == 0) firstError = errno != 0 ? errno : EIO;
}

}  // namespace

void IgnoreBrokenPipe() {
    std::signal(SIGPIPE, SIG_IGN);
}

void Put(std::FILE* out, std::string_view bytes) {
    if (out == stdout && firstError != 0) return;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) Note(out);
}

void Flush(std::FILE* out) {
    if (out == stdout && firstError != 0) return;
    errno = 0;
    if (std::fflush(out) != 0) Note(out);
}

int FinishStandardOutput() {
    Flush(stdout);
    return firstError;
}

}  // namespace kirafu::cli

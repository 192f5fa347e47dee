#include "cli/StandardOutput.h"

namespace kirafu::cli {
namespace {

SystemError firstError;  // standard output's first failed write

void Note(std::FILE* out) {
    if (out != stdout || firstError) return;
    firstError = LastSystemError();
    // A write can fail without the system saying why.
    if (!firstError) firstError = {Reason::kIoError, 0};
}

}  // namespace

std::FILE* FileOf(StandardStream stream) {
    return stream == StandardStream::kOutput ? stdout : stderr;
}

void Put(std::FILE* out, std::string_view bytes) {
    if (out == stdout && firstError) return;
    ClearLastSystemError();
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) Note(out);
}

void Flush(std::FILE* out) {
    if (out == stdout && firstError) return;
    ClearLastSystemError();
    if (std::fflush(out) != 0) Note(out);
}

SystemError FinishStandardOutput() {
    Flush(stdout);
    return firstError;
}

}  // namespace kirafu::cli

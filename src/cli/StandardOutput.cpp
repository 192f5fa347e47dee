/*
 * Sends every write through Put and Flush. The first failure on standard output is kept in
 * firstError, and every later write or flush to standard output is skipped. Failures on standard
 * error are never recorded.
 */
#include "cli/StandardOutput.h"

#include <string>

namespace kirafu::cli {
namespace {

SystemError firstError;  // standard output's first failed write

void Note(std::FILE* out) {
    // Only standard output's first failure is kept, so the reported cause is the original one.
    if (out != stdout || firstError) return;
    firstError = LastSystemError();
    // A write can fail without the system saying why.
    if (!firstError) firstError = {Reason::kIoError, 0};
}

StandardStream StreamOf(std::FILE* out) {
    return out == stdout ? StandardStream::kOutput : StandardStream::kError;
}

}  // namespace

std::FILE* FileOf(StandardStream stream) {
    return stream == StandardStream::kOutput ? stdout : stderr;
}

void Put(std::FILE* out, std::string_view bytes) {
    if (out == stdout && firstError) return;
    // Clearing the error first means Note reads only this write's error, not a stale one.
    ClearLastSystemError();
    if (!WriteStream(StreamOf(out), bytes)) Note(out);
}

void Flush(std::FILE* out) {
    if (out == stdout && firstError) return;
    ClearLastSystemError();
    if (!FlushStream(StreamOf(out))) Note(out);
}

void Say(std::string_view line) {
    std::string text = "kirafu-cli: ";
    text += line;
    text += '\n';
    Put(stderr, text);
}

SystemError FinishStandardOutput() {
    Flush(stdout);
    return firstError;
}

}  // namespace kirafu::cli

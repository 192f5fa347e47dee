// Standard output of kirafu-cli, written in a few places and checked once at the end.
//
// A reader that goes away (`kirafu-cli start | head`) must not stop a command half-way: Start
// prints its result before it writes the result log. So a broken pipe ends nothing
// (IgnoreBrokenPipe); writes to standard output that fail are noted (the first error) and passed
// over, the command runs to its end, and the caller looks at the note once the last byte has
// been flushed.
#pragma once

#include <cstdio>
#include <string_view>

#include "platform/SystemError.h"
#include "platform/Terminal.h"

namespace kirafu::cli {

// The C library's stream for a standard stream.
std::FILE* FileOf(StandardStream stream);

// Writes the bytes (UTF-8 text) to out, as the platform writes a standard stream (WriteStream:
// byte for byte, or as characters to a Windows console). A failure on standard output is noted;
// once one is noted, nothing more is written there. Everything the command line says goes
// through here.
void Put(std::FILE* out, std::string_view bytes);
// Flushes out, noting a failure as Put does.
void Flush(std::FILE* out);

// One line on standard error: "kirafu-cli: ", the text (UTF-8) and a line end.
void Say(std::string_view line);

// Flushes standard output and gives the error of its first failed write, none when every write
// went through.
SystemError FinishStandardOutput();

}  // namespace kirafu::cli

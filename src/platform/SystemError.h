// Why a call to the system failed, in the program's own terms. Each backend maps its own error
// numbers (errno, GetLastError) onto these reasons; nothing above the backend sees a number but
// as the last resort of a message.
#pragma once

#include <cstdint>
#include <string>

namespace kirafu {

enum class Reason : uint8_t {
    kNone,             // no failure
    kNotFound,         // no such file or folder
    kAccessDenied,     // no permission
    kNoSpace,          // the disk is full
    kQuotaExceeded,    // the user's share of the disk is used up
    kReadOnly,         // a drive that cannot be written
    kIoError,          // the medium failed
    kLink,             // a symbolic link where none may be
    kIsFolder,         // a folder where a file was wanted
    kNotFolder,        // a file where a folder was wanted
    kOtherFilesystem,  // a mount point of another filesystem on the way
    kExists,           // the name is taken
    kNameTooLong,      // a name or path too long for the system
    kTooLarge,         // a file too large
    kTooManyOpen,      // no descriptor to be had
    kBusy,             // another process holds it (a lock, a sharing mode)
    kUnsupported,      // the filesystem cannot do this (an unnamed file, say)
    kBrokenPipe,       // the reader of a pipe went away
    kOther,            // anything else: see the number
};

struct SystemError {
    Reason reason = Reason::kNone;
    int number = 0;  // the system's own number for it, 0 when there is none

    explicit operator bool() const { return reason != Reason::kNone; }
    bool operator==(Reason r) const { return reason == r; }
};

// The error of the last system call of this thread that failed (errno; GetLastError).
SystemError LastSystemError();
// Forgets it, before a call of the C library that may fail without saying why: LastSystemError
// then tells this call's error, or nothing.
void ClearLastSystemError();

// A short Japanese (Shift-JIS) text naming the reason.
std::string ReasonText(const SystemError& error);

}  // namespace kirafu

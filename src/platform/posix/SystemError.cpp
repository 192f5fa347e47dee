/*
 * Maps errno values to the program's Reason categories, keeping the raw number beside them.
 * Several numbers share a category, and any number not listed becomes kOther.
 */
#include "platform/SystemError.h"

#include <cerrno>

#include "platform/posix/Errno.h"

namespace kirafu {

SystemError ErrorOfNumber(int number) {
    switch (number) {
        case 0:
            // Zero is no error, so it gives a default SystemError.
            return {};
        case ENOENT:
            return {Reason::kNotFound, number};
        case EACCES:
        case EPERM:
            return {Reason::kAccessDenied, number};
        case ENOSPC:
            return {Reason::kNoSpace, number};
        case EDQUOT:
            return {Reason::kQuotaExceeded, number};
        case EROFS:
            return {Reason::kReadOnly, number};
        case EIO:
            return {Reason::kIoError, number};
        case ELOOP:
            return {Reason::kLink, number};
        case EISDIR:
            return {Reason::kIsFolder, number};
        case ENOTDIR:
            return {Reason::kNotFolder, number};
        case EXDEV:
            return {Reason::kOtherFilesystem, number};
        case EEXIST:
            return {Reason::kExists, number};
        case ENAMETOOLONG:
            return {Reason::kNameTooLong, number};
        case EFBIG:
            return {Reason::kTooLarge, number};
        case EMFILE:
        case ENFILE:
            return {Reason::kTooManyOpen, number};
        // On Linux EWOULDBLOCK equals EAGAIN, so a call that would have to wait is reported as
        // busy.
        case EWOULDBLOCK:
        case EBUSY:
            return {Reason::kBusy, number};
        case EOPNOTSUPP:
            return {Reason::kUnsupported, number};
        case EPIPE:
            return {Reason::kBrokenPipe, number};
        default:
            return {Reason::kOther, number};
    }
}

SystemError LastSystemError() {
    // Reads errno at once, so it must be called before any other call can overwrite it.
    return ErrorOfNumber(errno);
}

void ClearLastSystemError() {
    // Clearing errno before a call means that reading 0 afterwards shows the call set no error.
    errno = 0;
}

}  // namespace kirafu

/*
 * Maps Win32 error numbers and NT status codes onto the program's Reason values, keeping the Win32
 * number beside each. ErrorOfStatus handles two statuses itself and sends every other failure
 * through RtlNtStatusToDosError into ErrorOfNumber. LastSystemError reads the thread's last-error
 * value the same way. ClearLastSystemError resets that value, so a later read reflects only calls
 * made in between.
 */
#include "platform/SystemError.h"

#include <windows.h>
#include <winternl.h>

#include "platform/win32/ErrorNumbers.h"

namespace kirafu {
namespace {

// Numbers of newer Windows versions than MinGW's headers name.
constexpr uint32_t kStoppedOnSymlink = 681;       // ERROR_STOPPED_ON_SYMLINK
constexpr uint32_t kDirectoryNotSupported = 336;  // ERROR_DIRECTORY_NOT_SUPPORTED
constexpr uint32_t kDiskQuotaExceeded = 1295;     // ERROR_DISK_QUOTA_EXCEEDED

}  // namespace

SystemError ErrorOfNumber(uint32_t number) {
    // The number is kept as an int in every result, so callers can report it alongside the reason.
    const int n = static_cast<int>(number);
    switch (number) {
        // Only success gives an empty error.
        case ERROR_SUCCESS:
            return {};
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        // A file that is being deleted counts as already gone.
        case ERROR_DELETE_PENDING:
            return {Reason::kNotFound, n};
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
        case ERROR_CANT_ACCESS_FILE:
            return {Reason::kAccessDenied, n};
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return {Reason::kNoSpace, n};
        case kDiskQuotaExceeded:
            return {Reason::kQuotaExceeded, n};
        case ERROR_WRITE_PROTECT:
            return {Reason::kReadOnly, n};
        case ERROR_CRC:
        case ERROR_SEEK:
        case ERROR_SECTOR_NOT_FOUND:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_GEN_FAILURE:
        case ERROR_IO_DEVICE:
        case ERROR_NOT_READY:
        case ERROR_DEV_NOT_EXIST:
            return {Reason::kIoError, n};
        case ERROR_CANT_RESOLVE_FILENAME:
        case kStoppedOnSymlink:
        case ERROR_REPARSE_TAG_INVALID:
        case ERROR_NOT_A_REPARSE_POINT:
            return {Reason::kLink, n};
        case kDirectoryNotSupported:
            return {Reason::kIsFolder, n};
        case ERROR_DIRECTORY:
            return {Reason::kNotFolder, n};
        case ERROR_NOT_SAME_DEVICE:
            return {Reason::kOtherFilesystem, n};
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return {Reason::kExists, n};
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_BUFFER_OVERFLOW:
            return {Reason::kNameTooLong, n};
        case ERROR_FILE_TOO_LARGE:
            return {Reason::kTooLarge, n};
        case ERROR_TOO_MANY_OPEN_FILES:
            return {Reason::kTooManyOpen, n};
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_BUSY:
            return {Reason::kBusy, n};
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_FUNCTION:
            return {Reason::kUnsupported, n};
        case ERROR_NO_DATA:
        case ERROR_BROKEN_PIPE:
        case ERROR_PIPE_NOT_CONNECTED:  // what Wine says of a pipe whose reader went away
            return {Reason::kBrokenPipe, n};
        // Any number not listed keeps its value, with Reason::kOther.
        default:
            return {Reason::kOther, n};
    }
}

SystemError ErrorOfStatus(int32_t status) {
    // Success and informational statuses are not errors.
    if (status >= 0) return {};
    // Two that Windows gives the same Win32 number as others, and that the program tells apart.
    if (static_cast<uint32_t>(status) == 0xC0000103u)  // STATUS_NOT_A_DIRECTORY
        return {Reason::kNotFolder, ERROR_DIRECTORY};
    // kDirectoryNotSupported is the number given, so the result matches what ErrorOfNumber gives
    // for that Win32 error.
    if (static_cast<uint32_t>(status) == 0xC00000BAu)  // STATUS_FILE_IS_A_DIRECTORY
        return {Reason::kIsFolder, static_cast<int>(kDirectoryNotSupported)};
    // For example, an access-denied status becomes ERROR_ACCESS_DENIED and so
    // Reason::kAccessDenied.
    return ErrorOfNumber(RtlNtStatusToDosError(static_cast<NTSTATUS>(status)));
}

SystemError LastSystemError() {
    return ErrorOfNumber(GetLastError());
}

void ClearLastSystemError() {
    // A later LastSystemError then gives an empty error, unless some call in between sets the
    // value.
    SetLastError(ERROR_SUCCESS);
}

}  // namespace kirafu

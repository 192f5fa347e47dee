/*
 * On Windows a host path is a narrow string turned wide for the filesystem. File times are written
 * through handles: one handle both writes the content and sets the times, and another opens an
 * existing entry only to set its times.
 */
#include "support/HostFiles.h"

#include <windows.h>

#include "platform/win32/Wide.h"

namespace kirafu::test {

std::filesystem::path FsPath(const std::string& hostPath) {
    return WideOf(hostPath);
}

namespace {

// Seconds since 1970 as 100-nanosecond units since 1601.
FILETIME FileTimeOf(long long mtime) {
    // mtime 0 gives 11644473600 × 10,000,000 = 116444736000000000 units, the 1970 epoch counted
    // from 1601.
    const unsigned long long units =
        (static_cast<unsigned long long>(mtime) + 11644473600ULL) * 10000000ULL;
    FILETIME time;
    // FILETIME holds the 64-bit count as two 32-bit halves.
    time.dwLowDateTime = static_cast<DWORD>(units & 0xFFFFFFFFu);
    time.dwHighDateTime = static_cast<DWORD>(units >> 32);
    return time;
}

}  // namespace

// One opening for the content and the time: making files is slow under Wine.
bool WriteHostFile(const std::string& hostPath, std::string_view content, long long mtime) {
    HANDLE h = CreateFileW(LongPath(WideOf(hostPath)).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                           nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const FILETIME time = FileTimeOf(mtime);
    // Access and write times both take the given time, and creation time is left alone (nullptr).
    // A short write counts as a failure.
    const bool done =
        WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
        written == content.size() && SetFileTime(h, nullptr, &time, &time);
    CloseHandle(h);
    return done;
}

bool SetModificationTime(const std::string& hostPath, long long mtime) {
    const FILETIME time = FileTimeOf(mtime);
    HANDLE h =
        CreateFileW(LongPath(WideOf(hostPath)).c_str(), FILE_WRITE_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool set = SetFileTime(h, nullptr, &time, &time) != 0;
    CloseHandle(h);
    return set;
}

}  // namespace kirafu::test

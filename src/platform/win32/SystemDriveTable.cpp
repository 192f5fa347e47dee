// The default drive table of Windows: every drive letter the system has, at its root "X:\".
#include <windows.h>

#include "platform/DriveTable.h"
#include "platform/NameCodec.h"

namespace kirafu {

DriveTableLoad SystemDriveTable() {
    DriveTableLoad out;
    // Each entry is "X:\" plus its terminator, four characters, and the list ends with one more
    // terminator.
    wchar_t strings[27 * 4 + 1];
    const DWORD n = GetLogicalDriveStringsW(static_cast<DWORD>(std::size(strings)), strings);
    std::vector<Drive> drives;
    // n is the count written without the final terminator, or the size needed when the buffer is
    // too small. Either 0 or a too-large n leaves the list empty.
    if (n > 0 && n < std::size(strings)) {
        for (const wchar_t* s = strings; *s; s += wcslen(s) + 1) {
            const wchar_t l = s[0];
            const bool letter = (l >= L'A' && l <= L'Z') || (l >= L'a' && l <= L'z');
            if (!letter || s[1] != L':') continue;
            // Lower-case letters are raised, so "d:\" becomes drive 'D' at "D:\".
            const char upper = static_cast<char>(l >= L'a' ? l - L'a' + L'A' : l);
            drives.push_back({upper, std::string(1, upper) + ":\\"});
        }
    }
    // With no drive found, the table still holds C:, along with a warning saying so.
    if (drives.empty()) {
        out.warnings.push_back(Sjis("ドライブの一覧を得られないため、ドライブは C: だけです。"));
        drives.push_back({'C', "C:\\"});
    }
    out.table = DriveTable::FromDrives(std::move(drives));
    return out;
}

}  // namespace kirafu

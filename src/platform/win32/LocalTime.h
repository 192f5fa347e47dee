// Moments of Windows as the program's local moments.
#pragma once

#include <windows.h>

#include "platform/Clock.h"

namespace kirafu {

inline LocalMoment MomentOf(const SYSTEMTIME& t) {
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

// A file time (UTC) in the local time of that date: the daylight-saving rule in force then, not
// today's (which FileTimeToLocalFileTime would apply to every date). {} when Windows cannot
// convert it.
inline LocalMoment LocalMomentOfFileTime(int64_t fileTime) {
    FILETIME utc;
    utc.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(fileTime) & 0xFFFFFFFFu);
    utc.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(fileTime) >> 32);
    SYSTEMTIME universal, local;
    if (!FileTimeToSystemTime(&utc, &universal) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        return {};
    return MomentOf(local);
}

}  // namespace kirafu

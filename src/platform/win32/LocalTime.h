// Moments of Windows as the program's local moments.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/Clock.h"

namespace kirafu {

inline LocalMoment MomentOf(const SYSTEMTIME& t) {
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

// A file time (UTC) in local time by the time zone's rules of that date's year: the summer time
// of that year, as Linux's zone files give it. FileTimeToLocalFileTime would apply today's offset
// to every date, and the zone's present rules alone would move dates of years whose summer time
// began or ended on other days. {} when Windows cannot convert it.
LocalMoment LocalMomentOfFileTime(int64_t fileTime);

}  // namespace kirafu

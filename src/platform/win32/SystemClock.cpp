#include <windows.h>

#include "platform/Clock.h"
#include "platform/win32/LocalTime.h"

namespace kirafu {

// Windows' own local time: the C library's localtime would give UTC wherever the environment
// names a time zone Windows does not know.
LocalMoment SystemClock::Now() const {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return MomentOf(now);
}

}  // namespace kirafu

// Linux counts a thread's voluntary context switches: each time it blocked, on the disk or
// otherwise.
#include "platform/ThreadWaits.h"

#include <sys/resource.h>

namespace kirafu {

int64_t WaitsOfThisThread() {
    struct rusage usage {};
    if (getrusage(RUSAGE_THREAD, &usage) != 0) return -1;
    return usage.ru_nvcsw;
}

}  // namespace kirafu

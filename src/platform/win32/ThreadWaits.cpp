// Windows keeps no count of a thread's waits that a program can read cheaply.
#include "platform/ThreadWaits.h"

namespace kirafu {

int64_t WaitsOfThisThread() {
    return -1;
}

}  // namespace kirafu

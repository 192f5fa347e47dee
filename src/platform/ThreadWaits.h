// How often the calling thread has given up the processor to wait (for the disk, most of all),
// for work that takes more threads when it waits rather than computes. A thread that is only
// preempted to let others run does not count: on a busy machine the count stays where it is.
#pragma once

#include <cstdint>

namespace kirafu {

// The waits of the calling thread so far, or -1 where the system does not count them.
int64_t WaitsOfThisThread();

}  // namespace kirafu

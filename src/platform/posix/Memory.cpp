#include "platform/Memory.h"

#include <malloc.h>

namespace kirafu {

void ReturnLargeBlocksWhenFreed() {
    // Setting the bound at all keeps the allocator from moving it.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
}

}  // namespace kirafu

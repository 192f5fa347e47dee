#include "platform/Memory.h"

namespace kirafu {

// Windows' heap gives large blocks memory of their own and returns it when they are freed, of
// itself: nothing to set.
void ReturnLargeBlocksWhenFreed() {}

}  // namespace kirafu

// Handles of this backend hold file descriptors.
#pragma once

#include "platform/Handle.h"

namespace kirafu {

inline int Fd(const Handle& handle) {
    return static_cast<int>(handle.native());
}

}  // namespace kirafu

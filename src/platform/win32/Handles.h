// Handles of this backend hold Windows HANDLEs; INVALID_HANDLE_VALUE (-1) is the empty one.
#pragma once

#include <windows.h>

#include "platform/Handle.h"

namespace kirafu {

inline HANDLE Native(const Handle& handle) {
    return reinterpret_cast<HANDLE>(handle.native());
}

// The handle as the program's; an empty one for nullptr and INVALID_HANDLE_VALUE.
inline Handle Own(HANDLE handle) {
    return handle == nullptr || handle == INVALID_HANDLE_VALUE
               ? Handle()
               : Handle(reinterpret_cast<intptr_t>(handle));
}

}  // namespace kirafu

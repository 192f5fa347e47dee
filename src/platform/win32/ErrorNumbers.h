// The backend's own error numbers (GetLastError's, and ntdll's status codes) in the program's
// terms.
#pragma once

#include <cstdint>

#include "platform/SystemError.h"

namespace kirafu {

// The reason a Win32 error number stands for; {} for 0.
SystemError ErrorOfNumber(uint32_t number);
// The reason an NTSTATUS stands for, through the Win32 number Windows gives it; {} for success.
SystemError ErrorOfStatus(int32_t status);

}  // namespace kirafu

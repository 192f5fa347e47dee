// The backend's own error numbers (errno) in the program's terms.
#pragma once

#include "platform/SystemError.h"

namespace kirafu {

// The reason an errno value stands for; {} for 0.
SystemError ErrorOfNumber(int number);

}  // namespace kirafu

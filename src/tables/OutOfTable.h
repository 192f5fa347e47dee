// A slot at or past a table's capacity: a programming error, told on standard error before the
// process aborts (TextTable and LineTable alike).
#pragma once

#include <cstddef>

namespace kirafu {

[[noreturn]] void OutOfTable(size_t slot, size_t capacity);

}  // namespace kirafu

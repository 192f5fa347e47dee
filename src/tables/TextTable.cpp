#include "tables/TextTable.h"

#include <cstdio>
#include <cstdlib>

#include "tables/OutOfTable.h"

namespace kirafu {

void OutOfTable(size_t slot, size_t capacity) {
    std::fprintf(stderr, "kirafu: internal error: slot %zu of a table of %zu slots\n", slot,
                 capacity);
    std::abort();
}

const Text& TextTable::Empty() {
    static const Text empty;
    return empty;
}

void TextTable::Grow(size_t slot) {
    if (slot >= capacity_) OutOfTable(slot, capacity_);
    // The vector's own growth doubles its storage, so a list written slot by slot moves its
    // texts a few times in all, not once per slot.
    if (slot == slots_.size())
        slots_.emplace_back();
    else
        slots_.resize(slot + 1);
}

}  // namespace kirafu

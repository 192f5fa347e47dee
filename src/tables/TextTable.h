// A table of texts with a fixed capacity whose slots cost nothing until they are written.
//
// Slots number from 0 to capacity - 1. A slot never written reads as the empty text; writing a
// slot (taking it through the non-const operator[]) makes the table grow to it, and the table
// never shrinks, so slots behind a list's end keep what an earlier, longer list left. Taking a
// slot at or past the capacity is a programming error: it says so and aborts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kirafu {

using Text = std::string;

class TextTable {
  public:
    explicit TextTable(size_t capacity = 0) : capacity_(capacity) {}

    size_t capacity() const { return capacity_; }

    Text& operator[](size_t slot) {
        if (slot >= slots_.size()) Grow(slot);
        return slots_[slot];
    }
    const Text& operator[](size_t slot) const {
        return slot < slots_.size() ? slots_[slot] : Empty();
    }

    // Slots 0 to count - 1 as one array (the table grows to them), for work on a list in place
    // such as sorting it.
    Text* First(size_t count) {
        if (count > slots_.size()) Grow(count - 1);
        return slots_.data();
    }

    // The slots the table has grown to, from slot 0: every slot written so far and the empty
    // ones between them.
    size_t grown() const { return slots_.size(); }
    std::vector<Text>::const_iterator begin() const { return slots_.begin(); }
    std::vector<Text>::const_iterator end() const { return slots_.end(); }

  private:
    static const Text& Empty();
    void Grow(size_t slot);

    size_t capacity_;
    std::vector<Text> slots_;
};

}  // namespace kirafu

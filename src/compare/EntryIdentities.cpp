#include "compare/EntryIdentities.h"

#include <functional>
#include <string_view>

#include "tables/BothCores.h"
#include "tables/WorkingTables.h"

namespace kirafu {
namespace {

// Below this many current entries the look-ups take less time than starting a thread.
constexpr int32_t kSharedLookUpMinimum = 1 << 16;

size_t HashOf(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

}  // namespace

void EntryIdentities::Build(const LineTable& previous) {
    int32_t count = 0;
    while (static_cast<size_t>(count) < previous.grown() && previous[count] != kEndMarker) ++count;
    // At most two thirds of the table in use keeps the probes short.
    size_t slots = 2;
    while (2 * slots < 3 * static_cast<size_t>(count)) slots *= 2;
    table_.assign(slots, kNoIdentity);
    previous_.resize(static_cast<size_t>(count));
    for (int32_t p = 0; p < count; ++p) {
        int32_t& first = table_[Probe(previous, previous[p])];
        if (first == kNoIdentity) first = p;
        previous_[p] = first;
    }
    current_.clear();
    built_ = true;
}

size_t EntryIdentities::Probe(const LineTable& previous, std::string_view text) const {
    const size_t mask = table_.size() - 1;
    for (size_t slot = HashOf(text) & mask;; slot = (slot + 1) & mask) {
        const int32_t first = table_[slot];
        if (first == kNoIdentity || SameText(previous[first], text)) return slot;
    }
}

void EntryIdentities::LookUp(const LineTable& previous, const LineTable& current, int32_t from,
                             int32_t to) {
    // Both lists come from walks of the same drive, so the text after a previous entry found is
    // most often the next current one: that slot is tried first, which takes one comparison of
    // texts read in order instead of a hash and look-ups all over memory.
    const auto previousCount = static_cast<int32_t>(previous_.size());
    int32_t next = previousCount;  // the previous slot to try first
    for (int32_t k = from; k < to; ++k) {
        const std::string_view text = current[k];
        if (next < previousCount && SameText(previous[next], text)) {
            current_[k] = previous_[next++];
            continue;
        }
        const int32_t first = table_[Probe(previous, text)];
        current_[k] = first;
        if (first != kNoIdentity) next = first + 1;
    }
}

void EntryIdentities::LookUpCurrent(const LineTable& previous, const LineTable& current,
                                    int32_t count) {
    current_.resize(static_cast<size_t>(count));
    // Both halves only read the lists and the table, and write parts of current_ of their own.
    if (count >= kSharedLookUpMinimum) {
        OnBothCores([&] { LookUp(previous, current, 0, count / 2); },
                    [&] { LookUp(previous, current, count / 2, count); });
    } else {
        LookUp(previous, current, 0, count);
    }
    std::vector<int32_t>().swap(table_);
}

}  // namespace kirafu

#include "tables/LineTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <utility>

namespace kirafu {
namespace {

// Blocks grow from 64 KiB to 4 MiB: a small list takes little, a large one few blocks.
constexpr size_t kFirstBlock = 64 << 10;
constexpr size_t kLargestBlock = 4 << 20;

// The texts that are a list's markers: slots that hold them point here and take no bytes.
constexpr std::string_view kMarkers = "*-";

}  // namespace

void LineTable::Set(size_t slot, std::string_view text) {
    std::string_view& to = Slot(slot);
    if (text.size() == 1 && (text[0] == '*' || text[0] == '-')) {
        to = kMarkers.substr(text[0] == '*' ? 0 : 1, 1);
        return;
    }
    if (text.empty()) {
        to = {};
        return;
    }
    char* room = Room(text.size());
    std::memcpy(room, text.data(), text.size());
    to = {room, text.size()};
}

char* LineTable::Room(size_t size) {
    if (size > left_) {
        const size_t grown = blocks_.empty() ? kFirstBlock : std::min(2 * bytes_, kLargestBlock);
        const size_t block = std::max({size, grown, kFirstBlock});
        blocks_.push_back({std::make_unique_for_overwrite<char[]>(block), block});
        free_ = blocks_.back().bytes.get();
        left_ = block;
        bytes_ += block;
    }
    char* room = free_;
    free_ += size;
    left_ -= size;
    return room;
}

void LineTable::BeginRewrite() {
    olderBlocks_ = blocks_.size();
    left_ = 0;
}

void LineTable::EndRewrite() {
    if (olderBlocks_ == 0) return;
    // The older blocks by address, to tell which slots point into them.
    std::vector<std::pair<const char*, const char*>> older;
    for (size_t b = 0; b < olderBlocks_; ++b) {
        const char* first = blocks_[b].bytes.get();
        older.emplace_back(first, first + blocks_[b].size);
    }
    std::sort(older.begin(), older.end());
    for (size_t slot = 0; slot < slots_.size(); ++slot) {
        const std::string_view text = slots_[slot];
        if (text.empty()) continue;
        auto after =
            std::upper_bound(older.begin(), older.end(), text.data(),
                             [](const char* p, const std::pair<const char*, const char*>& block) {
                                 return std::less<const char*>()(p, block.first);
                             });
        if (after == older.begin() ||
            !std::less<const char*>()(text.data(), std::prev(after)->second))
            continue;
        char* room = Room(text.size());
        std::memcpy(room, text.data(), text.size());
        slots_[slot] = {room, text.size()};
    }
    for (size_t b = 0; b < olderBlocks_; ++b) bytes_ -= blocks_[b].size;
    blocks_.erase(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(olderBlocks_));
    olderBlocks_ = 0;
}

void LineTable::Grow(size_t slot) {
    if (slot >= capacity_) {
        std::fprintf(stderr, "kirafu: internal error: slot %zu of a table of %zu slots\n", slot,
                     capacity_);
        std::abort();
    }
    if (slot == slots_.size())
        slots_.emplace_back();
    else
        slots_.resize(slot + 1);
}

}  // namespace kirafu

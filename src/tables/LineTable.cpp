/*
 * Packs each slot into one 64-bit word pointing at bytes in shared blocks, so a list of millions
 * of lines costs a word per slot plus its texts. Set copies texts into own blocks through Room,
 * SetView and Move only repoint slots, and Keep lets a slot view another table's block.
 * BeginRewrite and EndRewrite bound a rewrite: slots still viewing older blocks get copies, then
 * those blocks are dropped.
 */
#include "tables/LineTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "tables/OutOfTable.h"

namespace kirafu {
namespace {

// Blocks grow from 64 KiB to 4 MiB: a small list takes little, a large one few blocks.
constexpr size_t kFirstBlock = 64 << 10;
// Each new block doubles the bytes held so far, up to 4 MiB: 64 KiB first, then 128 KiB, then 384
// KiB, and so on until the cap.
constexpr size_t kLargestBlock = 4 << 20;

// The texts that are a list's markers: slots that hold them point here and take no bytes.
constexpr std::string_view kMarkers = "*-";

uintptr_t Address(const char* p) {
    return reinterpret_cast<uintptr_t>(p);
}

}  // namespace

// The offset test allows an empty view at the block's end, and the length is checked by
// subtraction so that offset plus length cannot overflow; a block with no bytes holds nothing.
bool LineTable::Block::Holds(std::string_view text) const {
    const uintptr_t first = Address(bytes.get());
    const uintptr_t at = Address(text.data());
    return bytes && at >= first && at - first <= size && text.size() <= size - (at - first);
}

LineTable::LineTable(size_t capacity)
    : capacity_(capacity), chunks_((capacity + kChunkSlots - 1) / kChunkSlots) {}

// A length of kLongText or more is stored as kLongText, and Decode then reads the real length from
// the prefix Set wrote just before the text.
LineTable::Packed LineTable::Encode(const char* text, size_t size) {
    if (size == 0) return 0;
    const uintptr_t address = Address(text);
    if (address >> kAddressBits) {
        std::fprintf(stderr, "kirafu: internal error: an address beyond %u bits\n", kAddressBits);
        std::abort();
    }
    return address | (Packed{std::min(size, kLongText)} << kAddressBits);
}

void LineTable::Set(size_t slot, std::string_view text) {
    Packed& to = Slot(slot);
    // The two one-byte markers point into the constant kMarkers, so every marker slot shares one
    // address and SameText finds them equal without reading bytes.
    if (text.size() == 1 && (text[0] == '*' || text[0] == '-')) {
        to = Encode(kMarkers.data() + (text[0] == '*' ? 0 : 1), 1);
        return;
    }
    if (text.empty()) {
        to = 0;
        return;
    }
    const size_t size = text.size();
    // A long text gets its size_t length copied in front of it; memcpy is used because the prefix
    // may be unaligned.
    const size_t prefix = size >= kLongText ? sizeof size : 0;
    char* room = Room(prefix + size);
    if (prefix) std::memcpy(room, &size, sizeof size);
    std::memcpy(room + prefix, text.data(), size);
    to = Encode(room + prefix, size);
}

void LineTable::AddBlock(size_t size) {
    blocks_.push_back({{std::make_shared_for_overwrite<char[]>(size), size}, true});
    free_ = blocks_.back().block.bytes.get();
    left_ = size;
    bytes_ += size;
}

// When a text does not fit, whatever is left of the current block is abandoned and a new block at
// least as large as the text is added.
char* LineTable::Room(size_t size) {
    if (size > left_) {
        const size_t grown = bytes_ == 0 ? kFirstBlock : std::min(2 * bytes_, kLargestBlock);
        AddBlock(std::max({size, grown, kFirstBlock}));
    }
    char* room = free_;
    free_ += size;
    left_ -= size;
    return room;
}

char* LineTable::ReserveBytes(size_t bytes) {
    if (bytes == 0) return nullptr;
    AddBlock(bytes);
    char* room = free_;
    free_ += bytes;
    // Zeroing left_ keeps later Set calls out of the reserved room: they start a new block.
    left_ = 0;
    return room;
}

LineTable::Block LineTable::NewestBlock() const {
    for (auto held = blocks_.rbegin(); held != blocks_.rend(); ++held) {
        if (held->own) return held->block;
    }
    return {};
}

// Duplicates are looked for only among blocks since the last BeginRewrite, since older entries go
// at EndRewrite and a block kept again must survive it.
void LineTable::Keep(const Block& block) {
    for (size_t b = olderBlocks_; b < blocks_.size(); ++b) {
        if (blocks_[b].block.bytes == block.bytes) return;
    }
    blocks_.push_back({block, false});
}

void LineTable::BeginRewrite() {
    olderBlocks_ = blocks_.size();
    // Zeroing left_ forces the next Set into a fresh block, so no new text lands in a block that
    // EndRewrite will drop.
    left_ = 0;
}

// Marker slots point into kMarkers, outside every block, so they are never copied; viewed blocks
// are dropped without changing bytes_, and their bytes go once no other table holds them.
void LineTable::EndRewrite() {
    if (olderBlocks_ == 0) return;
    // The older blocks by address, to tell which slots point into them.
    std::vector<std::pair<uintptr_t, uintptr_t>> older;
    for (size_t b = 0; b < olderBlocks_; ++b) {
        const uintptr_t first = Address(blocks_[b].block.bytes.get());
        older.emplace_back(first, first + blocks_[b].block.size);
    }
    std::sort(older.begin(), older.end());
    for (size_t slot = 0; slot < grown_; ++slot) {
        const std::string_view text = At(slot);
        if (text.empty()) continue;
        const uintptr_t at = Address(text.data());
        auto after =
            std::upper_bound(older.begin(), older.end(), at,
                             [](uintptr_t p, const std::pair<uintptr_t, uintptr_t>& block) {
                                 return p < block.first;
                             });
        // No block starting at or below the address, or an address past that block's end: the
        // slot's text is not in an older block.
        if (after == older.begin() || at >= std::prev(after)->second) continue;
        Set(slot, text);
    }
    for (size_t b = 0; b < olderBlocks_; ++b) {
        if (blocks_[b].own) bytes_ -= blocks_[b].block.size;
    }
    blocks_.erase(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(olderBlocks_));
    olderBlocks_ = 0;
}

// Every chunk from grown_'s up to slot's is allocated zeroed, so skipped slots read as the empty
// text.
void LineTable::Grow(size_t slot) {
    if (slot >= capacity_) OutOfTable(slot, capacity_);
    for (size_t chunk = grown_ >> kChunkBits; chunk <= slot >> kChunkBits; ++chunk) {
        if (!chunks_[chunk]) chunks_[chunk] = std::make_unique<Packed[]>(kChunkSlots);
    }
    grown_ = slot + 1;
}

}  // namespace kirafu

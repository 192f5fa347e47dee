// A list of lines kept in large blocks of bytes, instead of a string each: CurrentList and
// PreviousList, which hold a line for every file of a drive.
//
// A slot is a view of bytes the table holds. Writing a slot (Set) copies the text into the
// table's newest block; the end marker and the consumed marker take no bytes. The bytes of a text
// overwritten stay in their block until the table goes: a list is written once and then only
// rearranged, and moving, exchanging or sharing texts between slots of the same table (Move, Swap)
// copies no byte. A list written anew from slot 0 (a survey) is framed by BeginRewrite and
// EndRewrite, so that the bytes of the lists before it go: memory stays that of one list, however
// many commands a window runs. Like TextTable, the table has a fixed capacity and costs memory only
// for the slots written; it never shrinks, so slots behind a list's end keep what an earlier list
// left; a slot never written reads as the empty text; a slot at or past the capacity is a
// programming error.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace kirafu {

class LineTable {
  public:
    explicit LineTable(size_t capacity = 0) : capacity_(capacity) {}
    LineTable(LineTable&&) noexcept = default;
    LineTable& operator=(LineTable&&) noexcept = default;
    LineTable(const LineTable&) = delete;
    LineTable& operator=(const LineTable&) = delete;

    size_t capacity() const { return capacity_; }

    // Const, so that a slot cannot be written by mistake through the view: Set writes.
    const std::string_view operator[](size_t slot) const {
        return slot < slots_.size() ? slots_[slot] : std::string_view();
    }
    // Copies text into the table as slot's text.
    void Set(size_t slot, std::string_view text);
    // Slot `to` takes the text of slot `from`, which keeps it too.
    void Move(size_t to, size_t from) { Slot(to) = Slot(from); }
    void Swap(size_t a, size_t b) { std::swap(Slot(a), Slot(b)); }
    // The texts set from here on go to blocks of their own.
    void BeginRewrite();
    // The list is written: slots that still hold texts from before BeginRewrite (those behind the
    // new list's end) get copies in the new blocks, and the older blocks go.
    void EndRewrite();

    // The slots the table has grown to, from slot 0: every slot written so far and the empty ones
    // between them.
    size_t grown() const { return slots_.size(); }
    // The bytes the table holds for its texts, in all blocks.
    size_t bytes() const { return bytes_; }

  private:
    std::string_view& Slot(size_t slot) {
        if (slot >= slots_.size()) Grow(slot);
        return slots_[slot];
    }
    void Grow(size_t slot);
    char* Room(size_t size);

    struct Block {
        std::unique_ptr<char[]> bytes;
        size_t size;
    };
    size_t capacity_;
    std::vector<std::string_view> slots_;
    std::vector<Block> blocks_;
    size_t olderBlocks_ = 0;  // blocks_[0 .. olderBlocks_ - 1] hold texts from before a rewrite
    char* free_ = nullptr;    // the unused end of the newest block
    size_t left_ = 0;
    size_t bytes_ = 0;
};

}  // namespace kirafu

// A list of lines kept in large blocks of bytes, instead of a string each: CurrentList and
// PreviousList, which hold a line for every file of a drive.
//
// A slot is a view of bytes the table holds. Writing a slot (Set) copies the text into the
// table's newest block; the end marker and the consumed marker take no bytes. The bytes of a text
// overwritten stay in their block until the table goes: a list is written once and then only
// rearranged, and moving, exchanging or sharing texts between slots of the same table (Move, Swap)
// copies no byte. A table may also hold a block of another table (Keep) and view texts in it
// (SetView): the survey shares the bytes of every line equal to one of the baseline's that way.
// A list written anew from slot 0 (a survey) is framed by BeginRewrite and EndRewrite, so that
// the bytes of the lists before it go: memory stays that of one list, however many commands a
// window runs. Like TextTable, the table has a fixed capacity and costs memory only for the slots
// written (in chunks, so that a long list is never copied to grow); it never shrinks, so slots
// behind a list's end keep what an earlier list left; a slot never written reads as the empty
// text; a slot at or past the capacity is a programming error.
//
// One thread writes a table. Another may read, with Written, the slots the writer has told it
// of (through an atomic count, say), while the writer goes on writing slots behind them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace kirafu {

// Whether two texts are equal; the texts of shared slots are found equal without reading them.
inline bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.data() == b.data() || a == b);
}

class LineTable {
  public:
    // A block of texts, shared by the tables that hold it.
    struct Block {
        std::shared_ptr<char[]> bytes;
        size_t size = 0;
        bool Holds(std::string_view text) const;
    };

    explicit LineTable(size_t capacity = 0);
    LineTable(LineTable&&) noexcept = default;
    LineTable& operator=(LineTable&&) noexcept = default;
    LineTable(const LineTable&) = delete;
    LineTable& operator=(const LineTable&) = delete;

    size_t capacity() const { return capacity_; }

    // Const, so that a slot cannot be written by mistake through the view: Set writes.
    const std::string_view operator[](size_t slot) const {
        return slot < grown_ ? At(slot) : std::string_view();
    }
    // A slot below a count the writing thread published after writing it, read on another thread.
    std::string_view Written(size_t slot) const { return At(slot); }
    // Copies text into the table as slot's text.
    void Set(size_t slot, std::string_view text);
    // Slot's text is `text`, which lies in a block the table holds: its own or one it keeps.
    void SetView(size_t slot, std::string_view text) {
        if (text.size() >= kLongText) {
            Set(slot, text);  // a long text's length goes before its bytes
        } else {
            Slot(slot) = Encode(text.data(), text.size());
        }
    }
    // Slot `to` takes the text of slot `from`, which keeps it too.
    void Move(size_t to, size_t from) { Slot(to) = Slot(from); }
    void Swap(size_t a, size_t b) { std::swap(Slot(a), Slot(b)); }

    // Room of `bytes` bytes in a block of its own, for the caller to write texts into and view
    // with SetView (a file read straight into the table: no text is copied). Texts set later go
    // to other blocks.
    char* ReserveBytes(size_t bytes);
    // The block the texts set last went to (empty before any).
    Block NewestBlock() const;
    // The table holds `block` of another table too, so that SetView may view texts in it.
    void Keep(const Block& block);

    // The texts set from here on go to blocks of their own.
    void BeginRewrite();
    // The list is written: slots that still hold texts from before BeginRewrite (those behind the
    // new list's end) get copies in the new blocks, and the older blocks go.
    void EndRewrite();

    // The slots the table has grown to, from slot 0: every slot written so far and the empty ones
    // between them.
    size_t grown() const { return grown_; }
    // The bytes the table holds for its texts, in blocks of its own.
    size_t bytes() const { return bytes_; }

  private:
    // A slot takes eight bytes: the address of its text's first byte in the low 48 bits (all a
    // process's addresses fit there) and its length in the high 16. A text of kLongText bytes or
    // more has that value there instead, and its length in the eight bytes before it. 0 is the
    // empty text.
    using Packed = uint64_t;
    static constexpr unsigned kAddressBits = 48;
    static constexpr size_t kLongText = 0xFFFF;
    static constexpr size_t kChunkBits = 14;  // slots come in chunks of 16,384 (128 KiB)
    static constexpr size_t kChunkSlots = size_t{1} << kChunkBits;

    static Packed Encode(const char* text, size_t size);
    static std::string_view Decode(Packed packed) {
        if (packed == 0) return {};
        const char* text =
            reinterpret_cast<const char*>(packed & ((Packed{1} << kAddressBits) - 1));
        size_t size = packed >> kAddressBits;
        if (size == kLongText) std::memcpy(&size, text - sizeof size, sizeof size);
        return {text, size};
    }
    std::string_view At(size_t slot) const {
        return Decode(chunks_[slot >> kChunkBits][slot & (kChunkSlots - 1)]);
    }
    Packed& Slot(size_t slot) {
        if (slot >= grown_) Grow(slot);
        return chunks_[slot >> kChunkBits][slot & (kChunkSlots - 1)];
    }
    void Grow(size_t slot);
    char* Room(size_t size);
    void AddBlock(size_t size);

    struct Held {
        Block block;
        bool own;  // written by this table, counted in bytes_
    };
    size_t capacity_;
    size_t grown_ = 0;
    // As many chunk pointers as the capacity needs, from the start: the vector never moves, so a
    // reader on another thread may follow a pointer the writer set before it published a slot.
    std::vector<std::unique_ptr<Packed[]>> chunks_;
    std::vector<Held> blocks_;
    size_t olderBlocks_ = 0;  // blocks_[0 .. olderBlocks_ - 1] hold texts from before a rewrite
    char* free_ = nullptr;    // the unused end of the newest own block
    size_t left_ = 0;
    size_t bytes_ = 0;
};

}  // namespace kirafu

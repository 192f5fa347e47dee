// The process's memory allocator, set for tables of millions of texts.
#pragma once

namespace kirafu {

// Blocks of a megabyte and more (the slot arrays of the tables, the comparison's work arrays)
// get memory of their own from the system and give it back as soon as they are freed. Left to
// itself the allocator raises that bound after the first such block is freed, and later large
// blocks then stay in the process for good: on a million-file drive that is the memory of the
// comparison kept on top of everything the result tree takes afterwards.
void ReturnLargeBlocksWhenFreed();

}  // namespace kirafu

// Backing the C library's heap with transparent huge pages.
//
// A survey of a large drive makes millions of small allocations that together take hundreds of
// megabytes, and touching that memory page by page costs about a tenth of a Start on a million
// files. glibc backs its heap with huge pages when the tunable glibc.malloc.hugetlb=1 is set,
// but reads tunables only when a program starts, so the program sets it and starts itself
// again, once, before it does anything else. Nothing happens when the kernel gives huge pages
// only on request and the tunable is set already, when it gives them always or never, or when
// the new start fails (the program then simply goes on as it is).
#pragma once

namespace kirafu {

void RestartWithHugePageHeap(char** argv);

}  // namespace kirafu

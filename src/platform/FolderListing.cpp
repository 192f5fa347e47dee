/*
 * Clamps listing times into range with even seconds, and holds the one listing of the process.
 */
#include "platform/FolderListing.h"

namespace kirafu {

LocalMoment ListingTime(const LocalMoment& local) {
    if (local.year < 1980) return {1980, 1, 1, 0, 0, 0};
    if (local.year > 2107) return {2107, 12, 31, 23, 59, 58};
    LocalMoment m = local;
    // Clearing the low bit rounds down: second 59 becomes 58.
    m.second &= ~1;
    return m;
}

FolderListing& TheListing() {
    static FolderListing listing;
    return listing;
}

}  // namespace kirafu

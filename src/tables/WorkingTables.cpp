/*
 * Owns the single process-wide set of working tables behind a unique pointer: created, replaced or
 * released here and reached only through TheTables.
 */
#include "tables/WorkingTables.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/Memory.h"

namespace kirafu {
namespace {
std::unique_ptr<WorkingTables> gTables;
}

WorkingTables::WorkingTables(const Capacities& caps)
    : capacities(caps),
      FolderTable(static_cast<size_t>(caps.folderLevels),
                  TextTable(static_cast<size_t>(caps.foldersPerLevel))),
      CurrentList(static_cast<size_t>(caps.listSlots)),
      PreviousList(static_cast<size_t>(caps.listSlots)),
      ResultList(static_cast<size_t>(caps.resultSlots)),
      DisplayLines(static_cast<size_t>(caps.displaySlots)),
      PathParts(kPathPartSlots),
      LinePieces(kPathPartSlots),
      HeadedParts(kPathPartSlots) {}

void CreateWorkingTables(const Capacities& capacities) {
    ReturnLargeBlocksWhenFreed();
    // The old set is freed before the new one is built, so two full sets never exist at once.
    gTables.reset();
    gTables = std::make_unique<WorkingTables>(capacities);
}

void ReleaseWorkingTables() {
    gTables.reset();
}

// Calling it before creation or after release aborts rather than returning a null reference.
WorkingTables& TheTables() {
    if (!gTables) {
        std::fputs(
            "kirafu: internal error: the working tables were used before they were created\n",
            stderr);
        std::abort();
    }
    return *gTables;
}

}  // namespace kirafu

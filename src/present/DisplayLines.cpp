/*
 * The count is the smallest of ListCount, DisplayLineCount and the table's capacity, and a
 * negative value gives 0.
 */
#include "present/DisplayLines.h"

#include <algorithm>

#include "tables/WorkingTables.h"

namespace kirafu {

int32_t DisplayLinesInUse() {
    const WorkingTables& t = TheTables();
    const auto slots = static_cast<int32_t>(t.DisplayLines.capacity());
    return std::max(0, std::min({t.ListCount, t.DisplayLineCount, slots}));
}

}  // namespace kirafu

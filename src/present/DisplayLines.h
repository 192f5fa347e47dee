// How many display lines a reader takes: the screen, the printout, the result log and the
// command line all read DisplayLines[0 .. DisplayLinesInUse() - 1] and nothing past it.
#pragma once

#include <cstdint>

namespace kirafu {

// The lines the last result tree or past log wrote (DisplayLineCount), but never more than
// ListCount (after an Update it holds the survey's entry count, and no more lines than that are
// shown of the earlier result) nor than the table holds; never below 0.
int32_t DisplayLinesInUse();

}  // namespace kirafu

/*
 * Decides colour from the environment first: NO_COLOR set and non-empty, or TERM=dumb, turns
 * colours off even on a terminal.
 */
#include "platform/Terminal.h"

#include <cstdlib>

namespace kirafu {

bool ColorWished(StandardStream stream) {
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    if (noColor && *noColor) return false;
    if (term && std::string_view(term) == "dumb") return false;
    return IsTerminal(stream);
}

}  // namespace kirafu

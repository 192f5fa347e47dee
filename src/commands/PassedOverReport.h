// What the last survey passed over, said to the user: the window shows it in a message box after
// the command, the command line on standard error. Never in silence: a folder that could not be
// listed is not a folder without files.
#pragma once

#include <string>
#include <vector>

namespace kirafu {

// One Shift-JIS line each for the folders the survey could not list (the first few named, with
// the reason; their files taken as the baseline has them, or why that could not be done) and for
// the folders beyond the walk's reach. Empty when the survey passed over nothing.
std::vector<std::string> PassedOverReport();

}  // namespace kirafu

// Parsing the command line of kirafu-cli.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/Wording.h"

namespace kirafu::cli {

enum class ColorMode { kAuto, kAlways, kNever };

struct Options {
    std::string command;  // "drives", "update", "start", "show"; empty with --help/--version
    std::optional<std::string> argument;  // DRIVE or LOGFILE
    bool standard = false;                // the standard capacities instead of the default ones
    bool hideLost = false;
    bool quiet = false;  // no progress, nothing said of what the survey passed over
    bool json = false;   // start and show write one JSON document instead of the tree
    bool help = false;
    bool version = false;
    ColorMode color = ColorMode::kAuto;
};

// Options may stand before or after the command word. On a usage error returns nothing and
// sets `error` (UTF-8, in the wording's words, what the user typed in it shown with
// HostToDisplayUtf8).
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error,
                                    const Wording& words = Words());

// The usage text (UTF-8).
const char* UsageText(const Wording& words = Words());

}  // namespace kirafu::cli

// Folder operations besides listing: existence, creation and the process's current folder,
// all in drive form (Shift-JIS) through the drive table.
#pragma once

#include <string>
#include <string_view>

namespace kirafu {

// True when something of that name exists at the drive path (not followed through a link).
bool PathExists(std::string_view drivePath);
// Makes a folder; false when it could not be made (it may exist already).
bool CreateFolder(std::string_view drivePath);
// The current folder in drive form, or the empty text when no drive holds it.
std::string CurrentFolder();

}  // namespace kirafu

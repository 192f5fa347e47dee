// Where the program keeps its files on a drive: the data folder "Kirafu" at the drive's root,
// holding the baseline "zenkaidt.txt" and the result logs "KF....log". Paths are in drive form
// (Shift-JIS), built from a DriveRoot such as "C:".
#pragma once

#include <string>
#include <string_view>

namespace kirafu {

// driveRoot + "\Kirafu"
std::string DataFolderPath(std::string_view driveRoot);
// driveRoot + "\Kirafu\zenkaidt.txt"
std::string BaselinePath(std::string_view driveRoot);
// driveRoot + "\Kirafu\" + name
std::string DataFilePath(std::string_view driveRoot, std::string_view name);
// Whether a path (or an entry line, which begins with its path) lies inside the data folder.
bool InDataFolder(std::string_view driveRoot, std::string_view drivePath);

}  // namespace kirafu

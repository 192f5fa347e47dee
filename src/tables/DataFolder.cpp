/*
 * Builds the data folder's paths by appending fixed names to the drive root, and tells by a byte
 * prefix test whether a path lies inside that folder.
 */
#include "tables/DataFolder.h"

namespace kirafu {

std::string DataFolderPath(std::string_view driveRoot) {
    std::string path(driveRoot);
    path += "\\Kirafu";
    return path;
}

std::string DataFilePath(std::string_view driveRoot, std::string_view name) {
    std::string path = DataFolderPath(driveRoot);
    path += '\\';
    path += name;
    return path;
}

// The test is byte for byte and needs the trailing backslash: with root "C:", "C:\Kirafu\a" is
// inside, while "C:\Kirafu" itself and "C:\Kirafux\a" are not.
bool InDataFolder(std::string_view driveRoot, std::string_view drivePath) {
    constexpr std::string_view kInside = "\\Kirafu\\";
    return drivePath.starts_with(driveRoot) &&
           drivePath.substr(driveRoot.size()).starts_with(kInside);
}

std::string BaselinePath(std::string_view driveRoot) {
    return DataFilePath(driveRoot, "zenkaidt.txt");
}

}  // namespace kirafu

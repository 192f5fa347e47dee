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

std::string BaselinePath(std::string_view driveRoot) {
    return DataFilePath(driveRoot, "zenkaidt.txt");
}

}  // namespace kirafu

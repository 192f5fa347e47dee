#include "platform/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/DriveTable.h"

namespace kirafu {

bool PathExists(std::string_view drivePath) {
    auto host = TheDrives().ToHostPath(drivePath);
    struct stat st {};
    return host && lstat(host->c_str(), &st) == 0;
}

bool CreateFolder(std::string_view drivePath) {
    auto host = TheDrives().ToHostPath(drivePath);
    return host && ::mkdir(host->c_str(), 0755) == 0;
}

std::string CurrentFolder() {
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof buf)) return {};
    auto drive = TheDrives().ToDrivePath(buf);
    return drive ? *drive : std::string();
}

}  // namespace kirafu

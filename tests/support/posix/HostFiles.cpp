/*
 * On POSIX a host path is already a filesystem path. Writing a file then sets its access and
 * modification times both to the given whole second.
 */
#include "support/HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

namespace kirafu::test {

std::filesystem::path FsPath(const std::string& hostPath) {
    return hostPath;
}

bool WriteHostFile(const std::string& hostPath, std::string_view content, long long mtime) {
    std::ofstream(hostPath, std::ios::binary) << content;
    return SetModificationTime(hostPath, mtime);
}

bool SetModificationTime(const std::string& hostPath, long long mtime) {
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(mtime);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    // AT_SYMLINK_NOFOLLOW sets the times of a link itself, not of its target.
    return utimensat(AT_FDCWD, hostPath.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace kirafu::test

#include "platform/Folders.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/DriveRoot.h"
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"

namespace kirafu {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// One openat per part, each refusing a link and a change of filesystem.
int OpenPartByPart(int rootFd, const std::string& relative) {
    struct stat rootStat {};
    if (fstat(rootFd, &rootStat) != 0) return -1;
    int fd = dup(rootFd);
    size_t start = 0;
    while (fd >= 0 && start < relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        const std::string part = relative.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        int next = part == ".." ? (errno = EXDEV, -1)
                                : openat(fd, part.c_str(), kFolderFlags | O_NOFOLLOW);
        int err = errno;
        // A link refused this way says "not a folder"; it is told as the link it is, as
        // openat2 tells it.
        struct stat linkStat {};
        if (next < 0 && err == ENOTDIR &&
            fstatat(fd, part.c_str(), &linkStat, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(linkStat.st_mode))
            err = ELOOP;
        close(fd);
        fd = next;
        struct stat st {};
        if (fd >= 0 && (fstat(fd, &st) != 0 || st.st_dev != rootStat.st_dev)) {
            close(fd);
            fd = -1;
            errno = EXDEV;
        } else if (fd < 0) {
            errno = err;
        }
    }
    return fd;
}

}  // namespace

int OpenBeneath(int rootFd, const std::string& relative) {
    if (relative.empty()) return dup(rootFd);
    struct open_how how {};
    how.flags = kFolderFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_XDEV;
    const long fd = syscall(SYS_openat2, rootFd, relative.c_str(), &how, sizeof how);
    // Part by part where openat2 is missing (ENOSYS), forbidden by a seccomp filter (which
    // often answers EPERM) or refuses these resolve flags (EINVAL, an older kernel). Both ways
    // refuse a link at any step and any other filesystem.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM && errno != EINVAL))
        return static_cast<int>(fd);
    return OpenPartByPart(rootFd, relative);
}

int OpenFolderBeneath(std::string_view drivePath) {
    const DriveTable& drives = TheDrives();
    auto parts = drives.HostPartsOf(drivePath);
    if (!parts) {
        errno = ENOENT;
        return -1;
    }
    std::string relative;
    for (const std::string& part : *parts) {
        if (!relative.empty()) relative += '/';
        relative += part;
    }
    const int heldFd = HeldRootFd(drivePath[0]);
    if (heldFd >= 0) return OpenBeneath(heldFd, relative);
    const int rootFd = OpenHostFolder(*drives.RootOf(drivePath[0]));
    if (rootFd < 0) return -1;
    const int fd = OpenBeneath(rootFd, relative);
    const int err = errno;
    close(rootFd);
    errno = err;
    return fd;
}

bool PathExists(std::string_view drivePath) {
    static const std::string kChecking = Sjis("確認");
    const std::string_view name = FileNameOf(drivePath);
    const size_t parentSize = drivePath.size() - name.size();
    const std::string parent(drivePath.substr(0, parentSize > 0 ? parentSize - 1 : 0));
    auto parts = TheDrives().HostPartsOf(drivePath);
    if (!parts || parts->empty()) return parts.has_value();  // no such drive, or its root
    const int parentFd = OpenFolderBeneath(parent);
    if (parentFd < 0) {
        if (errno == ENOENT) return false;
        ThrowFileFailure(drivePath, kChecking, errno);
    }
    struct stat st {};
    const int result = fstatat(parentFd, parts->back().c_str(), &st, AT_SYMLINK_NOFOLLOW);
    const int err = errno;
    close(parentFd);
    if (result == 0) return true;
    if (err == ENOENT) return false;
    ThrowFileFailure(drivePath, kChecking, err);
}

int CreateFolder(std::string_view drivePath) {
    const std::string_view name = FileNameOf(drivePath);
    const size_t parentSize = drivePath.size() - name.size();
    std::string parent(drivePath.substr(0, parentSize > 0 ? parentSize - 1 : 0));
    const int parentFd = OpenFolderBeneath(parent);
    if (parentFd < 0) return errno;
    auto parts = TheDrives().HostPartsOf(drivePath);
    const int result = parts && !parts->empty() ? mkdirat(parentFd, parts->back().c_str(), 0755)
                                                : (errno = EEXIST, -1);
    const int err = errno;
    close(parentFd);
    return result == 0 ? 0 : err;
}

int LockFolder(std::string_view drivePath) {
    const int fd = OpenFolderBeneath(drivePath);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

std::string CurrentFolder() {
    // However deep it lies: the C library's own buffer grows to the path.
    char* here = ::getcwd(nullptr, 0);
    if (!here) return {};
    auto drive = TheDrives().ToDrivePath(here);
    std::free(here);
    return drive ? *drive : std::string();
}

void LeaveCurrentFolder() {
    if (::chdir("/") != 0) {
        // Nothing to leave for: the folder stays, as it would have anyway.
    }
}

}  // namespace kirafu

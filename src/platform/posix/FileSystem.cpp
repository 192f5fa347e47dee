// The file system of Linux beneath folder descriptors: openat2 where the kernel has it, openat
// one part at a time where it does not.
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/posix/Descriptors.h"
#include "platform/posix/Errno.h"

namespace kirafu {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// The handle of a descriptor call's result, with the error when it failed.
Handle Opened(int fd, SystemError& error) {
    error = fd >= 0 ? SystemError{} : LastSystemError();
    return fd >= 0 ? Handle(fd) : Handle();
}

SystemError Done(int result) {
    return result == 0 ? SystemError{} : LastSystemError();
}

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

// Opens a host path with `flags`; a path longer than the system takes in one call is opened
// from its folder, itself opened part by part from "/" (links followed, as a path is).
int OpenHostPath(const std::string& path, int flags) {
    if (path.size() < PATH_MAX) {
        const int fd = open(path.c_str(), flags);
        if (fd >= 0 || errno != ENAMETOOLONG) return fd;
    }
    if (path.empty() || path[0] != '/') {
        errno = ENOENT;
        return -1;
    }
    int fd = open("/", kFolderFlags);
    size_t start = 1;
    while (fd >= 0 && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        const bool last = end == path.size();
        start = end + 1;
        if (part.empty() || part == ".") continue;
        const int next = openat(fd, part.c_str(), last ? flags : kFolderFlags);
        const int err = errno;
        close(fd);
        fd = next;
        errno = err;
    }
    return fd;
}

FileFacts FactsOfStat(const struct stat& st) {
    FileFacts facts;
    facts.exists = true;
    facts.isLink = S_ISLNK(st.st_mode);
    facts.isRegular = S_ISREG(st.st_mode);
    facts.isFolder = S_ISDIR(st.st_mode);
    facts.names = st.st_nlink;
    facts.bytes = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
    facts.ownedByOther = geteuid() == 0 && st.st_uid != 0;
    facts.owner = st.st_uid;
    return facts;
}

}  // namespace

SystemError Handle::Close() {
    if (!valid()) return {};
    const int result = close(static_cast<int>(Release()));
    return Done(result);
}

Handle OpenHostFolder(const std::string& hostPath, SystemError& error) {
    return Opened(OpenHostPath(hostPath, kFolderFlags), error);
}

Handle OpenHostFile(const std::string& hostPath, SystemError& error) {
    return Opened(OpenHostPath(hostPath, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC), error);
}

Handle OpenBeneath(const Handle& root, const std::string& relative, SystemError& error) {
    const int rootFd = Fd(root);
    if (relative.empty()) return Opened(dup(rootFd), error);
    struct open_how how {};
    how.flags = kFolderFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_XDEV;
    const long fd = syscall(SYS_openat2, rootFd, relative.c_str(), &how, sizeof how);
    // Part by part where openat2 is missing (ENOSYS), forbidden by a seccomp filter (which
    // often answers EPERM) or refuses these resolve flags (EINVAL, an older kernel). Both ways
    // refuse a link at any step and any other filesystem.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM && errno != EINVAL))
        return Opened(static_cast<int>(fd), error);
    return Opened(OpenPartByPart(rootFd, relative), error);
}

FolderIdentity IdentityOf(const Handle& folder, SystemError& error) {
    struct stat st {};
    error = Done(fstat(Fd(folder), &st));
    return error ? FolderIdentity{} : FolderIdentity{st.st_dev, st.st_ino};
}

FileFacts LookAt(const Handle& folder, const std::string& name, SystemError& error) {
    struct stat st {};
    error = {};
    if (fstatat(Fd(folder), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return FactsOfStat(st);
    if (errno != ENOENT) error = LastSystemError();
    return {};
}

FileFacts FactsOf(const Handle& file, SystemError& error) {
    struct stat st {};
    error = Done(fstat(Fd(file), &st));
    return error ? FileFacts{} : FactsOfStat(st);
}

SystemError MakeFolder(const Handle& parent, const std::string& name) {
    return Done(mkdirat(Fd(parent), name.c_str(), 0755));
}

Handle LockExclusive(const Handle& folder, SystemError& error) {
    Handle lock = Opened(dup(Fd(folder)), error);
    if (error) return Handle();
    error = Done(flock(Fd(lock), LOCK_EX | LOCK_NB));
    return error ? Handle() : std::move(lock);
}

std::vector<std::string> NamesIn(const Handle& folder) {
    std::vector<std::string> names;
    const int fd = dup(Fd(folder));
    if (fd < 0) return names;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return names;
    }
    while (const dirent* e = readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(dir);
    return names;
}

SystemError RemoveName(const Handle& folder, const std::string& name) {
    return Done(unlinkat(Fd(folder), name.c_str(), 0));
}

// The mode of the file replaced, or of the model beside it, or the usual mode of a new file
// (0644 less the umask); the owner and group with it when run as root, the group alone where an
// ordinary user may give it.
SystemError GivePermissions(const Handle& file, const Handle& folder, const std::string& name,
                            const std::string& modelName) {
    const int fd = Fd(file);
    struct stat model {};
    bool found = fstatat(Fd(folder), name.c_str(), &model, AT_SYMLINK_NOFOLLOW) == 0 &&
                 S_ISREG(model.st_mode);
    if (!found && !modelName.empty())
        found = fstatat(Fd(folder), modelName.c_str(), &model, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(model.st_mode);
    mode_t mode;
    if (found) {
        mode = model.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0644 & ~mask;
    }
    if (found) {
        if (geteuid() == 0) {
            if (fchown(fd, model.st_uid, model.st_gid) != 0) return LastSystemError();
        } else if (fchown(fd, static_cast<uid_t>(-1), model.st_gid) != 0) {
            // Not a group of this user: the file keeps the user's own group.
        }
    }
    if (fchmod(fd, mode) != 0) {
        // A filesystem without modes of its own (FAT, say) may refuse: what it has is fine as
        // long as it grants no more than the mode asked for.
        const SystemError error = LastSystemError();
        struct stat now {};
        if (fstat(fd, &now) != 0 || (now.st_mode & 0777 & ~mode) != 0) return error;
    }
    return {};
}

long ThisProcess() {
    return getpid();
}

bool ProcessRuns(long process) {
    return kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
}

std::string CurrentHostFolder() {
    // However deep it lies: the C library's own buffer grows to the path.
    char* here = getcwd(nullptr, 0);
    if (!here) return {};
    std::string folder(here);
    std::free(here);
    return folder;
}

void LeaveCurrentFolder() {
    if (chdir("/") != 0) {
        // Nothing to leave for: the folder stays, as it would have anyway.
    }
}

}  // namespace kirafu

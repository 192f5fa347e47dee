/*
 * Carries out the writer's and reader's file operations on file descriptors. They open and create
 * files relative to a folder handle, read and write with retries on EINTR, sync, give an unnamed
 * file a name and rename within a folder. Results come back as a Handle or count together with a
 * SystemError, or as a SystemError alone.
 */
#include "platform/FileIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileSystem.h"
#include "platform/posix/Descriptors.h"
#include "platform/posix/Errno.h"

namespace kirafu {
namespace {

// The error is set on success too, so a caller's earlier error never lingers.
Handle Opened(int fd, SystemError& error) {
    error = fd >= 0 ? SystemError{} : LastSystemError();
    return fd >= 0 ? Handle(fd) : Handle();
}

SystemError Done(int result) {
    return result == 0 ? SystemError{} : LastSystemError();
}

}  // namespace

Handle FileIo::OpenFolder(const Handle& root, const std::string& relative, SystemError& error) {
    return OpenBeneath(root, relative, error);
}

Handle FileIo::OpenToRead(const Handle& folder, const std::string& name, SystemError& error) {
    return Opened(openat(Fd(folder), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC),
                  error);
}

Handle FileIo::MakeUnnamed(const Handle& folder, SystemError& error) {
    // O_TMPFILE on "." makes a file with no name in that folder. Mode 0600 keeps it private until
    // permissions are given.
    const int fd = openat(Fd(folder), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    // Filesystems without unnamed files say so in one of three ways.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // Kept apart as kUnsupported so the caller can tell a filesystem without unnamed files
        // from a real failure.
        error = {Reason::kUnsupported, errno};
        return Handle();
    }
    return Opened(fd, error);
}

Handle FileIo::MakeNamed(const Handle& folder, const std::string& name, SystemError& error) {
    // O_TRUNC empties an existing file of that name. O_NOFOLLOW refuses a symbolic link there.
    return Opened(openat(Fd(folder), name.c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600),
                  error);
}

int64_t FileIo::Read(const Handle& file, char* data, size_t size, SystemError& error) {
    ssize_t n;
    // Only an interrupted call is retried; a short count is returned as it is, and 0 means the end
    // of the file.
    do {
        n = ::read(Fd(file), data, size);
    } while (n < 0 && errno == EINTR);
    error = n < 0 ? LastSystemError() : SystemError{};
    return n;
}

int64_t FileIo::Write(const Handle& file, const char* data, size_t size, SystemError& error) {
    ssize_t n;
    do {
        n = ::write(Fd(file), data, size);
    } while (n < 0 && errno == EINTR);
    error = n < 0 ? LastSystemError() : SystemError{};
    return n;
}

SystemError FileIo::Sync(const Handle& file) {
    return Done(::fsync(Fd(file)));
}

SystemError FileIo::Name(const Handle& file, const Handle& folder, const std::string& name) {
    // linkat with AT_EMPTY_PATH needs a privilege; the file's /proc name does not.
    const std::string self = "/proc/self/fd/" + std::to_string(Fd(file));
    // AT_SYMLINK_FOLLOW makes linkat resolve the /proc link to the open file itself. linkat fails
    // when `name` already exists.
    return Done(::linkat(AT_FDCWD, self.c_str(), Fd(folder), name.c_str(), AT_SYMLINK_FOLLOW));
}

SystemError FileIo::Replace(const Handle& folder, const std::string& from, const std::string& to) {
    // Both names lie in the same folder, so rename replaces `to` in one step.
    return Done(::renameat(Fd(folder), from.c_str(), Fd(folder), to.c_str()));
}

SystemError FileIo::SyncFolder(const Handle& folder) {
    // Syncing the folder makes the new name or rename itself durable.
    return Done(::fsync(Fd(folder)));
}

}  // namespace kirafu

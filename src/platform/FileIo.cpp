#include "platform/FileIo.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/Folders.h"

namespace kirafu {
namespace {

FileIo gRealIo;
FileIo* gIo = &gRealIo;

}  // namespace

int FileIo::OpenFolder(int rootFd, const std::string& relative) {
    return OpenBeneath(rootFd, relative);
}
int FileIo::Open(int folderFd, const char* name, int flags, mode_t mode) {
    return ::openat(folderFd, name, flags, mode);
}
ssize_t FileIo::Read(int fd, char* data, size_t size) {
    return ::read(fd, data, size);
}
ssize_t FileIo::Write(int fd, const char* data, size_t size) {
    return ::write(fd, data, size);
}
int FileIo::Sync(int fd) {
    return ::fsync(fd);
}
int FileIo::Link(int fd, int folderFd, const char* name) {
    // linkat with AT_EMPTY_PATH needs a privilege; the file's /proc name does not.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), folderFd, name, AT_SYMLINK_FOLLOW);
}
int FileIo::Rename(int folderFd, const char* from, const char* to) {
    return ::renameat(folderFd, from, folderFd, to);
}
int FileIo::SyncFolder(int folderFd) {
    return ::fsync(folderFd);
}

FileIo& TheFileIo() {
    return *gIo;
}
void SetFileIo(FileIo* io) {
    gIo = io ? io : &gRealIo;
}

}  // namespace kirafu

// The system calls the file layer makes that can fail: opening a folder beneath a drive root
// for a listing, and opening, reading, writing, syncing, naming and renaming the text files.
// Tests replace it to make a real fault happen at a chosen point; everything else uses the
// real one.
#pragma once

#include <sys/types.h>

#include <string>

namespace kirafu {

class FileIo {
  public:
    virtual ~FileIo() = default;
    // The folder at `relative` beneath the root descriptor (OpenBeneath in Folders.h).
    virtual int OpenFolder(int rootFd, const std::string& relative);
    virtual int Open(int folderFd, const char* name, int flags, mode_t mode);  // openat
    virtual ssize_t Read(int fd, char* data, size_t size);
    virtual ssize_t Write(int fd, const char* data, size_t size);
    virtual int Sync(int fd);
    // Gives the unnamed file fd the name `name` in the folder.
    virtual int Link(int fd, int folderFd, const char* name);
    virtual int Rename(int folderFd, const char* from, const char* to);  // renameat
    virtual int SyncFolder(int folderFd);
};
FileIo& TheFileIo();
// Installs io (nullptr: the real one). The caller keeps ownership.
void SetFileIo(FileIo* io);

}  // namespace kirafu

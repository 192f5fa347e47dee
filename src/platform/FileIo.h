// The calls of the file layer that tests make fail on purpose: opening a folder beneath a drive
// root for a listing, and opening, reading, making, writing, syncing, naming and replacing the
// text files. Tests install a FileIo of their own to make a real fault happen at a chosen
// point; everything else uses the backend's.
//
// Every call sets `error` or returns it ({} on success) and never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Handle.h"
#include "platform/SystemError.h"

namespace kirafu {

class FileIo {
  public:
    virtual ~FileIo() = default;
    // OpenBeneath (FileSystem.h).
    virtual Handle OpenFolder(const Handle& root, const std::string& relative, SystemError& error);
    // A file in the folder, for reading only, without waiting, no link followed.
    virtual Handle OpenToRead(const Handle& folder, const std::string& name, SystemError& error);
    // A new file of the folder without a name, to be named once it is whole; kUnsupported where
    // the filesystem has no such files. Only its owner may read it.
    virtual Handle MakeUnnamed(const Handle& folder, SystemError& error);
    // A new file of that name in the folder (emptied if it was there), no link followed. Only
    // its owner may read it.
    virtual Handle MakeNamed(const Handle& folder, const std::string& name, SystemError& error);
    // Bytes read or written (a read of 0: the end), -1 on failure.
    virtual int64_t Read(const Handle& file, char* data, size_t size, SystemError& error);
    virtual int64_t Write(const Handle& file, const char* data, size_t size, SystemError& error);
    virtual SystemError Sync(const Handle& file);
    // Gives the unnamed file `file` the name `name` in the folder.
    virtual SystemError Name(const Handle& file, const Handle& folder, const std::string& name);
    // Renames `from` over `to` in the folder, in one step.
    virtual SystemError Replace(const Handle& folder, const std::string& from,
                                const std::string& to);
    virtual SystemError SyncFolder(const Handle& folder);
};
FileIo& TheFileIo();
// Installs io (nullptr: the backend's). The caller keeps ownership.
void SetFileIo(FileIo* io);

}  // namespace kirafu

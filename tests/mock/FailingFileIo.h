// A file layer that fails for real at a chosen point: after `budget` bytes have been written,
// every write fails with `error` (ENOSPC by default); a chosen other call fails with its errno
// value (0: it works); reads fail with EIO after `readBudget` bytes; the folders named in
// folderErrors (host paths relative to the drive root) cannot be opened for a listing. faults()
// counts the calls made to fail.
#pragma once

#include <fcntl.h>

#include <cerrno>
#include <map>
#include <string>

#include "platform/TextFile.h"

namespace kirafu::test {

class FailingFileIo final : public FileIo {
  public:
    explicit FailingFileIo(long long budget = 1LL << 60, int error = ENOSPC)
        : budget_(budget), error_(error) {}

    int OpenFolder(int rootFd, const std::string& relative) override {
        auto found = folderErrors.find(relative);
        if (found != folderErrors.end()) return Failed(found->second);
        return FileIo::OpenFolder(rootFd, relative);
    }
    int Open(int folderFd, const char* name, int flags, mode_t mode) override {
        if (!unnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) return Refused(EOPNOTSUPP);
        if (openError && (flags & (O_WRONLY | O_RDWR))) return Failed(openError);
        return FileIo::Open(folderFd, name, flags, mode);
    }
    ssize_t Write(int fd, const char* data, size_t size) override {
        if (budget_ <= 0) return Failed(error_);
        size_t n = size < static_cast<size_t>(budget_) ? size : static_cast<size_t>(budget_);
        ssize_t done = FileIo::Write(fd, data, n);
        if (done > 0) budget_ -= done;
        return done;
    }
    ssize_t Read(int fd, char* data, size_t size) override {
        if (readBudget == 0) return Failed(EIO);
        if (readBudget > 0 && size > static_cast<size_t>(readBudget))
            size = static_cast<size_t>(readBudget);
        ssize_t done = FileIo::Read(fd, data, size);
        if (readBudget > 0 && done > 0) readBudget -= done;
        return done;
    }
    int Sync(int fd) override { return syncError ? Failed(syncError) : FileIo::Sync(fd); }
    int Link(int fd, int folderFd, const char* name) override {
        return linkError ? Failed(linkError) : FileIo::Link(fd, folderFd, name);
    }
    int Rename(int folderFd, const char* from, const char* to) override {
        if (renameError) return Failed(renameError);
        const int result = FileIo::Rename(folderFd, from, to);
        renamed_ = renamed_ || result == 0;
        return result;
    }
    int SyncFolder(int folderFd) override {
        const int error = renamed_ ? folderSyncAfterRenameError : folderSyncError;
        return error ? Failed(error) : FileIo::SyncFolder(folderFd);
    }

    int faults() const { return faults_; }

    int openError = 0;  // for opening a file to write
    int syncError = 0;
    int linkError = 0;
    int renameError = 0;
    int folderSyncError = 0;             // before a rename
    int folderSyncAfterRenameError = 0;  // once a file has been renamed into place
    bool unnamedFiles = true;            // false: the filesystem refuses unnamed files (O_TMPFILE)
    long long readBudget = -1;           // -1: reads never fail
    std::map<std::string, int> folderErrors;

  private:
    int Failed(int err) {
        ++faults_;
        return Refused(err);
    }
    static int Refused(int err) {
        errno = err;
        return -1;
    }
    long long budget_;
    int error_;
    bool renamed_ = false;
    int faults_ = 0;
};

// Installs a file layer for the life of the object.
class ScopedFileIo {
  public:
    explicit ScopedFileIo(FileIo& io) { SetFileIo(&io); }
    ~ScopedFileIo() { SetFileIo(nullptr); }
};

}  // namespace kirafu::test

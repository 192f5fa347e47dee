// A file layer that makes one chosen step of replacing a file fail for real, with a real errno
// value, every other call going to the system: the creation of the new file, its writing
// (after a budget of bytes), its sync, its naming, the sync of the folder before the rename,
// the rename, or the sync of the folder after the rename.
#pragma once

#include <fcntl.h>

#include <cerrno>

#include "platform/TextFile.h"

namespace kirafu::test {

enum class WriteStep {
    kCreate,
    kWrite,
    kSync,
    kName,
    kFolderSync,
    kRename,
    kFolderSyncAfterRename
};

class FaultAtStep final : public FileIo {
  public:
    // writeBudget: the bytes written before a kWrite fault. unnamedFiles false: the folder's
    // filesystem refuses unnamed files (O_TMPFILE), as some do, so a named one is made instead.
    FaultAtStep(WriteStep step, int error, long long writeBudget = 0, bool unnamedFiles = true)
        : step_(step), error_(error), budget_(writeBudget), unnamedFiles_(unnamedFiles) {}

    int Open(int folderFd, const char* name, int flags, mode_t mode) override {
        if (flags & (O_WRONLY | O_RDWR)) {
            if (!unnamedFiles_ && (flags & O_TMPFILE) == O_TMPFILE) return Failed(EOPNOTSUPP);
            if (step_ == WriteStep::kCreate) return Fault();
        }
        return FileIo::Open(folderFd, name, flags, mode);
    }
    ssize_t Write(int fd, const char* data, size_t size) override {
        if (step_ != WriteStep::kWrite) return FileIo::Write(fd, data, size);
        if (budget_ <= 0) return Fault();
        const size_t n = size < static_cast<size_t>(budget_) ? size : static_cast<size_t>(budget_);
        const ssize_t done = FileIo::Write(fd, data, n);
        if (done > 0) budget_ -= done;
        return done;
    }
    int Sync(int fd) override { return step_ == WriteStep::kSync ? Fault() : FileIo::Sync(fd); }
    int Link(int fd, int folderFd, const char* name) override {
        return step_ == WriteStep::kName ? Fault() : FileIo::Link(fd, folderFd, name);
    }
    int Rename(int folderFd, const char* from, const char* to) override {
        if (step_ == WriteStep::kRename) return Fault();
        const int result = FileIo::Rename(folderFd, from, to);
        renamed_ = renamed_ || result == 0;
        return result;
    }
    int SyncFolder(int folderFd) override {
        const WriteStep now = renamed_ ? WriteStep::kFolderSyncAfterRename : WriteStep::kFolderSync;
        return step_ == now ? Fault() : FileIo::SyncFolder(folderFd);
    }

    // How many calls were made to fail.
    int faults() const { return faults_; }

  private:
    int Fault() {
        ++faults_;
        return Failed(error_);
    }
    static int Failed(int err) {
        errno = err;
        return -1;
    }

    WriteStep step_;
    int error_;
    long long budget_;
    bool unnamedFiles_;
    bool renamed_ = false;
    int faults_ = 0;
};

}  // namespace kirafu::test

// A file layer that fails for real at a chosen point: after `budget` bytes have been written,
// every write fails with `error` (a full disk by default); a chosen other call fails with its
// reason (kNone: it works); reads fail with an I/O error after `readBudget` bytes; the folders
// named in folderErrors (host paths relative to the drive root) cannot be opened for a listing.
// faults() counts the calls made to fail.
#pragma once

#include <map>
#include <string>

#include "platform/FileIo.h"

namespace kirafu::test {

class FailingFileIo final : public FileIo {
  public:
    explicit FailingFileIo(long long budget = 1LL << 60, Reason error = Reason::kNoSpace)
        : budget_(budget), error_(error) {}

    Handle OpenFolder(const Handle& root, const std::string& relative,
                      SystemError& error) override {
        auto found = folderErrors.find(relative);
        if (found != folderErrors.end()) return Failed(found->second, error);
        return FileIo::OpenFolder(root, relative, error);
    }
    Handle MakeUnnamed(const Handle& folder, SystemError& error) override {
        if (!unnamedFiles) {
            error = {Reason::kUnsupported, 0};  // the filesystem's answer, no fault
            return Handle();
        }
        if (openError != Reason::kNone) return Failed(openError, error);
        return FileIo::MakeUnnamed(folder, error);
    }
    Handle MakeNamed(const Handle& folder, const std::string& name, SystemError& error) override {
        if (openError != Reason::kNone) return Failed(openError, error);
        return FileIo::MakeNamed(folder, name, error);
    }
    int64_t Write(const Handle& file, const char* data, size_t size, SystemError& error) override {
        if (budget_ <= 0) return Failed(error_, error), -1;
        size_t n = size < static_cast<size_t>(budget_) ? size : static_cast<size_t>(budget_);
        const int64_t done = FileIo::Write(file, data, n, error);
        if (done > 0) budget_ -= done;
        return done;
    }
    int64_t Read(const Handle& file, char* data, size_t size, SystemError& error) override {
        if (readBudget == 0) return Failed(Reason::kIoError, error), -1;
        if (readBudget > 0 && size > static_cast<size_t>(readBudget))
            size = static_cast<size_t>(readBudget);
        const int64_t done = FileIo::Read(file, data, size, error);
        if (readBudget > 0 && done > 0) readBudget -= done;
        return done;
    }
    SystemError Sync(const Handle& file) override {
        return syncError != Reason::kNone ? Failed(syncError) : FileIo::Sync(file);
    }
    SystemError Name(const Handle& file, const Handle& folder, const std::string& name) override {
        return linkError != Reason::kNone ? Failed(linkError) : FileIo::Name(file, folder, name);
    }
    SystemError Replace(const Handle& folder, const std::string& from,
                        const std::string& to) override {
        if (renameError != Reason::kNone) return Failed(renameError);
        const SystemError result = FileIo::Replace(folder, from, to);
        renamed_ = renamed_ || !result;
        return result;
    }
    SystemError SyncFolder(const Handle& folder) override {
        const Reason error = renamed_ ? folderSyncAfterRenameError : folderSyncError;
        return error != Reason::kNone ? Failed(error) : FileIo::SyncFolder(folder);
    }

    int faults() const { return faults_; }

    Reason openError = Reason::kNone;  // for making a file to write
    Reason syncError = Reason::kNone;
    Reason linkError = Reason::kNone;
    Reason renameError = Reason::kNone;
    Reason folderSyncError = Reason::kNone;             // before a rename
    Reason folderSyncAfterRenameError = Reason::kNone;  // once a file has been renamed into place
    bool unnamedFiles = true;   // false: the filesystem refuses unnamed files
    long long readBudget = -1;  // -1: reads never fail
    std::map<std::string, Reason> folderErrors;

  private:
    SystemError Failed(Reason reason) {
        ++faults_;
        return {reason, 0};
    }
    Handle Failed(Reason reason, SystemError& error) {
        error = Failed(reason);
        return Handle();
    }
    long long budget_;
    Reason error_;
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

// Files and folders opened beneath a folder handle, and the entries of a folder, through ntdll:
// the calls Windows' own file functions are made of, which take a folder handle where those take
// a whole path.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SystemError.h"

namespace kirafu {

// What NtCreateFile is asked for: the access, what to do when the name exists or not
// (FILE_OPEN, FILE_CREATE, FILE_OVERWRITE_IF) and the options (FILE_DIRECTORY_FILE, ...).
struct OpenRequest {
    ACCESS_MASK access = 0;
    ULONG disposition = 0;
    ULONG options = 0;
};

// Opens `name` (one part; empty: the folder itself, anew) relative to the folder handle. Other
// handles may read, write and delete beside it. Synchronous I/O. nullptr and the error on
// failure.
HANDLE OpenRelative(HANDLE folder, std::wstring_view name, const OpenRequest& request,
                    SystemError& error);

// A name's entry in its folder, as the folder's listing gives it: the attribute value, the size
// and the last-write time (FILETIME units), and the file's number on its volume (0 where the
// filesystem has none).
struct FolderEntry {
    uint32_t attributes = 0;
    int64_t size = 0;
    int64_t lastWrite = 0;
    uint64_t fileId = 0;
};
// The entry of `name` in the folder (letters compared in either case, as Windows does), or
// nothing when the folder has none of that name or cannot be listed (error then says why).
std::optional<FolderEntry> EntryOf(HANDLE folder, std::wstring_view name, SystemError& error);

// The entries of a folder, a buffer at a time ("." and ".." included, as Windows gives them).
class FolderEntries {
  public:
    // Lists a handle of its own to the folder; the folder handle stays the caller's.
    explicit FolderEntries(HANDLE folder);
    ~FolderEntries();
    FolderEntries(const FolderEntries&) = delete;
    FolderEntries& operator=(const FolderEntries&) = delete;

    // Why the folder cannot be listed; nothing when it can.
    const SystemError& error() const { return error_; }
    // The next entry and its name; false at the end or on a failure.
    bool Next(std::wstring& name, FolderEntry& entry);

  private:
    HANDLE listing_ = nullptr;
    SystemError error_;
    alignas(8) char buffer_[64 * 1024];
    size_t offset_ = 0;
    bool filled_ = false;
    bool first_ = true;
};

// The handle's own facts: its attributes, links, volume and number.
bool HandleFacts(HANDLE handle, BY_HANDLE_FILE_INFORMATION& facts, SystemError& error);

}  // namespace kirafu

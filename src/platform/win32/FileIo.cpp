#include "platform/FileIo.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/win32/ErrorNumbers.h"
#include "platform/win32/Handles.h"
#include "platform/win32/NtFiles.h"
#include "platform/win32/Wide.h"

namespace kirafu {
namespace {

// How often, and how long apart, a replace is tried again while another process has the target
// open (an indexer, a virus scanner, a reader of the old file): about two seconds in all.
constexpr int kReplaceTries = 12;
constexpr DWORD kFirstPause = 10;  // milliseconds, doubled up to kLongestPause
constexpr DWORD kLongestPause = 320;

bool IsLink(HANDLE folder, std::wstring_view name, HANDLE file) {
    BY_HANDLE_FILE_INFORMATION facts;
    SystemError error;
    if (HandleFacts(file, facts, error) && (facts.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return true;
    const std::optional<FolderEntry> entry = EntryOf(folder, name, error);
    return entry && (entry->attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// A file of the folder opened as asked, and refused (kLink) when it is a link.
Handle OpenNotLink(const Handle& folder, const std::string& name, const OpenRequest& request,
                   SystemError& error) {
    const std::wstring wide = WideOf(name);
    HANDLE file = OpenRelative(Native(folder), wide, request, error);
    if (!file) return Handle();
    if (IsLink(Native(folder), wide, file)) {
        CloseHandle(file);
        error = {Reason::kLink, 0};
        return Handle();
    }
    return Own(file);
}

// Renames the file `from` of the folder over `to` there, relative to the folder's handle.
SystemError RenameOver(HANDLE folder, const std::wstring& from, const std::wstring& to) {
    SystemError error;
    HANDLE file =
        OpenRelative(folder, from,
                     {DELETE, FILE_OPEN, FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT}, error);
    if (!file) return error;
    const size_t bytes = to.size() * sizeof(wchar_t);
    std::vector<char> buffer(sizeof(FILE_RENAME_INFORMATION) + bytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = folder;
    rename->FileNameLength = static_cast<ULONG>(bytes);
    std::memcpy(rename->FileName, to.data(), bytes);
    IO_STATUS_BLOCK io{};
    const NTSTATUS status = NtSetInformationFile(
        file, &io, rename, static_cast<ULONG>(buffer.size()), FileRenameInformation);
    CloseHandle(file);
    return ErrorOfStatus(status);
}

}  // namespace

Handle FileIo::OpenFolder(const Handle& root, const std::string& relative, SystemError& error) {
    return OpenBeneath(root, relative, error);
}

Handle FileIo::OpenToRead(const Handle& folder, const std::string& name, SystemError& error) {
    return OpenNotLink(folder, name, {GENERIC_READ, FILE_OPEN, FILE_OPEN_REPARSE_POINT}, error);
}

// Windows has no file without a name: the writer names its new file from the start.
Handle FileIo::MakeUnnamed(const Handle&, SystemError& error) {
    error = {Reason::kUnsupported, ERROR_NOT_SUPPORTED};
    return Handle();
}

Handle FileIo::MakeNamed(const Handle& folder, const std::string& name, SystemError& error) {
    return OpenNotLink(
        folder, name,
        {GENERIC_WRITE, FILE_OVERWRITE_IF, FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT},
        error);
}

int64_t FileIo::Read(const Handle& file, char* data, size_t size, SystemError& error) {
    DWORD done = 0;
    const DWORD asked = static_cast<DWORD>(std::min<size_t>(size, INT_MAX));
    if (!ReadFile(Native(file), data, asked, &done, nullptr)) {
        const DWORD number = GetLastError();
        if (number == ERROR_BROKEN_PIPE || number == ERROR_HANDLE_EOF) {  // the end
            error = {};
            return 0;
        }
        error = ErrorOfNumber(number);
        return -1;
    }
    error = {};
    return done;
}

int64_t FileIo::Write(const Handle& file, const char* data, size_t size, SystemError& error) {
    DWORD done = 0;
    const DWORD asked = static_cast<DWORD>(std::min<size_t>(size, INT_MAX));
    if (!WriteFile(Native(file), data, asked, &done, nullptr)) {
        error = ErrorOfNumber(GetLastError());
        return -1;
    }
    error = {};
    return done;
}

SystemError FileIo::Sync(const Handle& file) {
    if (!FlushFileBuffers(Native(file))) return ErrorOfNumber(GetLastError());
    return {};
}

// Files without a name are never made here (MakeUnnamed), so none is ever named.
SystemError FileIo::Name(const Handle&, const Handle&, const std::string&) {
    return {Reason::kUnsupported, ERROR_NOT_SUPPORTED};
}

// The rename is done beneath the folder's handle, as every other step; Windows refuses it while
// another process has the target open without letting it be deleted, which is mostly for a
// moment: tried again a few times before it is given up.
SystemError FileIo::Replace(const Handle& folder, const std::string& from, const std::string& to) {
    const std::wstring wideFrom = WideOf(from), wideTo = WideOf(to);
    DWORD pause = kFirstPause;
    SystemError error;
    for (int tried = 1;; ++tried) {
        error = RenameOver(Native(folder), wideFrom, wideTo);
        const bool held = error == Reason::kAccessDenied || error == Reason::kBusy;
        if (!held || tried == kReplaceTries) return error;
        Sleep(pause);
        pause = std::min(pause * 2, kLongestPause);
    }
}

// Windows makes a folder's entries durable with the files they name (the file was flushed
// before it was renamed); it has no call for a folder of its own.
SystemError FileIo::SyncFolder(const Handle&) {
    return {};
}

}  // namespace kirafu

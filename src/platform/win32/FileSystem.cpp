// The file system of Windows beneath folder handles: each part of a path opened relative to the
// handle of the folder before it (NtCreateFile with a root folder), so that nothing is looked up
// from the top again, and each part checked before the next is opened.
#include "platform/FileSystem.h"

#include <windows.h>

#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/win32/ErrorNumbers.h"
#include "platform/win32/Handles.h"
#include "platform/win32/NtFiles.h"
#include "platform/win32/Wide.h"

namespace kirafu {
namespace {

constexpr ACCESS_MASK kFolderAccess = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | FILE_TRAVERSE;

// A handle owned here until it is given away.
struct Held {
    HANDLE handle = nullptr;
    explicit Held(HANDLE h = nullptr) : handle(h) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (handle) CloseHandle(handle);
    }
    HANDLE Give() { return std::exchange(handle, nullptr); }
};

bool IsReparsePoint(uint32_t attributes) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Whether the name opened as `opened` in the folder is a link (a reparse point: a symbolic link,
// a junction, a volume mounted there). Windows says so of the handle itself, opened with
// FILE_OPEN_REPARSE_POINT; Wine says so only in the folder's listing, where the entry must also
// be the object opened, so that a name swapped meanwhile is not taken for what it was.
SystemError RefuseLink(HANDLE folder, std::wstring_view name,
                       const BY_HANDLE_FILE_INFORMATION& facts) {
    if (IsReparsePoint(facts.dwFileAttributes)) return {Reason::kLink, 0};
    SystemError error;
    const std::optional<FolderEntry> entry = EntryOf(folder, name, error);
    if (error) return error;
    if (!entry) return {Reason::kNotFound, ERROR_FILE_NOT_FOUND};
    if (IsReparsePoint(entry->attributes)) return {Reason::kLink, 0};
    const uint64_t index = static_cast<uint64_t>(facts.nFileIndexHigh) << 32 | facts.nFileIndexLow;
    if (entry->fileId != 0 && index != 0 && entry->fileId != index)
        return {Reason::kNotFound, ERROR_FILE_NOT_FOUND};  // another object took the name
    return {};
}

// The parts of a relative path ("a/b", "a\b"), empty ones and "." left out.
std::vector<std::wstring> PartsOf(const std::string& relative) {
    std::vector<std::wstring> parts;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find_first_of("/\\", start);
        if (end == std::string::npos) end = relative.size();
        const std::string part = relative.substr(start, end - start);
        start = end + 1;
        if (!part.empty() && part != ".") parts.push_back(WideOf(part));
    }
    return parts;
}

HANDLE Duplicate(HANDLE handle, SystemError& error) {
    HANDLE copy = nullptr;
    const HANDLE self = GetCurrentProcess();
    if (!DuplicateHandle(self, handle, self, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        error = ErrorOfNumber(GetLastError());
        return nullptr;
    }
    error = {};
    return copy;
}

// A host path opened with CreateFileW, in the long form.
HANDLE OpenHostPath(const std::string& hostPath, DWORD access, DWORD flags, SystemError& error) {
    const std::wstring path = LongPath(WideOf(hostPath));
    HANDLE h =
        CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = ErrorOfNumber(GetLastError());
        return nullptr;
    }
    error = {};
    return h;
}

FileFacts FactsOfInformation(const BY_HANDLE_FILE_INFORMATION& facts, bool diskFile) {
    FileFacts out;
    out.exists = true;
    out.isLink = IsReparsePoint(facts.dwFileAttributes);
    out.isFolder = !out.isLink && (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    out.isRegular = !out.isLink && !out.isFolder && diskFile;
    out.names = facts.nNumberOfLinks;
    out.bytes = (static_cast<uint64_t>(facts.nFileSizeHigh) << 32) | facts.nFileSizeLow;
    return out;
}

}  // namespace

SystemError Handle::Close() {
    if (!valid()) return {};
    if (!CloseHandle(reinterpret_cast<HANDLE>(Release()))) return ErrorOfNumber(GetLastError());
    return {};
}

Handle OpenHostFolder(const std::string& hostPath, SystemError& error) {
    Held folder(OpenHostPath(hostPath, kFolderAccess, FILE_FLAG_BACKUP_SEMANTICS, error));
    if (!folder.handle) return Handle();
    BY_HANDLE_FILE_INFORMATION facts;
    if (!HandleFacts(folder.handle, facts, error)) return Handle();
    if ((facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        error = {Reason::kNotFolder, ERROR_DIRECTORY};
        return Handle();
    }
    return Own(folder.Give());
}

Handle OpenHostFile(const std::string& hostPath, SystemError& error) {
    // A folder opens too (and is refused by its facts); the last step is not followed.
    Held file(OpenHostPath(hostPath, GENERIC_READ,
                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, error));
    if (!file.handle) return Handle();
    BY_HANDLE_FILE_INFORMATION facts;
    if (!HandleFacts(file.handle, facts, error)) return Handle();
    if (IsReparsePoint(facts.dwFileAttributes)) {
        error = {Reason::kLink, 0};
        return Handle();
    }
    return Own(file.Give());
}

Handle OpenBeneath(const Handle& root, const std::string& relative, SystemError& error) {
    BY_HANDLE_FILE_INFORMATION rootFacts;
    if (!HandleFacts(Native(root), rootFacts, error)) return Handle();
    Held folder(Duplicate(Native(root), error));
    if (!folder.handle) return Handle();
    for (const std::wstring& part : PartsOf(relative)) {
        if (part == L"..") {
            error = {Reason::kOtherFilesystem, 0};
            return Handle();
        }
        Held next(OpenRelative(
            folder.handle, part,
            {kFolderAccess, FILE_OPEN, FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT}, error));
        if (!next.handle) {
            // A link to a file, or a link Wine follows to nothing, is told as the link it is.
            SystemError looked;
            const std::optional<FolderEntry> entry = EntryOf(folder.handle, part, looked);
            if (entry && IsReparsePoint(entry->attributes)) error = {Reason::kLink, 0};
            return Handle();
        }
        BY_HANDLE_FILE_INFORMATION facts;
        if (!HandleFacts(next.handle, facts, error)) return Handle();
        if ((error = RefuseLink(folder.handle, part, facts))) return Handle();
        if (facts.dwVolumeSerialNumber != rootFacts.dwVolumeSerialNumber) {
            error = {Reason::kOtherFilesystem, ERROR_NOT_SAME_DEVICE};
            return Handle();
        }
        CloseHandle(folder.Give());
        folder.handle = next.Give();
    }
    error = {};
    return Own(folder.Give());
}

FolderIdentity IdentityOf(const Handle& folder, SystemError& error) {
    BY_HANDLE_FILE_INFORMATION facts;
    if (!HandleFacts(Native(folder), facts, error)) return {};
    return {facts.dwVolumeSerialNumber,
            static_cast<uint64_t>(facts.nFileIndexHigh) << 32 | facts.nFileIndexLow};
}

FileFacts LookAt(const Handle& folder, const std::string& name, SystemError& error) {
    const std::wstring wide = WideOf(name);
    const std::optional<FolderEntry> entry = EntryOf(Native(folder), wide, error);
    if (error || !entry) return {};
    FileFacts facts;
    facts.exists = true;
    facts.isLink = IsReparsePoint(entry->attributes);
    facts.isFolder = !facts.isLink && (entry->attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts.isRegular = !facts.isLink && !facts.isFolder;
    if (facts.isRegular) {
        // The number of its names is the file's own, not its entry's.
        SystemError opened;
        Held file(OpenRelative(
            Native(folder), wide,
            {FILE_READ_ATTRIBUTES, FILE_OPEN, FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT},
            opened));
        BY_HANDLE_FILE_INFORMATION information;
        if (file.handle && HandleFacts(file.handle, information, opened))
            facts.names = information.nNumberOfLinks;
    }
    return facts;
}

FileFacts FactsOf(const Handle& file, SystemError& error) {
    BY_HANDLE_FILE_INFORMATION facts;
    if (!HandleFacts(Native(file), facts, error)) return {};
    return FactsOfInformation(facts, GetFileType(Native(file)) == FILE_TYPE_DISK);
}

SystemError MakeFolder(const Handle& parent, const std::string& name) {
    SystemError error;
    Held made(OpenRelative(Native(parent), WideOf(name),
                           {FILE_LIST_DIRECTORY, FILE_CREATE, FILE_DIRECTORY_FILE}, error));
    return error;
}

// The lock is a named object of the system whose being there says that the folder is held: the
// first to make it holds the folder until its handle is closed (or its process ends, which
// closes it); whoever finds it made is told kBusy. It is named by the folder's identity, so two
// paths to one folder share it, and it leaves nothing on the drive.
Handle LockExclusive(const Handle& folder, SystemError& error) {
    const FolderIdentity identity = IdentityOf(folder, error);
    if (error) return Handle();
    wchar_t name[96];
    std::swprintf(name, std::size(name), L"Global\\kirafu-folder-%llx-%llx",
                  static_cast<unsigned long long>(identity.volume),
                  static_cast<unsigned long long>(identity.index));
    HANDLE lock = CreateMutexW(nullptr, FALSE, name);
    const DWORD made = GetLastError();
    if (lock && made != ERROR_ALREADY_EXISTS) {
        error = {};
        return Own(lock);
    }
    if (lock) CloseHandle(lock);
    // There already, or another user's that this one may not open.
    if (lock || made == ERROR_ACCESS_DENIED) {
        error = {Reason::kBusy, static_cast<int>(made)};
        return Handle();
    }
    error = ErrorOfNumber(made);
    return Handle();
}

std::vector<std::string> NamesIn(const Handle& folder) {
    std::vector<std::string> names;
    FolderEntries entries(Native(folder));
    std::wstring name;
    FolderEntry entry;
    while (entries.Next(name, entry))
        if (name != L"." && name != L"..") names.push_back(Utf8Of(name));
    return names;
}

SystemError RemoveName(const Handle& folder, const std::string& name) {
    SystemError error;
    Held file(OpenRelative(Native(folder), WideOf(name),
                           {DELETE, FILE_OPEN, FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT},
                           error));
    if (!file.handle) return error;
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    if (!SetFileInformationByHandle(file.handle, FileDispositionInfo, &disposition,
                                    sizeof disposition))
        return ErrorOfNumber(GetLastError());
    return {};
}

// A new file takes what the folder's access list gives it, as every file made there does:
// nothing to do.
SystemError GivePermissions(const Handle&, const Handle&, const std::string&, const std::string&) {
    return {};
}

bool IsHostFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(LongPath(WideOf(path)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

long ThisProcess() {
    return static_cast<long>(GetCurrentProcessId());
}

bool ProcessRuns(long process) {
    HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(process));
    if (!h) return GetLastError() != ERROR_INVALID_PARAMETER;  // no such process
    const bool runs = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return runs;
}

std::string CurrentHostFolder() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return {};
    std::wstring here(size, L'\0');
    const DWORD n = GetCurrentDirectoryW(size, here.data());
    if (n == 0 || n >= size) return {};
    here.resize(n);
    // A current folder set in the long form is told in the usual one.
    if (here.rfind(L"\\\\?\\UNC\\", 0) == 0)
        here = L"\\\\" + here.substr(8);
    else if (here.rfind(L"\\\\?\\", 0) == 0)
        here = here.substr(4);
    return Utf8Of(here);
}

void LeaveCurrentFolder() {
    wchar_t windows[MAX_PATH];
    const UINT n = GetSystemWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring root = n >= 3 && n < MAX_PATH ? std::wstring(windows, 3) : L"C:\\";
    if (!SetCurrentDirectoryW(root.c_str())) {
        // Nothing to leave for: the folder stays, as it would have anyway.
    }
}

}  // namespace kirafu

/*
 * Opens files and folders relative to a folder handle with NtCreateFile and reads folder listings
 * with NtQueryDirectoryFile, turning NT status codes into SystemError through ErrorOfStatus.
 * EntryOf and FolderEntries each open a fresh listing handle to the folder with OpenRelative and
 * an empty name. They then walk the FILE_ID_BOTH_DIR_INFORMATION records the query packs into a
 * buffer, one after another by NextEntryOffset. EntryOf looks for one name and closes its handle
 * before returning. FolderEntries keeps its handle, buffer and offset across calls to Next,
 * refilling the buffer once its last record has been given out.
 */
#include "platform/win32/NtFiles.h"

#include <winternl.h>

#include <cstring>

#include "platform/win32/ErrorNumbers.h"

// ntdll's folder listing, which MinGW's headers leave out.
extern "C" NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE file, HANDLE event, PVOID apcRoutine,
                                               PVOID apcContext, PIO_STATUS_BLOCK ioStatus,
                                               PVOID buffer, ULONG length,
                                               FILE_INFORMATION_CLASS informationClass,
                                               BOOLEAN returnSingleEntry, PUNICODE_STRING fileName,
                                               BOOLEAN restartScan);

namespace kirafu {
namespace {

constexpr NTSTATUS kNoMoreFiles = static_cast<NTSTATUS>(0x80000006);  // STATUS_NO_MORE_FILES
constexpr NTSTATUS kNoSuchFile = static_cast<NTSTATUS>(0xC000000F);   // STATUS_NO_SUCH_FILE

// Borrows the view's characters without copying, so the view must outlive the result. Length
// counts bytes: 10 characters give 20, and 32767 characters (65534 bytes) is the most the USHORT
// holds.
UNICODE_STRING Counted(std::wstring_view text) {
    UNICODE_STRING u{};
    u.Buffer = const_cast<PWSTR>(text.data());
    u.Length = static_cast<USHORT>(text.size() * sizeof(wchar_t));
    u.MaximumLength = u.Length;
    return u;
}

// Compares code units ordinally while ignoring case (the TRUE), so "A.TXT" and "a.txt" are one
// name. Lengths are passed, so neither view needs a terminator.
bool SameName(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Copies the four fields FolderEntry keeps. The times are already in FILETIME units, and the
// signed file id is reinterpreted as unsigned.
FolderEntry EntryFrom(const FILE_ID_BOTH_DIR_INFORMATION& e) {
    FolderEntry entry;
    entry.attributes = e.FileAttributes;
    entry.size = e.EndOfFile.QuadPart;
    entry.lastWrite = e.LastWriteTime.QuadPart;
    entry.fileId = static_cast<uint64_t>(e.FileId.QuadPart);
    return entry;
}

// The name of an entry in the buffer.
std::wstring_view NameOf(const FILE_ID_BOTH_DIR_INFORMATION& e) {
    // FileNameLength counts bytes and the name has no terminator, so it is cut by length: 12 bytes
    // give 6 characters.
    return {e.FileName, e.FileNameLength / sizeof(wchar_t)};
}

}  // namespace

HANDLE OpenRelative(HANDLE folder, std::wstring_view name, const OpenRequest& request,
                    SystemError& error) {
    // A name longer than this would wrap the UNICODE_STRING's byte count, so it fails here before
    // any system call.
    if (name.size() > 32767) {
        error = {Reason::kNameTooLong, ERROR_FILENAME_EXCED_RANGE};
        return nullptr;
    }
    UNICODE_STRING counted = Counted(name);
    OBJECT_ATTRIBUTES attributes;
    // The folder handle is the root the name is resolved against. OBJ_CASE_INSENSITIVE makes the
    // lookup ignore case.
    InitializeObjectAttributes(&attributes, &counted, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK io{};
    HANDLE handle = nullptr;
    // SYNCHRONIZE is added because FILE_SYNCHRONOUS_IO_NONALERT requires it. The sharing flags let
    // other handles read, write and delete while this one is open.
    const NTSTATUS status = NtCreateFile(
        &handle, request.access | SYNCHRONIZE, &attributes, &io, nullptr, FILE_ATTRIBUTE_NORMAL,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, request.disposition,
        request.options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    // A success status gives an empty error, so the caller's error is cleared on success as well
    // as set on failure.
    error = ErrorOfStatus(status);
    return error ? nullptr : handle;
}

std::optional<FolderEntry> EntryOf(HANDLE folder, std::wstring_view name, SystemError& error) {
    // A listing handle of its own: a folder handle takes its name pattern once, at its first
    // listing.
    HANDLE listing =
        OpenRelative(folder, L"", {FILE_LIST_DIRECTORY, FILE_OPEN, FILE_DIRECTORY_FILE}, error);
    if (!listing) return std::nullopt;
    // Room for several records. The 8-byte alignment lets the records' LARGE_INTEGER fields be
    // read in place.
    alignas(8) char buffer[4096 + 64];
    UNICODE_STRING pattern = Counted(name);
    IO_STATUS_BLOCK io{};
    std::optional<FolderEntry> found;
    // The first query restarts the scan with the pattern, and later ones continue it. A name with
    // wildcard characters can match other entries, so each record's name is compared with name
    // itself.
    for (BOOLEAN restart = TRUE; !found; restart = FALSE) {
        const NTSTATUS status =
            NtQueryDirectoryFile(listing, nullptr, nullptr, nullptr, &io, buffer, sizeof buffer,
                                 FileIdBothDirectoryInformation, FALSE, &pattern, restart);
        // The end of the listing, or no match: found stays empty and error keeps the cleared value
        // OpenRelative left.
        if (status == kNoMoreFiles || status == kNoSuchFile) break;
        // After the two end statuses, any other negative status is a failure.
        if (status < 0) {
            error = ErrorOfStatus(status);
            break;
        }
        // Records are walked by NextEntryOffset, which is 0 on the last record in the buffer.
        for (size_t offset = 0;;) {
            const auto& e = *reinterpret_cast<const FILE_ID_BOTH_DIR_INFORMATION*>(buffer + offset);
            if (SameName(NameOf(e), name)) {
                found = EntryFrom(e);
                break;
            }
            if (e.NextEntryOffset == 0) break;
            offset += e.NextEntryOffset;
        }
    }
    // Closed on every path once the handle has opened, whether or not the name was found.
    CloseHandle(listing);
    return found;
}

// A failed open leaves listing_ null and the reason in error_, and Next then returns false at
// once.
FolderEntries::FolderEntries(HANDLE folder) {
    listing_ =
        OpenRelative(folder, L"", {FILE_LIST_DIRECTORY, FILE_OPEN, FILE_DIRECTORY_FILE}, error_);
}

FolderEntries::~FolderEntries() {
    if (listing_) CloseHandle(listing_);
}

// Steps past the record given out last time. The system is asked for more only once the buffer is
// used up, so every record of one query is given out before the next query.
bool FolderEntries::Next(std::wstring& name, FolderEntry& entry) {
    if (!listing_) return false;
    if (filled_) {
        const auto& e = *reinterpret_cast<const FILE_ID_BOTH_DIR_INFORMATION*>(buffer_ + offset_);
        if (e.NextEntryOffset == 0)
            filled_ = false;
        else
            offset_ += e.NextEntryOffset;
    }
    if (!filled_) {
        IO_STATUS_BLOCK io{};
        // The scan restarts only on the very first query, and with no pattern every entry is
        // listed. first_ is cleared whatever the result.
        const NTSTATUS status = NtQueryDirectoryFile(
            listing_, nullptr, nullptr, nullptr, &io, buffer_, sizeof buffer_,
            FileIdBothDirectoryInformation, FALSE, nullptr, first_ ? TRUE : FALSE);
        first_ = false;
        // The end of the listing leaves error_ empty, so through error() a caller can tell the end
        // from a failure.
        if (status == kNoMoreFiles || status == kNoSuchFile) return false;
        if (status < 0) {
            error_ = ErrorOfStatus(status);
            return false;
        }
        filled_ = true;
        offset_ = 0;
    }
    const auto& e = *reinterpret_cast<const FILE_ID_BOTH_DIR_INFORMATION*>(buffer_ + offset_);
    name.assign(NameOf(e));
    entry = EntryFrom(e);
    return true;
}

bool HandleFacts(HANDLE handle, BY_HANDLE_FILE_INFORMATION& facts, SystemError& error) {
    // Zeroed first, so a failure leaves no stale values behind.
    facts = {};
    if (GetFileInformationByHandle(handle, &facts)) {
        error = {};
        return true;
    }
    error = ErrorOfNumber(GetLastError());
    return false;
}

}  // namespace kirafu

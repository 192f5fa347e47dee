// The folder listing of Windows: the entries of a folder opened beneath the drive root, as
// Windows lists them (the values FindFirstFileExW gives, read from the folder's handle), never
// followed.
#include "platform/FolderListing.h"

#include <windows.h>

#include "platform/Folders.h"
#include "platform/NameCodec.h"
#include "platform/win32/Handles.h"
#include "platform/win32/LocalTime.h"
#include "platform/win32/NtFiles.h"
#include "platform/win32/Wide.h"

namespace kirafu {

struct FolderListing::Open {
    Handle folder;
    std::unique_ptr<FolderEntries> entries;
};

FolderListing::FolderListing() = default;
FolderListing::~FolderListing() = default;

bool FolderListing::FindFirst(std::string_view drivePath) {
    FindClose();
    error_ = {};
    auto fail = [this](const SystemError& error) {
        error_ = error;
        return false;
    };
    // Beneath the root the command holds: no link followed and no other volume entered at any
    // step. Without a hold (a listing on its own) the root is opened for this one listing.
    auto open = std::make_unique<Open>();
    SystemError error;
    open->folder = OpenFolderToList(drivePath, error);
    if (error) return fail(error);
    open->entries = std::make_unique<FolderEntries>(Native(open->folder));
    if (open->entries->error()) return fail(open->entries->error());
    open_ = std::move(open);
    if (ReadEntry()) return true;
    error_ = open_->entries->error();
    return false;
}

bool FolderListing::FindNext() {
    return open_ && ReadEntry();
}

void FolderListing::FindClose() {
    open_.reset();
}

bool FolderListing::ReadEntry() {
    std::wstring name;
    FolderEntry e;
    while (open_->entries->Next(name, e)) {
        if (name == L"." || name == L"..") continue;
        entry_.name.clear();
        AppendHostNameAsText(entry_.name, Utf8Of(name));
        entry_.attr = e.attributes;
        entry_.size = (e.attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : e.size;
        entry_.time = ListingTime(LocalMomentOfFileTime(e.lastWrite));
        return true;
    }
    return false;
}

}  // namespace kirafu

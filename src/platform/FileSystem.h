// What the portable file rules (DriveRoot, Folders, TextFile, FolderListing) need of the system,
// beneath folder handles. Each backend implements these; the calls that tests make fail on
// purpose are in FileIo.h instead.
//
// Every call that can fail sets `error` (to {} on success) and never throws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/SystemError.h"

namespace kirafu {

// A folder of the host given by its absolute path, links followed (as the drive table gives
// roots), opened part by part where the path is longer than the system takes in one call.
Handle OpenHostFolder(const std::string& hostPath, SystemError& error);
// A file of the host by its absolute path, for reading only, without waiting (a FIFO does not
// block), no link followed at the last step; long paths as OpenHostFolder.
Handle OpenHostFile(const std::string& hostPath, SystemError& error);

// The folder at `relative` ("a/b"; "" for the root itself) beneath the root handle, with no
// symbolic link followed at any step and no other filesystem entered: kLink and
// kOtherFilesystem say which refused it.
Handle OpenBeneath(const Handle& root, const std::string& relative, SystemError& error);

// What identifies a folder while it exists (device and inode; volume and file index).
struct FolderIdentity {
    uint64_t volume = 0;
    uint64_t index = 0;
    bool operator==(const FolderIdentity&) const = default;
};
FolderIdentity IdentityOf(const Handle& folder, SystemError& error);

// What the program asks of a name in a folder (not followed through a link) or of an open file.
struct FileFacts {
    bool exists = false;
    bool isLink = false;
    bool isRegular = false;
    bool isFolder = false;
    uint64_t names = 1;         // hard links to the same file
    uint64_t bytes = 0;         // a regular file's size
    bool ownedByOther = false;  // run as the administrator (root), another user's file
    uint64_t owner = 0;         // its owner's number, for the message
};
// A name that does not exist is no error: exists is false.
FileFacts LookAt(const Handle& folder, const std::string& name, SystemError& error);
FileFacts FactsOf(const Handle& file, SystemError& error);

SystemError MakeFolder(const Handle& parent, const std::string& name);
// An exclusive lock on the folder, taken without waiting and held while the handle it gives is
// open (a handle of its own: on Linux the folder's, on Windows a named mutex); kBusy when another
// process holds it.
Handle LockExclusive(const Handle& folder, SystemError& error);
// The names in the folder ("." and ".." left out); empty when it cannot be listed.
std::vector<std::string> NamesIn(const Handle& folder);
SystemError RemoveName(const Handle& folder, const std::string& name);
// Gives a new file the permissions it is to keep: those of the file `name` in the folder when
// it exists, else of `modelName` there when given and it exists, else those of a new file.
SystemError GivePermissions(const Handle& file, const Handle& folder, const std::string& name,
                            const std::string& modelName);

// Whether the host path is a folder (links followed).
bool IsHostFolder(const std::string& path);

// This process's number, and whether the process of a number still runs.
long ThisProcess();
bool ProcessRuns(long process);

// The process's current folder as a host path; empty when it has none.
std::string CurrentHostFolder();
// Leaves the current folder for the filesystem's root.
void LeaveCurrentFolder();

}  // namespace kirafu

// Folder operations besides listing: opening a folder safely beneath its drive root, existence,
// creation and the process's current folder, all in drive form (Shift-JIS) through the drive
// table.
#pragma once

#include <string>
#include <string_view>

namespace kirafu {

// Opens the folder at drivePath ("X:" for the root) as a base for *at calls: beneath the drive
// root a command holds (DriveRoot.h), or else the root the drive table gives, one part at a time, with no symbolic link followed and no
// other filesystem entered below the root (one openat2 call where the kernel has it and
// allows it). Returns the descriptor (the caller closes it), or -1 with errno set: ENOENT for
// a letter not in the table, ELOOP for a link on the way, EXDEV for a mount point.
int OpenFolderBeneath(std::string_view drivePath);
// The same from a descriptor of the drive root and a host path relative to it ("" for the root
// itself).
int OpenBeneath(int rootFd, const std::string& relative);

// True when something of that name exists at the drive path (not followed through a link);
// false when nothing does (the name or a folder on the way is missing). Any other error (no
// access, a link or a file on the way, an I/O error) is no answer: it throws Failure with the
// reason.
bool PathExists(std::string_view drivePath);
// Makes a folder in a folder opened beneath the drive root; 0, or the errno value why not
// (EEXIST when something of that name is there already).
int CreateFolder(std::string_view drivePath);
// Takes an exclusive lock (flock) on the folder at drivePath without waiting; the descriptor
// holding it (closing it releases the lock), or -1 with errno set: EWOULDBLOCK when another
// process holds it.
int LockFolder(std::string_view drivePath);
// The current folder in drive form, or the empty text when no drive holds it.
std::string CurrentFolder();
// Leaves the current folder for the filesystem's root, so that a long-running program keeps
// no drive in use once it has read where it was started.
void LeaveCurrentFolder();

}  // namespace kirafu

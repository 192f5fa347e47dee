// Folder operations besides listing, in drive form (Shift-JIS) through the drive table: opening a
// folder safely beneath its drive root, existence, creation, a lock, and the process's current
// folder.
#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/Handle.h"
#include "platform/SystemError.h"

namespace kirafu {

// Opens the folder at drivePath ("X:" for the root) beneath the drive root a command holds
// (DriveRoot.h), or else the root the drive table gives: no symbolic link followed at any step
// and no other filesystem entered below the root. On failure error says why: kNotFound for a
// letter not in the table, kLink for a link on the way, kOtherFilesystem for a mount point.
Handle OpenFolderBeneath(std::string_view drivePath, SystemError& error);
// The same for a folder listing, through the file layer's seam (FileIo::OpenFolder, where tests
// put their faults); rootIdentity, when given, receives the identity of the drive root beneath
// which it was opened.
Handle OpenFolderToList(std::string_view drivePath, SystemError& error,
                        FolderIdentity* rootIdentity = nullptr);

// True when something of that name exists at the drive path (not followed through a link);
// false when nothing does (the name or a folder on the way is missing). Any other error (no
// access, a link or a file on the way, an I/O error) is no answer: it throws Failure with the
// reason.
bool PathExists(std::string_view drivePath);
// Makes a folder in a folder opened beneath the drive root; {} or why not (kExists when
// something of that name is there already).
SystemError CreateFolder(std::string_view drivePath);
// Takes an exclusive lock on the folder at drivePath without waiting; the handle holding it
// (closing it releases the lock). kBusy when another process holds it.
Handle LockFolder(std::string_view drivePath, SystemError& error);
// The current folder in drive form, or the empty text when no drive holds it.
std::string CurrentFolder();

}  // namespace kirafu

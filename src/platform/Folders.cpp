/*
 * Carries out folder operations given in drive form, turning the path into host parts through the
 * process's drive table and opening folders beneath a drive root. BeneathDriveRoot is the shared
 * route: it uses the root a command holds if there is one, else opens the table's root, then
 * passes the "/"-joined relative path to OpenBeneath or to the FileIo seam. PathExists and
 * CreateFolder split off the last name, open its parent that way, then look at or make that one
 * name inside it.
 */
#include "platform/Folders.h"

#include "platform/DriveRoot.h"
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/FileIo.h"
#include "platform/NameCodec.h"

namespace kirafu {

namespace {

// The folder at drivePath opened by `open` (root, relative host path, error) beneath the root the
// command holds, or else beneath the root the drive table gives, opened for this one call.
// rootIdentity, when given, receives the identity of the root it was opened beneath.
template <class Open>
Handle BeneathDriveRoot(std::string_view drivePath, SystemError& error,
                        FolderIdentity* rootIdentity, Open open) {
    const DriveTable& drives = TheDrives();
    auto parts = drives.HostPartsOf(drivePath);
    // An unknown letter and a ".." part both come back as kNotFound.
    if (!parts) {
        error = {Reason::kNotFound, 0};
        return Handle();
    }
    std::string relative;
    for (const std::string& part : *parts) {
        if (!relative.empty()) relative += '/';
        relative += part;
    }
    // A held root is used as it is, so the identity reported is the one taken when the hold began.
    if (const HeldRoot* held = HeldRootOf(drivePath[0])) {
        if (rootIdentity) *rootIdentity = held->identity;
        return open(held->folder, relative, error);
    }
    // RootOf cannot be empty here, because HostPartsOf already found the letter.
    const Handle root = OpenHostFolder(*drives.RootOf(drivePath[0]), error);
    if (error) return Handle();
    if (rootIdentity) {
        *rootIdentity = IdentityOf(root, error);
        if (error) return Handle();
    }
    return open(root, relative, error);
}

}  // namespace

Handle OpenFolderBeneath(std::string_view drivePath, SystemError& error) {
    return BeneathDriveRoot(drivePath, error, nullptr,
                            [](const Handle& root, const std::string& relative, SystemError& e) {
                                return OpenBeneath(root, relative, e);
                            });
}

Handle OpenFolderToList(std::string_view drivePath, SystemError& error,
                        FolderIdentity* rootIdentity) {
    return BeneathDriveRoot(drivePath, error, rootIdentity,
                            [](const Handle& root, const std::string& relative, SystemError& e) {
                                return TheFileIo().OpenFolder(root, relative, e);
                            });
}

bool PathExists(std::string_view drivePath) {
    static const std::string kChecking = Sjis("確認");
    const std::string_view name = FileNameOf(drivePath);
    const size_t parentSize = drivePath.size() - name.size();
    // The name and the "\" before it are cut off: "C:\a\b" gives the parent "C:\a", and "C:\a"
    // gives "C:".
    const std::string parent(drivePath.substr(0, parentSize > 0 ? parentSize - 1 : 0));
    auto parts = TheDrives().HostPartsOf(drivePath);
    // The drive root itself exists exactly when its letter is in the table.
    if (!parts || parts->empty()) return parts.has_value();  // no such drive, or its root
    SystemError error;
    const Handle folder = OpenFolderBeneath(parent, error);
    // A missing parent means the name is missing too, so this is an answer rather than an error.
    if (error == Reason::kNotFound) return false;
    if (error) ThrowFileFailure(drivePath, kChecking, error);
    const FileFacts facts = LookAt(folder, parts->back(), error);
    if (error) ThrowFileFailure(drivePath, kChecking, error);
    return facts.exists;
}

SystemError CreateFolder(std::string_view drivePath) {
    const std::string_view name = FileNameOf(drivePath);
    const size_t parentSize = drivePath.size() - name.size();
    const std::string parent(drivePath.substr(0, parentSize > 0 ? parentSize - 1 : 0));
    SystemError error;
    const Handle folder = OpenFolderBeneath(parent, error);
    if (error) return error;
    auto parts = TheDrives().HostPartsOf(drivePath);
    if (!parts || parts->empty()) return {Reason::kExists, 0};
    return MakeFolder(folder, parts->back());
}

Handle LockFolder(std::string_view drivePath, SystemError& error) {
    const Handle folder = OpenFolderBeneath(drivePath, error);
    if (error) return Handle();
    // The lock is a handle of its own, so the folder handle may close when this returns.
    return LockExclusive(folder, error);
}

std::string CurrentFolder() {
    const std::string here = CurrentHostFolder();
    if (here.empty()) return {};
    auto drive = TheDrives().ToDrivePath(here);
    return drive ? *drive : std::string();
}

}  // namespace kirafu

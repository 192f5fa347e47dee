#include "platform/Folders.h"

#include "platform/DriveRoot.h"
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"

namespace kirafu {

Handle OpenFolderBeneath(std::string_view drivePath, SystemError& error) {
    const DriveTable& drives = TheDrives();
    auto parts = drives.HostPartsOf(drivePath);
    if (!parts) {
        error = {Reason::kNotFound, 0};
        return Handle();
    }
    std::string relative;
    for (const std::string& part : *parts) {
        if (!relative.empty()) relative += '/';
        relative += part;
    }
    if (const HeldRoot* held = HeldRootOf(drivePath[0]))
        return OpenBeneath(held->folder, relative, error);
    const Handle root = OpenHostFolder(*drives.RootOf(drivePath[0]), error);
    if (error) return Handle();
    return OpenBeneath(root, relative, error);
}

bool PathExists(std::string_view drivePath) {
    static const std::string kChecking = Sjis("確認");
    const std::string_view name = FileNameOf(drivePath);
    const size_t parentSize = drivePath.size() - name.size();
    const std::string parent(drivePath.substr(0, parentSize > 0 ? parentSize - 1 : 0));
    auto parts = TheDrives().HostPartsOf(drivePath);
    if (!parts || parts->empty()) return parts.has_value();  // no such drive, or its root
    SystemError error;
    const Handle folder = OpenFolderBeneath(parent, error);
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
    return LockExclusive(folder, error);
}

std::string CurrentFolder() {
    const std::string here = CurrentHostFolder();
    if (here.empty()) return {};
    auto drive = TheDrives().ToDrivePath(here);
    return drive ? *drive : std::string();
}

}  // namespace kirafu

#include "commands/DriveLock.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/NameCodec.h"
#include "platform/TextFile.h"
#include "tables/DataFolder.h"

namespace kirafu {
namespace {

[[noreturn]] void ThrowBusy(std::string_view driveRoot) {
    throw Failure(
        Sjis("ドライブ ") + std::string(driveRoot) +
        Sjis(" では別の Kirafu が調査しています。終わってからもう一度実行してください。"));
}

}  // namespace

DriveLock::DriveLock(std::string_view driveRoot) {
    const std::string folder = DataFolderPath(driveRoot);
    if (!PathExists(folder)) CreateFolder(folder);  // the command would make it anyway
    fd_ = LockFolder(folder);
    if (fd_ < 0 && errno == EWOULDBLOCK) ThrowBusy(driveRoot);
    if (fd_ < 0) fd_ = LockFolder(driveRoot);
    if (fd_ < 0 && errno == EWOULDBLOCK) ThrowBusy(driveRoot);
    // No other run works here now: what a killed one left goes before this one's survey.
    RemoveStaleTemporaries(folder);
}

DriveLock::~DriveLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace kirafu

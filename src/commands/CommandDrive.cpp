#include "commands/CommandDrive.h"

#include <fcntl.h>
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

[[noreturn]] void ThrowBusy(const std::string& driveRoot) {
    throw Failure(
        Sjis("ドライブ ") + driveRoot +
        Sjis(" では別の Kirafu が調査しています。終わってからもう一度実行してください。"));
}

[[noreturn]] void ThrowNotWritable(const std::string& folder, int err) {
    throw Failure(folder + Sjis(" にファイルを作成できません（") + ReasonText(err) + Sjis("）。"));
}

// Makes a file in the folder and lets it go again: an unnamed one where the filesystem has
// them, else one of the program's temporary names. 0, or the errno value why not.
int TryMakingAFile(int folderFd) {
    int fd = TheFileIo().Open(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        const std::string name = TemporaryName("probe", getpid());
        fd = TheFileIo().Open(folderFd, name.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) unlinkat(folderFd, name.c_str(), 0);
    }
    if (fd < 0) return errno;
    close(fd);
    return 0;
}

}  // namespace

CommandDrive::CommandDrive(char letter) : root_(letter) {
    root_.ThrowIfUnavailable();
    const std::string driveRoot = std::string(1, letter) + ":";
    const std::string folder = DataFolderPath(driveRoot);
    if (!PathExists(folder)) {
        static const std::string kMaking = Sjis("作成");
        const int err = CreateFolder(folder);
        if (err != 0 && err != EEXIST) ThrowFileFailure(folder, kMaking, err);
    }
    lockFd_ = LockFolder(folder);
    if (lockFd_ < 0 && errno == EWOULDBLOCK) ThrowBusy(driveRoot);
    if (lockFd_ < 0) {
        static const std::string kOpening = Sjis("開くことが");
        ThrowFileFailure(folder, kOpening, errno);
    }
    const int err = TryMakingAFile(lockFd_);
    if (err != 0) {
        close(lockFd_);
        lockFd_ = -1;
        ThrowNotWritable(folder, err);
    }
    // No other run works here now: what a killed one left goes before this one's survey.
    RemoveStaleTemporaries(folder);
}

CommandDrive::~CommandDrive() {
    if (lockFd_ >= 0) close(lockFd_);
}

}  // namespace kirafu

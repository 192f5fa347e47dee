/*
 * Builds the drive a command holds. The constructor opens the root, makes the data folder if
 * missing, locks it, proves a file can be made in it and clears what a killed run left. It throws
 * Failure at the first step that fails.
 */
#include "commands/CommandDrive.h"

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

[[noreturn]] void ThrowNotWritable(const std::string& folder, const SystemError& error) {
    throw Failure(folder + Sjis(" にファイルを作成できません（") + ReasonText(error) +
                  Sjis("）。"));
}

}  // namespace

CommandDrive::CommandDrive(char letter) : root_(letter) {
    root_.ThrowIfUnavailable();
    const std::string driveRoot = std::string(1, letter) + ":";
    const std::string folder = DataFolderPath(driveRoot);
    if (!PathExists(folder)) {
        static const std::string kMaking = Sjis("作成");
        const SystemError error = CreateFolder(folder);
        // An already-exists error means the folder appeared between the check and the making, so
        // it is not a failure.
        if (error && error.reason != Reason::kExists) ThrowFileFailure(folder, kMaking, error);
    }
    static const std::string kOpening = Sjis("開くことが");
    SystemError error;
    lock_ = LockFolder(folder, error);
    // Busy is tested before the general error so that a held lock gets its own message.
    if (error == Reason::kBusy) ThrowBusy(driveRoot);
    if (error) ThrowFileFailure(folder, kOpening, error);
    const Handle data = OpenFolderBeneath(folder, error);
    if (error) ThrowFileFailure(folder, kOpening, error);
    if (const SystemError made = TryMakingAFile(data)) {
        // The lock is let go before throwing, so a drive refused here is not left locked.
        lock_.Close();
        ThrowNotWritable(folder, made);
    }
    // No other run works here now: what a killed one left goes before this one's survey.
    RemoveStaleTemporaries(folder);
}

}  // namespace kirafu

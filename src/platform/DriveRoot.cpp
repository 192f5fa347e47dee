/*
 * Keeps at most one drive's root folder open in a process-wide slot, shared by counting among
 * DriveRootHold objects of the same letter. A hold of another letter while one lives records a
 * busy error and holds nothing. HeldRootOf hands the open root to code running under a hold, and
 * CheckHeldRootUnchanged compares the path's present folder identity with the one taken when it
 * was opened.
 */
#include "platform/DriveRoot.h"

#include <cctype>
#include <optional>

#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"

namespace kirafu {
namespace {

struct Slot {
    char letter = 0;  // upper case; 0 when nothing is held
    HeldRoot root;
    std::string hostPath;
    int holds = 0;
};

Slot& Held() {
    static Slot held;
    return held;
}

char Upper(char letter) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

std::string DriveName(char letter) {
    return letter == 0 ? std::string(":") : std::string(1, Upper(letter)) + ":";
}

// What the host folder leads to now.
std::optional<FolderIdentity> IdentityOfPath(const std::string& path) {
    SystemError error;
    const Handle folder = OpenHostFolder(path, error);
    if (error) return std::nullopt;
    const FolderIdentity identity = IdentityOf(folder, error);
    if (error) return std::nullopt;
    return identity;
}

}  // namespace

DriveRootHold::DriveRootHold(char letter) : letter_(Upper(letter)) {
    Slot& held = Held();
    // A second hold of the held letter only adds to the count and opens nothing.
    if (held.holds > 0 && held.letter == letter_) {
        ++held.holds;
        shared_ = true;
        return;
    }
    if (held.holds > 0) {  // one drive at a time: a hold of another letter holds nothing
        error_ = {Reason::kBusy, 0};
        return;
    }
    const std::optional<std::string> root = TheDrives().RootOf(letter_);
    if (!root) {
        error_ = {Reason::kNotFound, 0};
        return;
    }
    Handle folder = OpenHostFolder(*root, error_);
    if (error_) return;
    const FolderIdentity identity = IdentityOf(folder, error_);
    if (error_) return;
    // The slot is filled only after both the open and the identity succeed, so a failure leaves it
    // empty for the next hold.
    held.letter = letter_;
    held.root = HeldRoot{std::move(folder), identity};
    held.hostPath = *root;
    held.holds = 1;
}

DriveRootHold::~DriveRootHold() {
    // A failed hold never counted itself, so it must not take a hold off the slot.
    if (error_) return;
    Slot& held = Held();
    // Only the last hold closes the folder and frees the slot.
    if (--held.holds > 0) return;
    held.root.folder.Close();
    held.letter = 0;
    held.hostPath.clear();
}

void DriveRootHold::ThrowIfUnavailable() const {
    if (!error_) return;
    const std::string drive = DriveName(letter_);
    // The table is asked again to tell a letter missing from it apart from a root that would not
    // open.
    const std::optional<std::string> root = TheDrives().RootOf(letter_);
    if (!root) {
        throw Failure(Sjis("ドライブ ") + drive +
                      Sjis(" はドライブ表にありません（kirafu-cli drives で一覧できます）。"));
    }
    throw Failure(Sjis("ドライブ ") + drive + Sjis("（") + HostNameToText(*root) +
                  Sjis("）を開けません（") + ReasonText(error_) + Sjis("）。"));
}

const HeldRoot* HeldRootOf(char letter) {
    const Slot& held = Held();
    // The letter test keeps a letter of 0 from matching the empty slot, whose letter is also 0.
    return held.letter != 0 && held.letter == Upper(letter) ? &held.root : nullptr;
}

void CheckHeldRootUnchanged(char letter) {
    const Slot& held = Held();
    if (held.letter == 0 || held.letter != Upper(letter)) return;
    // A folder that no longer opens yields no identity, which never equals the held one, so it
    // throws.
    if (IdentityOfPath(held.hostPath) == held.root.identity) return;
    throw Failure(
        Sjis("ドライブ ") + DriveName(letter) + Sjis("（") + HostNameToText(held.hostPath) +
        Sjis("）のフォルダーがコマンドの途中で別のものに替わったため（メディアの入れ替えや"
             "再マウント）、コマンドを中止しました。替わった先には何も書き込んでいません。"));
}

}  // namespace kirafu

/*
 * Keeps the drive-letter memory in a state file, under an exclusive lock held for the object's
 * life. The constructor makes the folder, opens and flocks the lock file, then reads and parses
 * the file; a damaged file is renamed aside and the memory starts empty. failure_ holds why the
 * memory cannot be written. Keep writes a changed memory through a synced temporary file renamed
 * into place, or turns failure_ into a warning.
 */
#include "platform/posix/LetterMemoryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "platform/posix/Errno.h"

namespace kirafu {
namespace {

constexpr const char* kFile = "drive-letters";
constexpr size_t kMaxSize = 1 << 20;  // far beyond 23 lines
constexpr auto kLockWait = std::chrono::seconds(10);

// Makes folder and the folders above it that are missing. 0 or an errno value.
int MakeFolders(const std::string& folder) {
    // Calls mkdir on each prefix ending before a slash, then on the whole path: for "/a/b" that is
    // "/a" then "/a/b". Folders that exist give EEXIST and are passed over.
    for (size_t i = 1; i <= folder.size(); ++i) {
        if (i < folder.size() && folder[i] != '/') continue;
        std::string part = folder.substr(0, i);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    struct stat st {};
    // EEXIST also comes for a file of that name, so the result must be checked to be a folder.
    if (::stat(folder.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

int WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A write cut by a signal is tried again, and a short write goes on from where it stopped.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        done += static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

std::string LetterMemoryFolder(const char* xdgStateHome, const std::string& home, bool asRoot) {
    // Only an absolute XDG_STATE_HOME counts; a relative one falls through to the other rules.
    if (xdgStateHome && xdgStateHome[0] == '/') return std::string(xdgStateHome) + "/kirafu";
    if (asRoot) return "/var/lib/kirafu";
    // A home of "/" gives "/.local/state/kirafu" instead of a doubled slash.
    if (!home.empty() && home[0] == '/') return (home == "/" ? "" : home) + "/.local/state/kirafu";
    return {};
}

LetterMemoryFile::LetterMemoryFile(std::string folder, std::vector<std::string>& warnings)
    : folder_(std::move(folder)) {
    Open(warnings);
}

void LetterMemoryFile::Open(std::vector<std::string>& warnings) {
    // With no folder, nothing is read, and failure_ alone makes Keep warn.
    if (folder_.empty()) {
        failure_ = Sjis("記録するフォルダーが決まりません（ホームフォルダーがありません）");
        return;
    }
    if (int err = MakeFolders(folder_)) return Fail(folder_, ReasonText(ErrorOfNumber(err)));
    const std::string lockPath = folder_ + "/" + kFile + ".lock";
    // O_NOFOLLOW makes the open fail when the lock path is a symbolic link.
    lock_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_ < 0 && (errno == EROFS || errno == EACCES))  // reading may still be possible
        lock_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lock_ < 0) return Fail(lockPath, ReasonText(ErrorOfNumber(errno)));
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    // Tries a non-blocking exclusive flock every 10 ms until the deadline, so a run that keeps the
    // lock cannot hang this one forever.
    while (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Fail(lockPath, ReasonText(ErrorOfNumber(errno)));
        if (std::chrono::steady_clock::now() > deadline)
            return Fail(lockPath, Sjis("ほかの実行がロックしたままです"));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Reading only after the lock is held keeps other runs from writing between this read and
    // Keep.
    Read(warnings);
}

LetterMemoryFile::~LetterMemoryFile() {
    // Closing the descriptor releases the flock.
    if (lock_ >= 0) ::close(lock_);
}

void LetterMemoryFile::Fail(const std::string& path, std::string reason) {
    failure_ = HostNameToText(path) + Sjis("：") + reason;
}

void LetterMemoryFile::Read(std::vector<std::string>& warnings) {
    const std::string path = folder_ + "/" + kFile;
    // O_NONBLOCK keeps the open from waiting on a FIFO at the path; anything not a regular file is
    // then refused as EISDIR.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is no failure: the memory simply starts empty.
        if (errno != ENOENT) Fail(path, ReasonText(ErrorOfNumber(errno)));
        return;
    }
    std::string text;
    struct stat st {};
    int err = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EISDIR;
    bool tooLarge = false;
    char buf[8192];
    // The loop stops once past kMaxSize, so at most one more 8 KiB buffer beyond it is ever held.
    while (!err && !tooLarge) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        tooLarge = text.size() > kMaxSize;
    }
    ::close(fd);
    if (err) return Fail(path, ReasonText(ErrorOfNumber(err)));
    // A file that is too large is treated as damaged even if its start would parse.
    if (auto memory = ParseLetterMemory(text); memory && !tooLarge) {
        memory_ = std::move(*memory);
        return;
    }
    const std::string aside = path + ".damaged";
    // rename replaces any earlier .damaged file. If it fails, failure_ is set and the file stays
    // where it is.
    if (::rename(path.c_str(), aside.c_str()) != 0)
        return Fail(path, ReasonText(ErrorOfNumber(errno)));
    warnings.push_back(Sjis("ドライブ文字の記録 ") + HostNameToText(path) +
                       Sjis(" が壊れていたため、") + HostNameToText(aside) +
                       Sjis(" に移して作り直します。"));
}

void LetterMemoryFile::Keep(const LetterMemory& memory, std::vector<std::string>& warnings) {
    // When memory equals what was read, nothing is written and no warning is given.
    if (memory == memory_) return;
    auto warn = [&] {
        // Only a newer last-seen day not kept changes no letter: not worth a word.
        auto letterAndIdentity = [](const RememberedLetter& a, const RememberedLetter& b) {
            return a.letter == b.letter && a.identity == b.identity;
        };
        if (std::equal(memory.begin(), memory.end(), memory_.begin(), memory_.end(),
                       letterAndIdentity))
            return;
        warnings.push_back(Sjis("ドライブ文字を記録できません（") + failure_ +
                           Sjis("）。今回のドライブ文字は次の実行で変わることがあります。"));
    };
    // Once locking or reading has failed, nothing is written; only the warning may follow.
    if (!failure_.empty()) return warn();
    const std::string path = folder_ + "/" + kFile;
    std::string temp = path + ".XXXXXX";
    // The temporary file sits in the same folder, so the rename below stays within one filesystem
    // and replaces the file in a single step.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Fail(folder_, ReasonText(ErrorOfNumber(errno)));
        return warn();
    }
    int err = WriteAll(fd, FormatLetterMemory(memory));
    // Syncing before the rename keeps the name from ever pointing at data not yet on disk.
    if (!err && ::fsync(fd) != 0) err = errno;
    // close can report a delayed write error; it counts only when nothing failed before it.
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    // On any failure, the temporary file is removed and the old file stays as it was.
    if (err) {
        ::unlink(temp.c_str());
        Fail(path, ReasonText(ErrorOfNumber(err)));
        return warn();
    }
    // The rename itself lasts once the folder is synced.
    if (int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // After this, a Keep call with the same memory writes nothing.
    memory_ = memory;
}

}  // namespace kirafu

#include "platform/TextFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/DriveRoot.h"
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/NameCodec.h"

namespace kirafu {
namespace {

// One open text file at a time.
bool gFileOpen = false;

constexpr size_t kChunk = 1 << 16;
constexpr std::string_view kTempPrefix = ".kirafu-temp-";
// The temporary names of earlier versions: "<name>.tmp<pid>", of the program's own files only.
constexpr std::string_view kOldTempMark = ".tmp";

// The verb phrase of a failure's message, in Shift-JIS.
const std::string& Verb(FileAct act) {
    static const std::string kVerbs[] = {Sjis("作成"), Sjis("書き込み"), Sjis("置き換え"),
                                         Sjis("開くことが"), Sjis("読み込み")};
    return kVerbs[static_cast<int>(act)];
}

[[noreturn]] void ThrowLinkRefused(std::string_view drivePath) {
    std::string text(drivePath);
    text += Sjis(" はシンボリックリンクを通るため、使いません。");
    throw Failure(std::move(text));
}

[[noreturn]] void ThrowNotRegular(std::string_view drivePath) {
    std::string text(drivePath);
    text += Sjis(" は通常のファイルではないため、開きません。");
    throw Failure(std::move(text));
}

void ClaimFileSlot() {
    if (gFileOpen) throw Failure(Sjis("内部エラー：二つのファイルを同時に開こうとしました。"));
    gFileOpen = true;
}

// The drive path of the folder holding drivePath, and the file's own name.
std::string FolderOf(std::string_view drivePath) {
    const size_t nameSize = FileNameOf(drivePath).size();
    return std::string(drivePath.substr(0, drivePath.size() - nameSize - 1));
}

// Whether digits is a process id (a few decimal digits).
std::optional<long> ProcessId(std::string_view digits) {
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::strtol(std::string(digits).c_str(), nullptr, 10);
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id in a temporary name of the program's own, and the name of the file it was to
// replace; nothing for any other name.
std::optional<long> TemporaryOwner(std::string_view entry, std::string_view& target) {
    if (entry.starts_with(kTempPrefix)) {
        const std::string_view rest = entry.substr(kTempPrefix.size());
        const size_t dash = rest.find('-');
        if (dash == std::string_view::npos) return std::nullopt;
        target = rest.substr(dash + 1);
        return target.empty() ? std::nullopt : ProcessId(rest.substr(0, dash));
    }
    const size_t mark = entry.rfind(kOldTempMark);
    if (mark == std::string_view::npos) return std::nullopt;
    target = entry.substr(0, mark);
    const bool baseline = target == "zenkaidt.txt";
    const bool log = target.starts_with("KF") && target.ends_with(".log") &&
                     IsDigits(target.substr(2, target.size() - 6));
    if (!baseline && !log) return std::nullopt;
    return ProcessId(entry.substr(mark + kOldTempMark.size()));
}

// Temporary names left by writers that were killed between naming their new file and renaming
// it over the target: removed, unless their process still runs. An empty name: those of any
// file.
void RemoveStaleTemporariesIn(int folderFd, const std::string& name) {
    const int fd = dup(folderFd);
    if (fd < 0) return;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return;
    }
    while (dirent* e = readdir(dir)) {
        std::string_view target;
        const std::optional<long> pid = TemporaryOwner(e->d_name, target);
        if (!pid || (!name.empty() && target != name)) continue;
        if (*pid == getpid() || kill(static_cast<pid_t>(*pid), 0) == 0 || errno != ESRCH) continue;
        unlinkat(dirfd(dir), e->d_name, 0);
    }
    closedir(dir);
}

[[noreturn]] void ThrowHardLink(std::string_view drivePath) {
    throw Failure(
        std::string(drivePath) +
        Sjis(" はほかの名前でもリンクされたファイル（ハードリンク）のため、使いません。"));
}

[[noreturn]] void ThrowOtherOwner(std::string_view drivePath, uid_t owner) {
    throw Failure(std::string(drivePath) + Sjis(" はほかのユーザー（uid ") + std::to_string(owner) +
                  Sjis("）のファイルのため、管理者（root）では使いません。"));
}

// Refuses a data file that is not the program's own: one with other names (a hard link), or,
// when run as root, one that belongs to another user.
void RefuseForeignDataFile(std::string_view drivePath, const struct stat& st) {
    if (st.st_nlink > 1) ThrowHardLink(drivePath);
    if (geteuid() == 0 && st.st_uid != 0) ThrowOtherOwner(drivePath, st.st_uid);
}

}  // namespace

std::string TemporaryName(std::string_view name, long pid) {
    std::string temp(kTempPrefix);
    temp += std::to_string(pid);
    temp += '-';
    temp += name;
    return temp;
}

void RemoveStaleTemporaries(std::string_view folderDrivePath) {
    const int fd = OpenFolderBeneath(folderDrivePath);
    if (fd < 0) return;
    RemoveStaleTemporariesIn(fd, "");
    ::close(fd);
}

TextWriter::TextWriter(std::string_view drivePath, std::string_view permissionsOf)
    : drivePath_(drivePath) {
    auto parts = TheDrives().HostPartsOf(drivePath);
    if (!parts || parts->empty()) ThrowFileFailure(drivePath, Verb(FileAct::kCreate), ENOENT);
    name_ = parts->back();
    tempName_ = TemporaryName(name_, getpid());
    CheckHeldRootUnchanged(drivePath[0]);
    ClaimFileSlot();
    folderFd_ = OpenFolderBeneath(FolderOf(drivePath));
    if (folderFd_ < 0) {
        const int err = errno;
        gFileOpen = false;
        if (err == ELOOP) ThrowLinkRefused(drivePath);
        ThrowFileFailure(drivePath, Verb(FileAct::kCreate), err);
    }
    struct stat st {};
    if (fstatat(folderFd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) {
            Abandon();
            ThrowLinkRefused(drivePath);
        }
        if (S_ISREG(st.st_mode)) {
            try {
                RefuseForeignDataFile(drivePath, st);
            } catch (...) {
                Abandon();
                throw;
            }
        }
    }
    RemoveStaleTemporariesIn(folderFd_, name_);
    // Private until it has the permissions it is to keep.
    fd_ = TheFileIo().Open(folderFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A filesystem without unnamed files: a named one, known to the next writer.
        fd_ = TheFileIo().Open(folderFd_, tempName_.c_str(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        named_ = fd_ >= 0;
    }
    if (fd_ < 0) Fail(FileAct::kCreate, errno);
    TakePermissions(permissionsOf);
    buffer_.reserve(kChunk + 1024);
}

// The mode of the file replaced, or of the file named beside it, or the usual mode of a new file
// (0644 less the umask); the owner and group with it when run as root, the group alone where an
// ordinary user may give it.
void TextWriter::TakePermissions(std::string_view permissionsOf) {
    struct stat model {};
    bool found = fstatat(folderFd_, name_.c_str(), &model, AT_SYMLINK_NOFOLLOW) == 0 &&
                 S_ISREG(model.st_mode);
    if (!found && !permissionsOf.empty()) {
        const std::string other = TextToHostName(permissionsOf);
        found = fstatat(folderFd_, other.c_str(), &model, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(model.st_mode);
    }
    mode_t mode;
    if (found) {
        mode = model.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0644 & ~mask;
    }
    if (found) {
        if (geteuid() == 0) {
            if (::fchown(fd_, model.st_uid, model.st_gid) != 0) Fail(FileAct::kWrite, errno);
        } else if (::fchown(fd_, static_cast<uid_t>(-1), model.st_gid) != 0) {
            // Not a group of this user: the file keeps the user's own group.
        }
    }
    if (::fchmod(fd_, mode) != 0) {
        // A filesystem without modes of its own (FAT, say) may refuse: what it has is fine as
        // long as it grants no more than the mode asked for.
        const int err = errno;
        struct stat now {};
        if (::fstat(fd_, &now) != 0 || (now.st_mode & 0777 & ~mode) != 0)
            Fail(FileAct::kWrite, err);
    }
}

TextWriter::~TextWriter() {
    Abandon();
}

void TextWriter::Abandon() noexcept {
    if (fd_ >= 0) ::close(fd_);
    if (named_) ::unlinkat(folderFd_, tempName_.c_str(), 0);
    if (folderFd_ >= 0) {
        ::close(folderFd_);
        gFileOpen = false;
    }
    fd_ = -1;
    folderFd_ = -1;
    named_ = false;
}

void TextWriter::Fail(FileAct act, int err) {
    Abandon();
    ThrowFileFailure(drivePath_, Verb(act), err);
}

void TextWriter::Write(std::string_view text) {
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            buffer_.append(text.substr(start));
            break;
        }
        buffer_.append(text.substr(start, nl - start));
        buffer_ += "\r\n";
        start = nl + 1;
    }
    if (buffer_.size() >= kChunk) Flush();
}

void TextWriter::Flush() {
    size_t done = 0;
    while (done < buffer_.size()) {
        ssize_t n = TheFileIo().Write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Fail(FileAct::kWrite, n < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(n);
    }
    buffer_.clear();
}

void TextWriter::Commit() {
    Flush();
    if (TheFileIo().Sync(fd_) != 0) Fail(FileAct::kWrite, errno);
    if (!named_) {
        // A temporary name of its own; one left by an earlier run of this process id goes.
        ::unlinkat(folderFd_, tempName_.c_str(), 0);
        if (TheFileIo().Link(fd_, folderFd_, tempName_.c_str()) != 0) Fail(FileAct::kWrite, errno);
        named_ = true;
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) Fail(FileAct::kWrite, errno);
    // The new file durable under its temporary name before it replaces the old one.
    if (TheFileIo().SyncFolder(folderFd_) != 0) Fail(FileAct::kWrite, errno);
    struct stat st {};
    if (fstatat(folderFd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
        Abandon();  // made a link while we wrote: leave it alone
        ThrowLinkRefused(drivePath_);
    }
    try {
        CheckHeldRootUnchanged(drivePath_[0]);
    } catch (...) {
        Abandon();
        throw;
    }
    if (TheFileIo().Rename(folderFd_, tempName_.c_str(), name_.c_str()) != 0)
        Fail(FileAct::kReplace, errno);
    named_ = false;
    // The rename itself made durable. It has happened already: a failure here can only be told.
    const int synced = TheFileIo().SyncFolder(folderFd_);
    const int err = errno;
    Abandon();
    if (synced != 0) {
        throw Failure(drivePath_ +
                      Sjis(" を置き換えましたが、ディスクへの記録を確かめられません（") +
                      ReasonText(err) + Sjis("）。"));
    }
}

TextReader::TextReader(std::string_view drivePath, Folder folder, uint64_t maxBytes)
    : drivePath_(drivePath), maxBytes_(maxBytes) {
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    ClaimFileSlot();
    int err = 0;
    if (folder == Folder::kDataFolder) {
        auto parts = TheDrives().HostPartsOf(drivePath);
        const int folderFd = parts && !parts->empty() ? OpenFolderBeneath(FolderOf(drivePath)) : -1;
        err = folderFd < 0 ? (parts && !parts->empty() ? errno : ENOENT) : 0;
        if (folderFd >= 0) {
            fd_ = TheFileIo().Open(folderFd, parts->back().c_str(), kFlags, 0);
            err = errno;
            ::close(folderFd);
        }
    } else {
        // From wherever the user keeps it, by its host path; a path longer than the system
        // takes in one call is opened from its folder, itself opened part by part.
        auto host = TheDrives().ToHostPath(drivePath);
        err = ENOENT;
        if (host && host->size() < PATH_MAX) {
            fd_ = TheFileIo().Open(AT_FDCWD, host->c_str(), kFlags, 0);
            err = errno;
        } else if (host) {
            const size_t slash = host->rfind('/');
            const int folderFd = OpenHostFolder(host->substr(0, slash == 0 ? 1 : slash));
            err = errno;
            if (folderFd >= 0) {
                fd_ = TheFileIo().Open(folderFd, host->c_str() + slash + 1, kFlags, 0);
                err = errno;
                ::close(folderFd);
            }
        }
    }
    if (fd_ < 0) {
        gFileOpen = false;
        if (err == ELOOP) ThrowLinkRefused(drivePath);
        ThrowFileFailure(drivePath, Verb(FileAct::kOpen), err);
    }
    struct stat st {};
    const bool statted = fstat(fd_, &st) == 0;
    if (statted && S_ISREG(st.st_mode) && folder == Folder::kDataFolder) {
        try {
            RefuseForeignDataFile(drivePath, st);
        } catch (...) {
            ::close(fd_);
            fd_ = -1;
            gFileOpen = false;
            throw;
        }
    }
    if (!statted || !S_ISREG(st.st_mode)) {
        err = statted ? 0 : errno;
        ::close(fd_);
        fd_ = -1;
        gFileOpen = false;
        if (statted && S_ISDIR(st.st_mode))
            ThrowFileFailure(drivePath, Verb(FileAct::kOpen), EISDIR);
        if (statted) ThrowNotRegular(drivePath);
        ThrowFileFailure(drivePath, Verb(FileAct::kOpen), err);
    }
}

TextReader::~TextReader() {
    if (fd_ >= 0) {
        ::close(fd_);
        gFileOpen = false;
    }
}

bool TextReader::Fill() {
    if (eof_) return false;
    if (pos_ > 0) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    if (buffer_.size() > kMaxLineBytes) {
        throw Failure(drivePath_ + Sjis(" の行が長すぎます（") + std::to_string(kMaxLineBytes) +
                      Sjis(" バイトまで）。結果ログや基準ファイルではありません。"));
    }
    size_t old = buffer_.size();
    buffer_.resize(old + kChunk);
    ssize_t n;
    do {
        n = TheFileIo().Read(fd_, buffer_.data() + old, kChunk);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        int err = errno;
        buffer_.resize(old);
        ThrowFileFailure(drivePath_, Verb(FileAct::kRead), err);
    }
    buffer_.resize(old + static_cast<size_t>(n));
    if (n == 0) eof_ = true;
    return n > 0;
}

void TextReader::Consume(size_t bytes) {
    bytesRead_ += bytes;
    if (bytesRead_ > maxBytes_) {
        throw Failure(drivePath_ + Sjis(" は大きすぎます（") + std::to_string(maxBytes_) +
                      Sjis(" バイトまで）。結果ログや基準ファイルではありません。"));
    }
}

bool TextReader::ReadLine(std::string& line) {
    size_t searchFrom = pos_;
    for (;;) {
        size_t nl = buffer_.find('\n', searchFrom);
        if (nl != std::string::npos) {
            size_t end = (nl > pos_ && buffer_[nl - 1] == '\r') ? nl - 1 : nl;
            Consume(nl + 1 - pos_);
            line.assign(buffer_, pos_, end - pos_);
            pos_ = nl + 1;
            return true;
        }
        searchFrom = buffer_.size() - pos_;  // relative to pos_ after Fill moves the data
        if (!Fill()) {
            if (pos_ >= buffer_.size()) return false;
            Consume(buffer_.size() - pos_);
            line.assign(buffer_, pos_, std::string::npos);
            pos_ = buffer_.size();
            return true;
        }
        // Fill moved the unread rest to the front: pos_ is 0 now.
    }
}

std::string_view Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20) --e;
    return text.substr(b, e - b);
}

}  // namespace kirafu

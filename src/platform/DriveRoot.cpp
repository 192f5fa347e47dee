#include "platform/DriveRoot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <optional>

#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"

namespace kirafu {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

struct HeldRoot {
    char letter = 0;  // upper case; 0 when nothing is held
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    std::string hostPath;
    int holds = 0;
};

HeldRoot& Held() {
    static HeldRoot held;
    return held;
}

char Upper(char letter) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

std::string DriveName(char letter) {
    return letter == 0 ? std::string(":") : std::string(1, Upper(letter)) + ":";
}

// The device and inode the host folder leads to now.
std::optional<struct stat> StatHostFolder(const std::string& path) {
    const int fd = OpenHostFolder(path);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    const bool ok = fstat(fd, &st) == 0;
    close(fd);
    if (!ok) return std::nullopt;
    return st;
}

}  // namespace

int OpenHostFolder(const std::string& path) {
    if (path.size() < PATH_MAX) {
        const int fd = open(path.c_str(), kFolderFlags);
        if (fd >= 0 || errno != ENAMETOOLONG) return fd;
    }
    if (path.empty() || path[0] != '/') {
        errno = ENOENT;
        return -1;
    }
    int fd = open("/", kFolderFlags);
    size_t start = 1;
    while (fd >= 0 && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        const int next = openat(fd, part.c_str(), kFolderFlags);
        const int err = errno;
        close(fd);
        fd = next;
        errno = err;
    }
    return fd;
}

DriveRootHold::DriveRootHold(char letter) : letter_(Upper(letter)) {
    HeldRoot& held = Held();
    if (held.holds > 0 && held.letter == letter_) {
        ++held.holds;
        shared_ = true;
        return;
    }
    if (held.holds > 0) {  // one drive at a time: a hold of another letter holds nothing
        error_ = EBUSY;
        return;
    }
    const std::optional<std::string> root = TheDrives().RootOf(letter_);
    if (!root) {
        error_ = ENOENT;
        return;
    }
    const int fd = OpenHostFolder(*root);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        error_ = errno;
        if (fd >= 0) close(fd);
        return;
    }
    held = HeldRoot{letter_, fd, st.st_dev, st.st_ino, *root, 1};
}

DriveRootHold::~DriveRootHold() {
    if (error_ != 0) return;
    HeldRoot& held = Held();
    if (--held.holds > 0) return;
    close(held.fd);
    held = HeldRoot{};
}

void DriveRootHold::ThrowIfUnavailable() const {
    if (error_ == 0) return;
    const std::string drive = DriveName(letter_);
    const std::optional<std::string> root = TheDrives().RootOf(letter_);
    if (!root) {
        throw Failure(Sjis("ドライブ ") + drive +
                      Sjis(" はドライブ表にありません（kirafu-cli drives で一覧できます）。"));
    }
    throw Failure(Sjis("ドライブ ") + drive + Sjis("（") + HostNameToText(*root) +
                  Sjis("）を開けません（") + ReasonText(error_) + Sjis("）。"));
}

int HeldRootFd(char letter) {
    const HeldRoot& held = Held();
    return held.letter != 0 && held.letter == Upper(letter) ? held.fd : -1;
}

unsigned long long HeldRootDevice(char letter) {
    const HeldRoot& held = Held();
    return held.letter != 0 && held.letter == Upper(letter) ? held.device : 0;
}

void CheckHeldRootUnchanged(char letter) {
    const HeldRoot& held = Held();
    if (held.letter == 0 || held.letter != Upper(letter)) return;
    const std::optional<struct stat> now = StatHostFolder(held.hostPath);
    if (now && now->st_dev == held.device && now->st_ino == held.inode) return;
    throw Failure(
        Sjis("ドライブ ") + DriveName(letter) + Sjis("（") + HostNameToText(held.hostPath) +
        Sjis("）のフォルダーがコマンドの途中で別のものに替わったため（メディアの入れ替えや"
             "再マウント）、コマンドを中止しました。替わった先には何も書き込んでいません。"));
}

}  // namespace kirafu

// The folder listing of Linux: getdents64 on a folder opened beneath the drive root, each entry
// looked at with fstatat, never followed.
#include "platform/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>

#include "platform/Folders.h"
#include "platform/NameCodec.h"
#include "platform/posix/Descriptors.h"

namespace kirafu {
namespace {

// The C library's localtime_r takes a lock and looks at TZ on every call. Files of one folder
// mostly carry times of the same few minutes, so the local time of a quarter of an hour is kept
// once found and the seconds within it are counted on from there, as long as the zone's offset is
// the same at both ends of the quarter and the minutes do not reach the next hour.
class LocalTimes {
  public:
    LocalMoment Of(const struct timespec& mtime) {
        const std::time_t t = mtime.tv_sec;
        const std::time_t block = t - ((t % kBlock) + kBlock) % kBlock;
        Slot& slot = slots_[static_cast<size_t>(block / kBlock) % kSlots];
        if (!slot.filled || slot.block != block) Fill(slot, block);
        if (slot.steady) {
            const int within = static_cast<int>(t - block);
            const int minute = slot.start.minute + within / 60;
            if (minute < 60) {
                LocalMoment m = slot.start;
                m.minute = minute;
                m.second = within % 60;
                return m;
            }
        }
        return Convert(t);
    }

  private:
    static constexpr std::time_t kBlock = 900;
    static constexpr size_t kSlots = 64;
    struct Slot {
        bool filled = false;
        bool steady = false;  // one offset over the whole quarter, starting on a whole minute
        std::time_t block = 0;
        LocalMoment start;
    };

    static LocalMoment Convert(std::time_t t) {
        LocalMoment m;
        long offset;
        return Convert(t, m, offset) ? m : LocalMoment{};
    }
    static bool Convert(std::time_t t, LocalMoment& m, long& offset) {
        std::tm tm{};
        if (!localtime_r(&t, &tm)) return false;
        offset = tm.tm_gmtoff;
        m = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
        return true;
    }
    static void Fill(Slot& slot, std::time_t block) {
        long first = 0;
        long last = 0;
        LocalMoment end;
        const bool known =
            Convert(block, slot.start, first) && Convert(block + kBlock - 1, end, last);
        slot.filled = true;
        slot.block = block;
        slot.steady = known && first == last && slot.start.second == 0;
    }

    Slot slots_[kSlots];
};

// One record of getdents64 as the kernel lays it out.
struct KernelEntry {
    uint64_t inode;
    int64_t offset;
    uint16_t length;  // of the whole record
    uint8_t type;
    char name[1];  // ended by a zero byte
};

}  // namespace

struct FolderListing::Open {
    Handle folder;
    dev_t rootDevice = 0;  // the filesystem of the drive root: others are not entered
    // What the last getdents64 gave and how far it has been read.
    size_t filled = 0;
    size_t next = 0;
    alignas(8) char buffer[32768];
    LocalTimes times;
};

FolderListing::FolderListing() = default;
FolderListing::~FolderListing() = default;

bool FolderListing::FindFirst(std::string_view drivePath) {
    FindClose();
    error_ = {};
    // Beneath the root the command holds: no link followed and no other filesystem entered at
    // any step, whatever is swapped in meanwhile. Without a hold (a listing on its own) the root
    // is opened for this one listing.
    if (!open_) open_ = std::make_unique<Open>();  // kept for the next listing: its buffer too
    FolderIdentity root;
    open_->folder = OpenFolderToList(drivePath, error_, &root);
    if (error_) {
        open_->folder = Handle();
        return false;
    }
    open_->rootDevice = static_cast<dev_t>(root.volume);
    open_->filled = open_->next = 0;
    return ReadEntry();
}

bool FolderListing::FindNext() {
    return open_ && open_->folder.valid() && ReadEntry();
}

void FolderListing::FindClose() {
    if (open_) open_->folder = Handle();
}

bool FolderListing::ReadEntry() {
    Open& o = *open_;
    const int fd = Fd(o.folder);
    for (;;) {
        if (o.next >= o.filled) {
            const long n = syscall(SYS_getdents64, fd, o.buffer, sizeof o.buffer);
            if (n <= 0) return false;  // the end, or a folder that can no longer be read
            o.filled = static_cast<size_t>(n);
            o.next = 0;
        }
        const char* record = o.buffer + o.next;
        uint16_t length;
        std::memcpy(&length, record + offsetof(KernelEntry, length), sizeof length);
        o.next += length;
        const char* name = record + offsetof(KernelEntry, name);
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        struct stat st {};
        if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile

        uint32_t attr;
        int64_t size = 0;
        if (S_ISDIR(st.st_mode)) {
            attr = st.st_dev == o.rootDevice ? kAttrDirectory : kAttrDirectory | kAttrReparsePoint;
        } else if (S_ISLNK(st.st_mode)) {
            struct stat target {};
            bool toFolder = fstatat(fd, name, &target, 0) == 0 && S_ISDIR(target.st_mode);
            attr = (toFolder ? kAttrDirectory : kAttrArchive) | kAttrReparsePoint;
        } else if (S_ISREG(st.st_mode)) {
            attr = kAttrArchive | ((st.st_mode & S_IWUSR) ? 0 : kAttrReadOnly);
            size = st.st_size;
        } else {
            attr = kAttrSystem;
        }
        if (name[0] == '.') attr |= kAttrHidden;

        entry_.name.clear();
        AppendHostNameAsText(entry_.name, name);
        entry_.attr = attr;
        entry_.size = size;
        entry_.time = ListingTime(o.times.Of(st.st_mtim));
        return true;
    }
}

}  // namespace kirafu

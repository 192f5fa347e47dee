// The folder listing of Linux: getdents64 on a folder opened beneath the drive root, each entry
// looked at with fstatat, never followed.
#include "platform/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Folders.h"
#include "platform/NameCodec.h"
#include "platform/posix/Descriptors.h"

namespace kirafu {
namespace {

// The C library's localtime_r takes a lock and looks at TZ on every call. The zone's offset from
// UTC stays the same for months at a time, so the spans of time over which it does are found
// once, by localtime_r a day apart and to the second at a change of clocks (no zone changes its
// clocks twice within a day), and a time within a span known is counted from its offset.
class LocalTimes {
  public:
    // Forgets the spans found when the zone the C library goes by (TZ) is not the one they were
    // found in.
    void FollowZone() {
        // Looked at for every folder listed: compared in place, nothing made.
        const char* zone = std::getenv("TZ");
        if (zone ? zoneSet_ && zone_ == zone : !zoneSet_) return;
        zoneSet_ = zone != nullptr;
        zone_ = zone ? zone : "";
        spans_.clear();
    }

    LocalMoment Of(const struct timespec& mtime) {
        const std::time_t t = mtime.tv_sec;
        auto after = std::upper_bound(spans_.begin(), spans_.end(), t,
                                      [](std::time_t v, const Span& s) { return v < s.from; });
        if (after != spans_.begin() && t <= std::prev(after)->to)
            return Civil(t + std::prev(after)->offset);
        long offset = 0;
        LocalMoment local;
        if (!Convert(t, local, offset)) return {};
        // Out to the spans either side, or a year and a month away.
        const std::time_t earliest =
            after != spans_.begin() ? std::prev(after)->to + 1 : t - kReach;
        const std::time_t latest = after != spans_.end() ? after->from - 1 : t + kReach;
        const Span span{Edge(t, std::max(earliest, t - kReach), -kDay, offset),
                        Edge(t, std::min(latest, t + kReach), kDay, offset), offset};
        spans_.insert(after, span);
        return local;
    }

  private:
    static constexpr std::time_t kDay = 86400;
    static constexpr std::time_t kReach = 400 * kDay;
    struct Span {
        std::time_t from;  // the first and last second of the span
        std::time_t to;
        long offset;  // local time minus UTC, in seconds
    };

    static bool Convert(std::time_t t, LocalMoment& m, long& offset) {
        std::tm tm{};
        if (!localtime_r(&t, &tm)) return false;
        offset = tm.tm_gmtoff;
        m = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
        return true;
    }
    static bool HasOffset(std::time_t t, long offset) {
        LocalMoment m;
        long found = 0;
        return Convert(t, m, found) && found == offset;
    }
    // The last second from t towards limit (a day at a time in the direction of step) with the
    // same offset as t.
    static std::time_t Edge(std::time_t t, std::time_t limit, std::time_t step, long offset) {
        std::time_t inside = t;
        std::time_t outside;
        for (;;) {
            if (inside == limit) return limit;
            const std::time_t probe =
                step > 0 ? std::min(inside + step, limit) : std::max(inside + step, limit);
            if (!HasOffset(probe, offset)) {
                outside = probe;
                break;
            }
            inside = probe;
        }
        while (outside - inside > 1 || inside - outside > 1) {
            const std::time_t middle = inside + (outside - inside) / 2;
            (HasOffset(middle, offset) ? inside : outside) = middle;
        }
        return inside;
    }
    static std::time_t FloorDiv(std::time_t a, std::time_t b) {
        return a / b - (a % b < 0 ? 1 : 0);
    }
    // The calendar moment `local` seconds after 1970-01-01 0:00:00 (the proleptic Gregorian
    // calendar, as the C library counts).
    static LocalMoment Civil(std::time_t local) {
        const std::time_t days = FloorDiv(local, kDay);
        const auto within = static_cast<int>(local - days * kDay);
        const std::time_t z = days + 719468;
        const std::time_t era = FloorDiv(z, 146097);
        const auto dayOfEra = static_cast<int>(z - era * 146097);
        const int yearOfEra =
            (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
        const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        const int shifted = (5 * dayOfYear + 2) / 153;  // months from March
        const int day = dayOfYear - (153 * shifted + 2) / 5 + 1;
        const int month = shifted < 10 ? shifted + 3 : shifted - 9;
        const auto year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
        return {year, month, day, within / 3600, within / 60 % 60, within % 60};
    }

    std::vector<Span> spans_;  // in order, none overlapping
    bool zoneSet_ = false;     // whether TZ was set when the spans were found
    std::string zone_;         // and to what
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
    open_->times.FollowZone();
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

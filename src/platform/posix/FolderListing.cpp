// The folder listing of Linux: readdir on a folder opened beneath the drive root, each entry
// looked at with fstatat, never followed.
#include "platform/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/Folders.h"
#include "platform/NameCodec.h"
#include "platform/posix/Descriptors.h"

namespace kirafu {
namespace {

LocalMoment LocalTime(const struct timespec& mtime) {
    std::time_t t = mtime.tv_sec;
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {};
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

struct FolderListing::Open {
    DIR* dir = nullptr;
    dev_t rootDevice = 0;  // the filesystem of the drive root: others are not entered
    ~Open() {
        if (dir) closedir(dir);
    }
};

FolderListing::FolderListing() = default;
FolderListing::~FolderListing() = default;

bool FolderListing::FindFirst(std::string_view drivePath) {
    FindClose();
    error_ = {};
    auto fail = [this](const SystemError& error) {
        error_ = error;
        return false;
    };
    // Beneath the root the command holds: no link followed and no other filesystem entered at
    // any step, whatever is swapped in meanwhile. Without a hold (a listing on its own) the root
    // is opened for this one listing.
    auto open = std::make_unique<Open>();
    SystemError error;
    FolderIdentity root;
    Handle folder = OpenFolderToList(drivePath, error, &root);
    if (error) return fail(error);
    open->rootDevice = static_cast<dev_t>(root.volume);
    open->dir = fdopendir(Fd(folder));
    if (!open->dir) return fail(LastSystemError());
    folder.Release();  // the listing has it now
    open_ = std::move(open);
    return ReadEntry();
}

bool FolderListing::FindNext() {
    return open_ && ReadEntry();
}

void FolderListing::FindClose() {
    open_.reset();
}

bool FolderListing::ReadEntry() {
    DIR* d = open_->dir;
    for (;;) {
        errno = 0;
        dirent* e = readdir(d);
        if (!e) return false;
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        struct stat st {};
        if (fstatat(dirfd(d), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile

        uint32_t attr;
        int64_t size = 0;
        if (S_ISDIR(st.st_mode)) {
            attr = st.st_dev == open_->rootDevice ? kAttrDirectory
                                                  : kAttrDirectory | kAttrReparsePoint;
        } else if (S_ISLNK(st.st_mode)) {
            struct stat target {};
            bool toFolder = fstatat(dirfd(d), name, &target, 0) == 0 && S_ISDIR(target.st_mode);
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
        entry_.time = ListingTime(LocalTime(st.st_mtim));
        return true;
    }
}

}  // namespace kirafu

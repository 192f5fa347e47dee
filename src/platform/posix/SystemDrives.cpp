/*
 * Reads the facts the default drive table is built from: the mountinfo text, the filesystem UUIDs,
 * the home folder, today's UTC date and whether the process is root. UuidFinder lists
 * /dev/disk/by-uuid once when it is built. Each lookup then tries, in order, the device number,
 * the resolved source path, a superblock probe and libblkid's cache. The cache is opened on the
 * first lookup that needs it and closed with the finder.
 */
#include "platform/posix/SystemDrives.h"

#include <blkid/blkid.h>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/FileSystem.h"

namespace kirafu {
namespace {

std::string Resolved(const std::string& path) {
    // realpath with a null buffer allocates the result, and the unique_ptr frees it; a path that
    // cannot be resolved gives "".
    std::unique_ptr<char, decltype(&std::free)> p(::realpath(path.c_str(), nullptr), &std::free);
    return p ? std::string(p.get()) : std::string();
}

// The UUID in the superblock of a device, or "" when there is none or it cannot be read.
std::string ProbeUuid(const std::string& device) {
    blkid_probe probe = blkid_new_probe_from_filename(device.c_str());
    if (!probe) return {};
    std::string uuid;
    const char* value = nullptr;
    // Each step runs only when the one before it succeeded; blkid_do_safeprobe returns 0 only when
    // it finds a filesystem. The probe is freed whether or not a UUID is found.
    if (blkid_probe_enable_superblocks(probe, 1) == 0 &&
        blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_UUID) == 0 &&
        blkid_do_safeprobe(probe) == 0 &&
        blkid_probe_lookup_value(probe, "UUID", &value, nullptr) == 0 && value)
        uuid = value;
    blkid_free_probe(probe);
    return uuid;
}

}  // namespace

std::optional<std::string> ReadMountInfo() {
    std::ifstream f("/proc/self/mountinfo", std::ios::binary);
    if (!f) return std::nullopt;
    std::stringstream text;
    // Copies the whole file in one step; mountinfo has no fixed size to read up front.
    text << f.rdbuf();
    return text.str();
}

UuidFinder::UuidFinder() {
    const std::string folder = "/dev/disk/by-uuid/";
    struct CloseDir {
        void operator()(DIR* d) const { ::closedir(d); }
    };
    std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.c_str()));
    if (!dir) return;
    while (const dirent* e = ::readdir(dir.get())) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        Link link;
        link.uuid = name;
        struct stat st {};
        // stat follows the link, so st_rdev is the device number of the link's target. A link that
        // is not a block device is still kept, for its resolved path.
        if (::stat((folder + name).c_str(), &st) == 0 && S_ISBLK(st.st_mode)) {
            link.isDevice = true;
            link.major = ::major(st.st_rdev);
            link.minor = ::minor(st.st_rdev);
        }
        link.target = Resolved(folder + name);
        links_.push_back(std::move(link));
    }
}

UuidFinder::~UuidFinder() {
    if (blkid_) blkid_put_cache(blkid_);
}

std::string UuidFinder::operator()(const MountEntry& entry) {
    for (const Link& l : links_)
        if (l.isDevice && l.major == entry.major && l.minor == entry.minor) return l.uuid;
    const std::string source = Resolved(entry.source);
    // Both sides are "" when resolving fails; the emptiness check stops such links from matching
    // every source that does not resolve.
    for (const Link& l : links_)
        if (!source.empty() && l.target == source) return l.uuid;
    // Reading the device itself gives today's UUID; libblkid's cache may hold the one of the
    // filesystem that had this device a moment ago. The cache is for when the device cannot be
    // read (not root).
    if (std::string uuid = ProbeUuid(entry.source); !uuid.empty()) return uuid;
    // A failed cache open is not retried: blkidTried_ keeps later lookups to one attempt in all.
    if (!blkidTried_) {
        blkidTried_ = true;
        if (blkid_get_cache(&blkid_, nullptr) != 0) blkid_ = nullptr;
    }
    if (!blkid_) return {};
    std::unique_ptr<char, decltype(&std::free)> uuid(
        blkid_get_tag_value(blkid_, "UUID", entry.source.c_str()), &std::free);
    return uuid ? std::string(uuid.get()) : std::string();
}

bool IsHostFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string HomeFolder() {
    // A value counts only if it is an absolute path to an existing folder; otherwise the password
    // database entry for the real user id is tried.
    auto usable = [](const char* p) { return p && p[0] == '/' && IsHostFolder(p); };
    const char* home = std::getenv("HOME");
    if (!usable(home)) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    return usable(home) ? Resolved(home) : std::string();
}

std::string TodayUtc() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    // Preset so that a failing gmtime_r still leaves a valid date. Sixteen bytes hold "YYYY-MM-DD"
    // and its terminating null.
    char text[16] = "1970-01-01";
    if (::gmtime_r(&now, &utc)) std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

bool RunsAsRoot() {
    return ::geteuid() == 0;
}

}  // namespace kirafu

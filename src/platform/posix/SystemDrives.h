// What the default drive table is made of, read from this system: the mount table, the UUIDs
// of mounted filesystems, the user's home folder and the day. Linux: /proc/self/mountinfo,
// /dev/disk/by-uuid and libblkid, the environment and the password database.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/posix/MountTable.h"

struct blkid_struct_cache;

namespace kirafu {

// The text of /proc/self/mountinfo, or nothing when it cannot be read.
std::optional<std::string> ReadMountInfo();

// Finds the UUIDs of mounted filesystems: by the links of /dev/disk/by-uuid (the device number
// of the link's target, or its resolved path against the mount's source), and where that gives
// nothing (no udev, as in many containers) by libblkid: reading the device's superblock where
// the device can be read (as root), else from libblkid's cache.
class UuidFinder {
  public:
    UuidFinder();
    ~UuidFinder();
    UuidFinder(const UuidFinder&) = delete;
    UuidFinder& operator=(const UuidFinder&) = delete;

    // The UUID, or "" when there is none or it cannot be found.
    std::string operator()(const MountEntry& entry);

  private:
    struct Link {
        std::string uuid;
        bool isDevice = false;
        unsigned major = 0, minor = 0;
        std::string target;  // resolved path
    };
    std::vector<Link> links_;
    blkid_struct_cache* blkid_ = nullptr;
    bool blkidTried_ = false;
};

// The user's home folder, resolved: $HOME when it is an absolute path to a folder, else the
// password database's; "" when neither is.
std::string HomeFolder();

// Today's date in UTC, "YYYY-MM-DD".
std::string TodayUtc();

// True when the process runs as root.
bool RunsAsRoot();

}  // namespace kirafu

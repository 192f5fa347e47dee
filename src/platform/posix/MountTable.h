// The mount table as /proc/self/mountinfo gives it, taken apart; and which of its filesystems
// count as drives. Pure text work: reading the file is SystemDrives' job.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/DriveTable.h"

namespace kirafu {

// One line of mountinfo. Paths are unescaped (mountinfo writes blanks, tabs, newlines and
// backslashes as octal escapes such as "\040").
struct MountEntry {
    unsigned major = 0, minor = 0;  // the filesystem's device number
    std::string root;               // the folder of the filesystem mounted here ("/": all of it)
    std::string mountPoint;         // absolute, without a trailing "/" except for "/" itself
    std::string type;               // "ext4", "vfat", "tmpfs", ...
    std::string source;             // "/dev/sdb1", or a name such as "tmpfs"
};

// The entries of a mountinfo text, in its order. Lines that are not in mountinfo form are
// passed over.
std::vector<MountEntry> ParseMountInfo(std::string_view text);

// True for a filesystem that may be a drive: backed by a device node ("/dev/..."), and not a
// pseudo filesystem (proc, tmpfs, overlay, squashfs, ...).
bool CountsAsDrive(const MountEntry& entry);

}  // namespace kirafu

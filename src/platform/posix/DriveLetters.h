// The default drive table and its letters, remembered from run to run so that a drive keeps its
// letter while others come and go. Pure: the mount table, the UUIDs, the home folder, the
// remembered letters and the day come in; the table and the memory to keep go out.
//
// C: is "/". The other drives are the filesystems that count as drives (MountTable.h), each at
// its mount point (the last filesystem mounted on a folder is the one seen there), and the
// user's home folder unless it is "/" or already a drive's root. Each is known by an identity:
//   "UUID=<uuid>"        a filesystem with a UUID,
//   "DEVICE=<source>"    one without (its device node),
//   either followed by ",ROOT=<folder>" when only a folder of the filesystem is mounted there,
//   "HOME=<folder>"      the home folder.
// A filesystem mounted at two places is one drive, at the first.
//
// A drive keeps the letter remembered for its identity. A new one takes the lowest letter from
// D: to Z: that is neither in use nor remembered for an absent drive, in mount table order and
// the home folder last. When there is no such letter it takes over the letter of the absent
// drive seen longest ago (the earliest last-seen day, then the lowest letter), which is then
// forgotten; when all letters are in use it is left out. Both are said in a warning.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DriveTable.h"
#include "platform/posix/LetterMemory.h"
#include "platform/posix/MountTable.h"

namespace kirafu {

struct DefaultTable {
    DriveTable table;
    LetterMemory memory;                // what to remember: present drives seen `today`
    std::vector<std::string> warnings;  // Shift-JIS
};

// The UUID of a mounted filesystem, or "" when it has none or it cannot be found.
using UuidLookup = std::function<std::string(const MountEntry&)>;

// `home` is an absolute folder or "" for none; `today` is "YYYY-MM-DD". uuidOf is asked only
// about filesystems that count as drives.
// The default table from the text of a mountinfo file as a first run gives it: nothing
// remembered, no UUIDs, no home folder (SystemDriveTable.cpp).
DriveTable FirstRunTable(std::string_view mountinfo);

DefaultTable BuildDefaultTable(const std::vector<MountEntry>& mounts, const UuidLookup& uuidOf,
                               const std::string& home, const LetterMemory& remembered,
                               std::string_view today);

}  // namespace kirafu

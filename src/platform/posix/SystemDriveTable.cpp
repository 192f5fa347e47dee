// The default drive table of Linux: the root, the mounted filesystems that stand for disks and
// sticks, and the home folder, with the letters remembered in the state file.
#include <cstdlib>
#include <functional>

#include "platform/DriveTable.h"
#include "platform/NameCodec.h"
#include "platform/posix/DriveLetters.h"
#include "platform/posix/LetterMemoryFile.h"
#include "platform/posix/MountTable.h"
#include "platform/posix/SystemDrives.h"

namespace kirafu {

DriveTableLoad SystemDriveTable() {
    DriveTableLoad out;
    std::optional<std::string> mountinfo = ReadMountInfo();
    if (!mountinfo)
        out.warnings.push_back(
            Sjis("マウント表 /proc/self/mountinfo を読めないため、ドライブは C: "
                 "とホームフォルダーだけです。"));
    const std::string home = HomeFolder();
    LetterMemoryFile file(LetterMemoryFolder(std::getenv("XDG_STATE_HOME"), home, RunsAsRoot()),
                          out.warnings);
    UuidFinder uuids;
    DefaultTable made = BuildDefaultTable(ParseMountInfo(mountinfo.value_or("")), std::ref(uuids),
                                          home, file.memory(), TodayUtc());
    out.table = std::move(made.table);
    out.warnings.insert(out.warnings.end(), made.warnings.begin(), made.warnings.end());
    file.Keep(made.memory, out.warnings);
    return out;
}

DriveTable FirstRunTable(std::string_view mountinfo) {
    return BuildDefaultTable(ParseMountInfo(mountinfo), {}, "", {}, "1970-01-01").table;
}

}  // namespace kirafu

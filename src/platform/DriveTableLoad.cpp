// The process's drive table: from KIRAFU_DRIVES, or made from this system's mounts and home
// folder with the letters remembered in the state file.
#include <cstdlib>
#include <memory>

#include "platform/DriveLetters.h"
#include "platform/DriveTable.h"
#include "platform/LetterMemoryFile.h"
#include "platform/NameCodec.h"
#include "platform/SystemDrives.h"

namespace kirafu {
namespace {

DriveTableLoad Load() {
    DriveTableLoad out;
    const char* setting = std::getenv("KIRAFU_DRIVES");
    if (setting && *setting) {
        out.table = DriveTable::FromSetting(setting, &out.warnings, IsHostFolder);
        return out;
    }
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

std::unique_ptr<DriveTable>& DriveSlot() {
    static std::unique_ptr<DriveTable> table;
    return table;
}

}  // namespace

DriveTableLoad LoadDriveTable() {
    try {
        return Load();
    } catch (...) {
        // Memory ran out, say: the root alone is still a table to work with.
        DriveTableLoad out;
        try {
            out.table = DriveTable::FromDrives({{'C', "/"}});
            out.warnings.push_back(Sjis("ドライブ表を作れないため、ドライブは C: だけです。"));
        } catch (...) {
        }
        return out;
    }
}

std::vector<std::string> LoadTheDrives() {
    DriveTableLoad load = LoadDriveTable();
    SetDrives(std::move(load.table));
    return std::move(load.warnings);
}

const DriveTable& TheDrives() {
    auto& slot = DriveSlot();
    if (!slot) slot = std::make_unique<DriveTable>(LoadDriveTable().table);
    return *slot;
}

void SetDrives(DriveTable table) {
    DriveSlot() = std::make_unique<DriveTable>(std::move(table));
}

}  // namespace kirafu

// The process's drive table: from KIRAFU_DRIVES, or the one this system gives.
#include <cstdlib>
#include <memory>

#include "platform/DriveTable.h"
#include "platform/FileSystem.h"
#include "platform/NameCodec.h"
#include "platform/Program.h"

namespace kirafu {
namespace {

std::unique_ptr<DriveTable>& DriveSlot() {
    static std::unique_ptr<DriveTable> table;
    return table;
}

}  // namespace

DriveTableLoad LoadDriveTable() {
    try {
        const std::optional<std::string> setting = EnvironmentValue("KIRAFU_DRIVES");
        if (setting && !setting->empty()) {
            DriveTableLoad out;
            out.table = DriveTable::FromSetting(*setting, &out.warnings, IsHostFolder);
            return out;
        }
        return SystemDriveTable();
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

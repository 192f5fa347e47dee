// The drive table from any KIRAFU_DRIVES value and any mounts file: every drive has an upper-case
// letter and an absolute root, and a path below a root goes to drive form and back unchanged.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/DriveTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kirafu;
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const DriveTable& table :
         {DriveTable::FromSetting(input), DriveTable::FromMounts(input)}) {
        for (const Drive& d : table.drives()) {
            if (d.letter < 'A' || d.letter > 'Z') std::abort();
            if (d.root.empty() || d.root[0] != '/') std::abort();
            if (d.root.size() > 1 && d.root.back() == '/') std::abort();
            const std::string host = (d.root == "/" ? "" : d.root) + "/a\\b%c/\xE5\x86\x99";
            const auto drivePath = table.ToDrivePath(host);
            if (!drivePath) std::abort();
            const auto back = table.ToHostPath(*drivePath);
            if (!back || *back != host) std::abort();
        }
    }
    return 0;
}

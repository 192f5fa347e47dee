// The drive table from any KIRAFU_DRIVES value, any mountinfo text and any state file of
// remembered letters: every drive has an upper-case letter and an absolute root, a path below a
// root goes to drive form and back unchanged, and remembered letters that parse are written
// back to a text that parses to them again and survive a table built on them.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/DriveTable.h"
#include "platform/posix/DriveLetters.h"
#include "platform/posix/LetterMemory.h"
#include "platform/posix/MountTable.h"

namespace {

void CheckTable(const kirafu::DriveTable& table) {
    using namespace kirafu;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kirafu;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> warnings;
    CheckTable(DriveTable::FromSetting(input, &warnings));
    CheckTable(FirstRunTable(input));
    if (const auto memory = ParseLetterMemory(input)) {
        if (ParseLetterMemory(FormatLetterMemory(*memory)) != memory) std::abort();
        const DefaultTable made =
            BuildDefaultTable(ParseMountInfo(input), {}, "/home/u", *memory, "2026-12-12");
        CheckTable(made.table);
        // Unless letters ran out (said in a warning), every remembered one stays.
        for (const RememberedLetter& r : made.warnings.empty() ? *memory : LetterMemory{}) {
            bool kept = false;
            for (const RememberedLetter& m : made.memory) kept = kept || m == r;
            if (!kept && r.identity != "HOME=/home/u") std::abort();
        }
    }
    return 0;
}

// The baseline reader and the past-log reader on any bytes: whatever a file holds, the reader
// stops cleanly (a Failure with its message) or leaves the tables as it promises, and never reads
// or writes outside a table. The first byte chooses the reader.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "present/PastLog.h"
#include "support/ScopedTables.h"
#include "survey/BaselineFile.h"

namespace {

// A drive F: with the two files, empty: their content comes from the input.
void MakeDrive() {
    static bool made = false;
    if (made) return;
    const auto root = std::filesystem::temp_directory_path() / "kirafu-fuzz-readers";
    std::filesystem::create_directories(root / "Kirafu");
    std::ofstream(root / "Kirafu" / "zenkaidt.txt");
    std::ofstream(root / "Kirafu" / "KF0000000000.log");
    kirafu::SetDrives(kirafu::DriveTable::FromSetting("F=" + root.string()));
    made = true;
}

void CheckBaseline() {
    using namespace kirafu;
    const WorkingTables& t = TheTables();
    if (!fuzz::Trimmed(t.BaselineDate) || !fuzz::Trimmed(t.BaselineTime)) std::abort();
    size_t end = 0;
    while (end < t.PreviousList.capacity() && t.PreviousList[end] != kEndMarker) {
        if (!fuzz::Trimmed(t.PreviousList[end])) std::abort();
        ++end;
    }
    if (end == t.PreviousList.capacity()) std::abort();  // the list is always closed
}

void CheckPastLog(const kirafu::PastLogOutcome& outcome) {
    using namespace kirafu;
    const WorkingTables& t = TheTables();
    if (outcome.refused || t.PastLogShown != 1 || t.ListCount != t.DisplayLineCount) std::abort();
    if (t.ListCount < 0 || static_cast<size_t>(t.ListCount) > t.DisplayLines.capacity())
        std::abort();
    if (outcome.truncated && static_cast<size_t>(t.ListCount) != t.DisplayLines.capacity())
        std::abort();
    for (int32_t i = 0; i < t.ListCount; ++i) {
        const Text& line = t.DisplayLines[static_cast<size_t>(i)];
        if (!fuzz::Trimmed(line)) std::abort();
        if (line == kEndMarker && i != t.ListCount - 1) std::abort();  // "*" ends the reading
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kirafu;
    if (size == 0) return 0;
    MakeDrive();
    test::ScopedTables tables(Capacities{40, 30, 20, 50, 10});
    TheTables().DriveRoot = "F:";
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::InputAsFile io(input);
    SetFileIo(&io);
    try {
        if (data[0] % 2 == 0) {
            ReadBaseline();
            CheckBaseline();
        } else {
            CheckPastLog(LoadPastLog("F:\\Kirafu\\KF0000000000.log"));
        }
    } catch (const Failure&) {
        // too many lines for the tables: refused, which is an answer too
    }
    SetFileIo(nullptr);
    return 0;
}

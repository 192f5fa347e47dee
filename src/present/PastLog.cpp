/*
 * Refuses paths that fail the name test. Otherwise it reads the log into DisplayLines until the
 * end marker, the table's capacity or a read failure, then sets both counts and marks a past log
 * as shown.
 */
#include "present/PastLog.h"

#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "platform/TextFile.h"
#include "tables/WorkingTables.h"

namespace kirafu {

const std::string& RefusalMessage() {
    static const std::string message = Sjis("このファイルは開けません。");
    return message;
}

bool PassesLogNameTest(std::string_view drivePath) {
    // The size check keeps substr(10, 2) within the path. In "C:\Kirafu\KF0001.log", the
    // characters at indexes 10 and 11 are "KF".
    return drivePath.size() >= 12 && drivePath.substr(10, 2) == "KF" && drivePath.ends_with("log");
}

std::string TruncatedLogMessage(std::string_view drivePath) {
    const std::string slots = std::to_string(TheTables().DisplayLines.capacity());
    return std::string(drivePath) + Sjis(" は ") + slots + Sjis(" 行を超えているため、最初の ") +
           slots + Sjis(" 行だけを読み込みました。");
}

PastLogOutcome LoadPastLog(std::string_view drivePath) {
    PastLogOutcome outcome;
    if (!PassesLogNameTest(drivePath)) {
        outcome.refused = true;
        return outcome;
    }
    WorkingTables& t = TheTables();
    // Any folder: a log may be picked from wherever the user keeps it. A file that cannot be
    // opened throws here, before anything changes.
    const auto slots = static_cast<int32_t>(t.DisplayLines.capacity());
    TextReader reader(drivePath, TextReader::Folder::kAnyFolder,
                      (static_cast<uint64_t>(slots) + 1) * kLineBudgetBytes);
    int32_t n = 0;
    std::string line;
    try {
        while (reader.ReadLine(line)) {
            // The check comes after a successful read, so a log of exactly slots lines is not
            // marked truncated.
            if (n == slots) {
                outcome.truncated = true;
                break;
            }
            std::string& slot = t.DisplayLines[static_cast<size_t>(n++)];
            slot.assign(Trim(line));
            // The end marker is stored and counted before the reading stops.
            if (slot == kEndMarker) break;
        }
    } catch (const Failure& f) {
        // n still counts the lines stored before the failure.
        outcome.readFailure = f.message();  // what was read stays loaded
    }
    // The counts are set after a partial or truncated read as well.
    t.ListCount = n;
    t.DisplayLineCount = n;
    t.PastLogShown = 1;
    return outcome;
}

}  // namespace kirafu

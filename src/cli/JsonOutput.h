// The result as one JSON document, for scripts (start --json, show --json):
//
//   {"drive": "C:",
//    "period": {"baseline": "99/01/23 10:15:30", "survey": "99/01/30 9:05:07"},
//    "changed_outside_data_folder": true,
//    "changes": [
//      {"change": "added", "path": "/media/usb/a.txt", "drive_path": "C:\\a.txt",
//       "size_kb": 1, "time": "1999/01/30 9:15:02"},
//      {"change": "deleted", ...},
//      {"change": "overwritten", "path": ..., "drive_path": ...,
//       "old": {"size_kb": 118, "time": ...}, "new": {"size_kb": 120, "time": ...}}]}
//
// "path" is the host path (UTF-8; left out when the drive is not in the drive table); a path
// that is not valid UTF-8 is written with U+FFFD in place of its bad bytes and keeps its exact
// bytes in "path_bytes", as hexadecimal. "drive_path" is the path as the program names it. An
// overwrite is the pair of a lost old version ("!") and its new version ("*"); an unpaired one
// gives only "old" or "new". A changed line that is no entry line (a stray line of a baseline)
// is kept all the same: {"change": "deleted", "line": "..."} ("added" likewise; "overwritten"
// with {"line": ...} as "old" or "new"; "unknown" with the whole line when it ends in no change
// mark), the text as UTF-8 and, when that is not the line's own bytes, its exact bytes in
// "line_bytes", as hexadecimal.
//
// For start, the folders the survey could not list follow, whose files were taken as the
// baseline has them:
//    "passed_over": [{"path": "/media/usb/private", "drive_path": "C:\\private",
//                     "reason": "アクセスが拒否されました"}]
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kirafu::cli {

struct JsonPeriod {
    std::string baseline;  // "date time", UTF-8
    std::string survey;
};

struct JsonPassedOver {
    std::string drivePath;  // Shift-JIS
    std::string reason;     // UTF-8
};

// entries: entry lines with their change marks (Shift-JIS), in ResultList's order.
// changedOutsideDataFolder: what the command's exit code tells, given by the caller so that the
// document and the exit code are decided by one and the same test.
// passedOver: the folders the survey passed over, or nullptr when there was no survey (a past
// log).
std::string ResultJson(std::string_view driveRoot, const JsonPeriod& period,
                       const std::vector<std::string>& entries, bool changedOutsideDataFolder,
                       const std::vector<JsonPassedOver>* passedOver = nullptr);

}  // namespace kirafu::cli

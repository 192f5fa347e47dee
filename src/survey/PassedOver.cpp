#include "survey/PassedOver.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/DriveTable.h"
#include "platform/NameCodec.h"
#include "survey/FolderWalker.h"
#include "tables/WorkingTables.h"

namespace kirafu {
namespace {

// The folder whose subtree the line lies in: the first of its "\"-ended prefixes (cut between
// characters only) that names a folder passed over; nothing when none does.
const size_t* FolderOfLine(std::string_view line,
                           const std::unordered_map<std::string_view, size_t>& folders) {
    for (size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '\\') {
            auto found = folders.find(line.substr(0, i + 1));
            if (found != folders.end()) return &found->second;
            ++i;
        } else {
            i += IsLeadByte(c) && i + 1 < line.size() ? 2 : 1;
        }
    }
    return nullptr;
}

}  // namespace

void KeepPassedOverLines() {
    WorkingTables& t = TheTables();
    const std::vector<WalkReport::Folder>& unlisted = t.Walked.unlisted;
    if (unlisted.empty()) return;

    // "X:\a\b\" for each folder; the first of a folder met twice takes its lines.
    std::vector<std::string> prefixes;
    prefixes.reserve(unlisted.size());
    for (const WalkReport::Folder& f : unlisted)
        // The root is "X:\"; any other folder ends in its name (whose last byte may be a 5C).
        prefixes.push_back(FileNameOf(f.drivePath).empty() ? f.drivePath : f.drivePath + "\\");
    std::unordered_map<std::string_view, size_t> folders;
    for (size_t i = 0; i < prefixes.size(); ++i) folders.emplace(prefixes[i], i);

    std::vector<std::vector<size_t>> kept(unlisted.size());
    int64_t total = 0;
    for (size_t p = 0; p < t.PreviousList.capacity(); ++p) {
        const std::string_view line = t.PreviousList[p];
        if (line == kEndMarker) break;
        if (const size_t* folder = FolderOfLine(line, folders)) {
            kept[*folder].push_back(p);
            ++total;
        }
    }
    t.Walked.keptLines = total;
    if (total == 0) return;
    if (t.ListCount + total > t.capacities.listSlots - 1) ThrowTooManyFiles(t);

    // From the back: the survey's lines move up to make room, each folder's lines go in where
    // its files would have been listed.
    const auto count = static_cast<size_t>(t.ListCount);
    const size_t newCount = count + static_cast<size_t>(total);
    LineTable& list = t.CurrentList;
    list.Set(newCount, kEndMarker);
    size_t from = count;     // the survey's lines still in their old slots: 0 .. from - 1
    size_t into = newCount;  // the slots still to fill: 0 .. into - 1
    for (size_t f = unlisted.size(); f-- > 0 && into > from;) {
        const auto position = static_cast<size_t>(unlisted[f].position);
        while (from > position) list.Move(--into, --from);
        for (size_t k = kept[f].size(); k-- > 0;) list.Set(--into, t.PreviousList[kept[f][k]]);
    }
    t.ListCount = static_cast<int32_t>(newCount);
}

}  // namespace kirafu

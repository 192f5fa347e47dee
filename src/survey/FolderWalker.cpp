#include "survey/FolderWalker.h"

#include <string>

#include "platform/DriveRoot.h"
#include "platform/Error.h"
#include "platform/FolderListing.h"
#include "platform/NameCodec.h"
#include "survey/EntryLine.h"
#include "tables/WorkingTables.h"

namespace kirafu {
namespace {

const std::string kProgramFiles = "Program Files";
constexpr int kMaxLevels = 16;

[[noreturn]] void ThrowTooManyFolders(const WorkingTables& t) {
    std::string folder = t.DriveRoot + (t.FolderPath.empty() ? "\\" : t.FolderPath);
    throw Failure(Sjis("フォルダー ") + folder +
                  Sjis(" のサブフォルダーが多すぎます（一つのフォルダーにつき ") +
                  std::to_string(t.capacities.foldersPerLevel) +
                  Sjis(" 個まで）。調査を中止しました。"));
}

}  // namespace

void ThrowTooManyFiles(const WorkingTables& t) {
    throw Failure(Sjis("ドライブ ") + t.DriveRoot + Sjis(" のファイルが多すぎます（") +
                  std::to_string(t.capacities.listSlots - 1) +
                  Sjis(" 個まで）。調査を中止しました。"));
}

void StartSurvey(const Clock& clock, SurveyProgress* progress) {
    WorkingTables& t = TheTables();
    LocalMoment now = clock.Now();
    t.SurveyDate = DateText(now);
    t.SurveyTime = TimeText(now);
    t.HeadedParts[0].clear();
    t.DriveRoot = t.DriveLetter + ":";
    t.ListCount = 0;
    t.Walked = WalkReport();
    // The whole walk beneath one opening of the root (the command's own, when it holds one).
    // A root that cannot be opened is listed as any folder that cannot be: passed over.
    const DriveRootHold root(t.DriveLetter.empty() ? '\0' : t.DriveLetter[0]);
    WalkDrive(progress);
}

int ListOneFolder(int level, SurveyProgress* progress, bool mayBeMissing) {
    WorkingTables& t = TheTables();
    FolderListing& listing = TheListing();
    const int32_t perLevel = t.capacities.foldersPerLevel;
    const int32_t lastEntrySlot = t.capacities.listSlots - 1;  // the end marker needs one slot
    int count = 0;
    const std::string folder = t.DriveRoot + t.FolderPath;
    std::string tail;
    if (progress) progress->Listing(folder, t.ListCount);
    if (!listing.FindFirst(folder)) {
        // Passed over, with everything below it; an empty folder is no loss.
        const SystemError& error = listing.error();
        if (error && !(mayBeMissing && error == Reason::kNotFound)) {
            WalkReport& report = t.Walked;
            ++report.unlistedFolders;
            report.unlisted.push_back(
                {t.FolderPath.empty() ? folder + "\\" : folder, error, t.ListCount});
        }
        listing.FindClose();
        return 0;
    }
    do {
        const ListingEntry& e = listing.entry();
        if (e.attr == kAttrDirectory) {
            if (count == perLevel) {
                listing.FindClose();
                ThrowTooManyFolders(t);
            }
            t.Folder(level, count++) = e.name;
        } else {
            if (t.ListCount >= lastEntrySlot) {
                listing.FindClose();
                ThrowTooManyFiles(t);
            }
            // The line is built in a buffer of exactly its size: a million of them make most
            // of the memory a large drive takes.
            tail.clear();
            AppendEntryTail(tail, e.size, e.time);
            Text& slot = t.CurrentList[static_cast<size_t>(t.ListCount)];
            slot.clear();
            slot.reserve(t.DriveRoot.size() + t.FolderPath.size() + 1 + e.name.size() +
                         tail.size());
            slot.append(t.DriveRoot).append(t.FolderPath).append("\\").append(e.name).append(tail);
            ++t.ListCount;
        }
    } while (listing.FindNext());
    listing.FindClose();
    return count;
}

void WalkDrive(SurveyProgress* progress) {
    WorkingTables& t = TheTables();
    const int levels = t.capacities.folderLevels;
    t.ListCount = 0;
    t.FolderPath.clear();

    // counts[d] and next[d]: the folders stored at level d and the one in hand.
    int counts[kMaxLevels] = {};
    int next[kMaxLevels] = {};
    if (levels > kMaxLevels) throw Failure(Sjis("内部エラー：フォルダーの階層数が大きすぎます。"));
    counts[0] = ListOneFolder(0, progress);
    bool rootHasProgramFiles = false;
    for (int n = 0; n < counts[0]; ++n) rootHasProgramFiles |= t.Folder(0, n) == kProgramFiles;
    if (!rootHasProgramFiles) {
        if (counts[0] == t.capacities.foldersPerLevel) {
            ThrowTooManyFolders(t);
        }
        t.Folder(0, counts[0]++) = kProgramFiles;
    }

    int depth = 0;  // the level whose folders are being walked
    while (depth >= 0) {
        if (next[depth] >= counts[depth]) {
            if (--depth >= 0) ++next[depth];
            continue;
        }
        const Text& name = t.Folder(depth, next[depth]);
        if (name == "." || name == "..") {
            ++next[depth];
            continue;
        }
        t.FolderPath.clear();
        for (int d = 0; d <= depth; ++d) t.FolderPath.append("\\").append(t.Folder(d, next[d]));
        const bool addedProgramFiles =
            depth == 0 && !rootHasProgramFiles && next[0] == counts[0] - 1;
        int found = ListOneFolder(depth + 1, progress, addedProgramFiles);
        if (depth + 1 < levels - 1) {  // folders of the last level are listed, not walked
            ++depth;
            counts[depth] = found;
            next[depth] = 0;
        } else {
            t.Walked.foldersBeyondReach += found;
            ++next[depth];
        }
    }
    t.CurrentList[static_cast<size_t>(t.ListCount)] = kEndMarker;
}

}  // namespace kirafu

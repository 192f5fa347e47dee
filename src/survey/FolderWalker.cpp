#include "survey/FolderWalker.h"

#include <string>

#include "platform/DriveRoot.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "survey/EntryLine.h"
#include "survey/FolderReadAhead.h"
#include "survey/LineSharing.h"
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

void StartSurvey(const Clock& clock, SurveyProgress* progress, LineSharing* sharing) {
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
    WalkDrive(progress, sharing);
}

namespace {

// Takes the listing of DriveRoot + FolderPath, made by either thread of the read-ahead, at
// `level`: appends its files to CurrentList and stores its sub-folders at that level of
// FolderTable. Returns the listing count (sub-folders stored). A folder that could not be listed
// is counted in Walked, unless it is missing and mayBeMissing (the "Program Files" the walk always
// adds).
int TakeListing(ListedFolder& listed, int level, bool mayBeMissing, LineSharing* sharing) {
    WorkingTables& t = TheTables();
    const int32_t perLevel = t.capacities.foldersPerLevel;
    const int32_t lastEntrySlot = t.capacities.listSlots - 1;  // the end marker needs one slot
    if (listed.error) {
        // Passed over, with everything below it; an empty folder is no loss.
        if (!(mayBeMissing && listed.error == Reason::kNotFound)) {
            WalkReport& report = t.Walked;
            ++report.unlistedFolders;
            report.unlisted.push_back({t.FolderPath.empty() ? listed.path + "\\" : listed.path,
                                       listed.error, t.ListCount});
        }
        return 0;
    }
    int count = 0;
    const std::string_view texts = listed.texts;
    size_t begin = 0;
    for (const ListedFolder::Text& entry : listed.entries) {
        const std::string_view text = texts.substr(begin, entry.end - begin);
        begin = entry.end;
        if (entry.isFolder) {
            if (count == perLevel) ThrowTooManyFolders(t);
            t.Folder(level, count++).assign(text);
        } else {
            if (t.ListCount >= lastEntrySlot) ThrowTooManyFiles(t);
            if (sharing) {
                sharing->Put(t.CurrentList, static_cast<size_t>(t.ListCount), text);
            } else {
                t.CurrentList.Set(static_cast<size_t>(t.ListCount), text);
            }
            ++t.ListCount;
        }
    }
    // The texts are in the tables now; the listing keeps only what leads to its sub-folders.
    std::string().swap(listed.texts);
    std::vector<ListedFolder::Text>().swap(listed.entries);
    return count;
}

}  // namespace

void WalkDrive(SurveyProgress* progress, LineSharing* sharing) {
    WorkingTables& t = TheTables();
    const int levels = t.capacities.folderLevels;
    t.ListCount = 0;
    t.FolderPath.clear();
    t.CurrentList.BeginRewrite();

    // counts[d] and next[d]: the folders stored at level d and the one in hand; listed[d]: the
    // listing that stored them.
    int counts[kMaxLevels] = {};
    int next[kMaxLevels] = {};
    ListedFolder* listed[kMaxLevels] = {};
    if (levels > kMaxLevels) throw Failure(Sjis("内部エラー：フォルダーの階層数が大きすぎます。"));
    // The folders of the last level are listed, not walked.
    const int deepestEntered = levels - 2;
    FolderReadAhead ahead(t.DriveRoot, deepestEntered);
    if (progress) progress->Listing(t.DriveRoot, t.ListCount);
    listed[0] = &ahead.Root();
    counts[0] = TakeListing(*listed[0], 0, false, sharing);
    ahead.Taken(*listed[0]);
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
            ahead.Walked(*listed[depth]);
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
        if (progress) progress->Listing(t.DriveRoot + t.FolderPath, t.ListCount);
        ListedFolder& folder = ahead.Child(*listed[depth], next[depth], name);
        int found = TakeListing(folder, depth + 1, addedProgramFiles, sharing);
        ahead.Taken(folder);
        if (depth + 1 <= deepestEntered) {
            ++depth;
            listed[depth] = &folder;
            counts[depth] = found;
            next[depth] = 0;
        } else {
            t.Walked.foldersBeyondReach += found;
            ++next[depth];
        }
    }
    t.CurrentList.Set(static_cast<size_t>(t.ListCount), kEndMarker);
    t.CurrentList.EndRewrite();
}

}  // namespace kirafu

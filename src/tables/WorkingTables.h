// The working tables: everything the program knows while it runs.
//
// One set exists per process, created before anything else (CreateWorkingTables) and released
// after everything else (ReleaseWorkingTables). Every operation reads and overwrites them in
// place, and no command clears one: a command writes from slot 0 and marks where it ended (the
// end marker "*" or a count).
//
// All texts are Shift-JIS byte strings. Each table has a fixed capacity from one named set, but
// costs memory only for the slots written (TextTable; LineTable for the two lists of a line per
// file): the default set is large enough for real drives, the standard set is the classic fixed
// one (30000 / 20000 / 10000 / 50 folders a listing).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/SystemError.h"
#include "tables/LineTable.h"
#include "tables/TextTable.h"

namespace kirafu {

struct Capacities {
    int32_t listSlots;        // CurrentList and PreviousList, the end marker included
    int32_t resultSlots;      // ResultList
    int32_t displaySlots;     // DisplayLines
    int32_t foldersPerLevel;  // one listing's folder names in FolderTable
    int32_t folderLevels;     // listing levels: the root and nine below it

    // Ten million files, changes and display lines; 100,000 folders in one folder.
    static Capacities Default() { return {10000001, 10000000, 10000001, 100000, 10}; }
    static Capacities Standard() { return {30000, 20000, 10000, 50, 10}; }
};

// The end marker: a line whose whole text is "*".
inline const Text kEndMarker = "*";
// The number of slots of each result-tree path table: drive, nine folders, leaf.
constexpr int32_t kPathPartSlots = 11;

// What the last survey passed over, as the walk found it: folders that could not be listed (with
// everything below them) and folders deeper than the walk's reach, which are not entered.
struct WalkReport {
    struct Folder {
        Text drivePath;        // "X:\a\b", or "X:\" for the root
        SystemError error;     // why it could not be listed
        int32_t position = 0;  // the CurrentList slot where its files would have gone
    };
    static constexpr size_t kFirstFew = 5;  // the folders a report names
    int64_t unlistedFolders = 0;
    std::vector<Folder> unlisted;  // all of them, in the order of the walk
    int64_t foldersBeyondReach = 0;
    // The baseline's lines that were kept in the survey for the folders that could not be listed
    // (they are neither added nor deleted), and why none could be kept when the baseline could
    // not be read (Shift-JIS; empty otherwise).
    int64_t keptLines = 0;
    Text keepFailure;
};

struct WorkingTables {
    explicit WorkingTables(const Capacities& capacities);

    Capacities capacities;

    std::vector<TextTable> FolderTable;  // folderLevels tables of foldersPerLevel
    LineTable CurrentList;               // the survey in hand
    LineTable PreviousList;              // the baseline as read
    TextTable ResultList;                // changed entries with their change marks
    TextTable DisplayLines;              // the result as shown, printed and logged
    TextTable PathParts;                 // result tree work tables
    TextTable LinePieces;
    TextTable HeadedParts;

    Text DriveLetter;
    Text DriveRoot;
    Text FolderPath;
    Text SurveyDate;
    Text SurveyTime;
    Text BaselineDate;
    Text BaselineTime;
    Text PeriodHeader;

    int32_t ListCount = 0;
    int32_t ResultCount = 0;
    int32_t PastLogShown = 0;
    // The number of lines the last result tree or past log wrote to DisplayLines from slot 0 (0
    // for a tree refused as too long), and only they write it. It equals ListCount except after
    // Update, which leaves ListCount at its survey's entry count: no reader takes a slot past
    // either (the presentation layer's DisplayLinesInUse is the one rule for that).
    int32_t DisplayLineCount = 0;

    // Work values of the result tree: the path-part count of the entry in hand, and the lines
    // the tree needed beyond DisplayLines in the current build (counted, never written).
    int32_t PathPartCount = 0;
    int64_t UnwrittenTreeLines = 0;

    // The last survey's report (StartSurvey clears it).
    WalkReport Walked;

    // The FolderTable slot of position n at level L.
    Text& Folder(int32_t level, int32_t n) {
        return FolderTable[static_cast<size_t>(level)][static_cast<size_t>(n)];
    }
};

// Creates the process-wide tables (replacing any earlier set: tests start afresh this way).
void CreateWorkingTables(const Capacities& capacities = Capacities::Standard());
void ReleaseWorkingTables();
// The process-wide tables. Using them before CreateWorkingTables (or after
// ReleaseWorkingTables) is a programming error: it says so on standard error and aborts.
WorkingTables& TheTables();

}  // namespace kirafu

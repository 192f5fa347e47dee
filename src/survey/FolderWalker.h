// The folder walker: a survey of one drive into CurrentList.
//
// Call order: StartSurvey stamps SurveyDate and SurveyTime, clears HeadedParts[0], sets
// DriveRoot from DriveLetter and walks the drive. The walk is depth first and pre-order, a
// fixed nest of ten listing levels over FolderTable (the root and nine folder levels; files
// deeper than nine folders are not surveyed), with no recursion. A folder's own files come
// before its sub-folders', sub-folders in listing order, and "Program Files" is walked last
// from the root when the root listing did not already hold a folder of that name. The list is
// closed by the end marker at slot ListCount.
//
// A listing with more folders than a level holds, or more files than CurrentList holds, stops
// the survey with a Failure that names the folder or the count and the limit. What the walk
// passes over (folders that cannot be listed, folders deeper than its reach) is counted in
// Walked; `progress`, when given, is told of every folder before the walk takes its listing.
// Folders are listed on two threads, ahead of the walk (FolderReadAhead), the order kept. With
// `sharing`, file lines equal to the baseline's share its bytes (LineSharing).
#pragma once

#include "platform/Clock.h"
#include "platform/Controls.h"
#include "tables/WorkingTables.h"

namespace kirafu {

class LineSharing;

void StartSurvey(const Clock& clock, SurveyProgress* progress = nullptr,
                 LineSharing* sharing = nullptr);
void WalkDrive(SurveyProgress* progress = nullptr, LineSharing* sharing = nullptr);
// Stops the survey: the drive has more files than CurrentList holds.
[[noreturn]] void ThrowTooManyFiles(const WorkingTables& t);

}  // namespace kirafu

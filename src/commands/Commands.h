// The command sequences of the window's buttons, without the window.
//
// The window (TForm1) and the command line both run these, so each command is written once.
// A Failure thrown by any step ends the command at that step; the caller shows its message.
#pragma once

#include "platform/Clock.h"
#include "platform/Controls.h"
#include "tables/WorkingTables.h"

namespace kirafu {

// "変更のあったファイルはありません。"
const Text& NoChangeMessage();

// Start: survey DriveLetter's drive, ensure and read the baseline, compare, order and pair,
// build the result tree, store the no-change message when there is no line, show the result
// through `view`, write the result log. PastLogShown is 0 afterwards.
// `bar` and `progress` (when given) show the progress of the whole command (StartProgress.h):
// `progress` follows the survey and is told its share, `bar` the rest.
void RunStart(const Clock& clock, ProgressBar& bar, StartView& view,
              SurveyProgress* progress = nullptr);

// Whether the last Start found a change outside the drive's own data folder "\Kirafu\" (whose
// baseline and result logs change with every run): what a script wants to know. Reads
// ResultList as Start leaves it.
bool ChangedOutsideDataFolder();

// Update: survey DriveLetter's drive and write its baseline from this survey (making the data
// folder when the drive has none). ListCount is left at the survey's entry count.
//
// Both commands hold the drive's lock from beginning to end: a second run on the same drive at
// the same time stops at once with a message.
void RunUpdate(const Clock& clock, SurveyProgress* progress = nullptr);

}  // namespace kirafu

/*
 * Runs the Start and Update sequences on the shared working tables. Each holds a CommandDrive for
 * its whole run, so the drive's lock lasts until the function returns or throws. Start hands the
 * survey a baseline reader and compares once both are finished. ChangedOutsideDataFolder reads
 * what Start leaves in ResultList.
 */
#include "commands/Commands.h"

#include "commands/CommandDrive.h"
#include "commands/StartProgress.h"
#include "compare/ClassifyChanges.h"
#include "compare/OrderAndPairChanges.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/NameCodec.h"
#include "present/ResultLog.h"
#include "present/ResultTree.h"
#include "survey/BaselineFile.h"
#include "survey/FolderWalker.h"
#include "survey/LineSharing.h"
#include "survey/PassedOver.h"
#include "tables/DataFolder.h"

namespace kirafu {

const Text& NoChangeMessage() {
    static const Text message = Sjis("変更のあったファイルはありません。");
    return message;
}

namespace {

char LetterOf(const Text& driveLetter) {
    // An empty letter gives '\0' rather than reading an element that is not there.
    return driveLetter.empty() ? '\0' : driveLetter[0];
}

}  // namespace

void RunStart(const Clock& clock, ProgressBar& bar, StartView& view, SurveyProgress* progress) {
    WorkingTables& t = TheTables();
    const CommandDrive drive(LetterOf(t.DriveLetter));
    StartProgress shown(bar, progress);
    EntryIdentities identities;
    BaselineReadAhead baseline([&identities, &shown](const LineTable& lines) {
        // The lines read end with the end marker.
        shown.Expect(static_cast<int64_t>(lines.grown()) - 1);
        identities.Build(lines);
    });
    LineSharing sharing(baseline, [&identities, &baseline](std::string_view text) {
        return static_cast<int64_t>(identities.Find(baseline.lines(), text));
    });
    StartSurvey(clock, &shown, &sharing);
    // Finish comes before the comparison steps, which use the baseline's lines and identities.
    baseline.Finish();
    KeepPassedOverLines();
    ClassifyChanges(shown.Matching(), &identities);
    OrderAndPairChanges();
    BuildResultTree();
    shown.Done();
    // With no entries, the first display line carries the no-change message, which the views show
    // alone.
    if (t.ListCount == 0) t.DisplayLines[0] = NoChangeMessage();

    const Text total = Sjis("総ファイル数＝") + std::to_string(t.ListCount);
    const Text baselineMoment =
        Sjis("前回更新時 ") + t.BaselineDate + " " + t.BaselineTime + Sjis("から");
    const Text surveyMoment =
        Sjis("今回調査時 ") + t.SurveyDate + " " + t.SurveyTime + Sjis("まで");
    view.ShowResult(baselineMoment, surveyMoment, total);

    // The log is written after the view has shown the result, so a failed write still leaves the
    // result shown.
    WriteResultLog();
    t.PastLogShown = 0;
}

bool ChangedOutsideDataFolder() {
    const WorkingTables& t = TheTables();
    // Stops at the first entry outside the data folder; with a ResultCount of 0 the answer is
    // false.
    for (int32_t i = 0; i < t.ResultCount; ++i)
        if (!InDataFolder(t.DriveRoot, t.ResultList[static_cast<size_t>(i)])) return true;
    return false;
}

void RunUpdate(const Clock& clock, SurveyProgress* progress) {
    WorkingTables& t = TheTables();
    const CommandDrive drive(LetterOf(t.DriveLetter));
    StartSurvey(clock, progress);
    // The baseline is read only when some folder could not be listed; when no baseline file
    // exists, nothing is kept.
    if (!t.Walked.unlisted.empty()) {
        // The folders the survey could not list keep their lines from the baseline in hand; one
        // that cannot be read is replaced all the same (that is what Update is for), and the
        // report says those lines could not be kept.
        bool read = false;
        try {
            if (PathExists(BaselinePath(t.DriveRoot))) {
                ReadBaseline();
                read = true;
            }
        } catch (const Failure& f) {
            // The failure is stored, not thrown, so the new baseline is still written and
            // PassedOverReport gives the reason.
            t.Walked.keepFailure = f.message();
        }
        if (read) KeepPassedOverLines();
    }
    WriteNewBaseline();
}

}  // namespace kirafu

#include "commands/Commands.h"

#include "commands/DriveLock.h"
#include "compare/ClassifyChanges.h"
#include "compare/OrderAndPairChanges.h"
#include "platform/NameCodec.h"
#include "present/ResultLog.h"
#include "present/ResultTree.h"
#include "survey/BaselineFile.h"
#include "survey/FolderWalker.h"
#include "tables/DataFolder.h"

namespace kirafu {

const Text& NoChangeMessage() {
    static const Text message = Sjis("変更のあったファイルはありません。");
    return message;
}

void RunStart(const Clock& clock, ProgressBar& bar, StartView& view, SurveyProgress* progress) {
    WorkingTables& t = TheTables();
    DriveLock lock(t.DriveLetter + ":");
    EntryIdentities identities;
    BaselineReadAhead baseline([&identities] { identities.Build(TheTables().PreviousList); });
    StartSurvey(clock, progress);
    baseline.Finish();
    ClassifyChanges(bar, &identities);
    OrderAndPairChanges();
    BuildResultTree();
    if (t.ListCount == 0) t.DisplayLines[0] = NoChangeMessage();

    const Text label9 = Sjis("総ファイル数＝") + std::to_string(t.ListCount);
    const Text label7 = Sjis("前回更新時 ") + t.BaselineDate + " " + t.BaselineTime + Sjis("から");
    const Text label8 = Sjis("今回調査時 ") + t.SurveyDate + " " + t.SurveyTime + Sjis("まで");
    view.ShowResult(label7, label8, label9);

    WriteResultLog();
    t.PastLogShown = 0;
}

bool ChangedOutsideDataFolder() {
    const WorkingTables& t = TheTables();
    for (int32_t i = 0; i < t.ResultCount; ++i)
        if (!InDataFolder(t.DriveRoot, t.ResultList[static_cast<size_t>(i)])) return true;
    return false;
}

void RunUpdate(const Clock& clock, SurveyProgress* progress) {
    DriveLock lock(TheTables().DriveLetter + ":");
    StartSurvey(clock, progress);
    WriteNewBaseline();
}

}  // namespace kirafu

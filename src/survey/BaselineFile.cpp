#include "survey/BaselineFile.h"

#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/NameCodec.h"
#include "platform/TextFile.h"
#include "tables/DataFolder.h"
#include "tables/WorkingTables.h"

namespace kirafu {

void EnsureAndReadBaseline() {
    WorkingTables& t = TheTables();
    if (!PathExists(BaselinePath(t.DriveRoot))) {
        CreateFolder(DataFolderPath(t.DriveRoot));  // it may exist already
        WriteBaseline();
    }
    ReadBaseline();
}

void WriteBaseline() {
    WorkingTables& t = TheTables();
    TextWriter file(BaselinePath(t.DriveRoot));
    file.Write(t.SurveyDate);
    file.Write("\n ");
    file.Write(t.SurveyTime);
    file.Write("\n");
    for (const Text& line : t.CurrentList) {
        file.Write(line);
        file.Write("\n");
        if (line == kEndMarker) break;
    }
    file.Commit();
}

void ReadBaseline() {
    WorkingTables& t = TheTables();
    const std::string path = BaselinePath(t.DriveRoot);
    TextReader file(path);
    std::string line;
    t.BaselineDate = file.ReadLine(line) ? Text(Trim(line)) : Text();
    t.BaselineTime = file.ReadLine(line) ? Text(Trim(line)) : Text();
    const size_t lastEntrySlot = static_cast<size_t>(t.capacities.listSlots - 1);
    size_t n = 0;
    bool closed = false;
    while (file.ReadLine(line)) {
        std::string_view trimmed = Trim(line);
        if (n == lastEntrySlot && trimmed != kEndMarker) {
            throw Failure(Sjis("基準ファイル ") + path + Sjis(" の行数が多すぎます（") +
                          std::to_string(lastEntrySlot) + Sjis(" 行まで）。"));
        }
        t.PreviousList[n++].assign(trimmed);
        if (trimmed == kEndMarker) {
            closed = true;
            break;
        }
    }
    if (!closed) t.PreviousList[n] = kEndMarker;
}

}  // namespace kirafu

/*
 * Turns the last survey's WalkReport into at most two Shift-JIS lines. One is for folders that
 * could not be listed, naming the first few with their reasons; the other is for folders past the
 * walk's depth.
 */
#include "commands/PassedOverReport.h"

#include <algorithm>

#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "tables/WorkingTables.h"

namespace kirafu {

std::vector<std::string> PassedOverReport() {
    const WalkReport& walked = TheTables().Walked;
    std::vector<std::string> lines;
    if (walked.unlistedFolders > 0) {
        std::string line = Sjis("調査できなかったフォルダー ") +
                           std::to_string(walked.unlistedFolders) + Sjis(" 個");
        // The wording depends on whether Update failed to read the baseline; when it did, that
        // reason is added.
        line += walked.keepFailure.empty()
                    ? Sjis("（その下のファイルは基準ファイルにあるとおりとして扱いました）: ")
                    : Sjis(
                          "（基準ファイルを読めないため、その下のファイルは新しい基準ファイルに"
                          "入っていません。") +
                          walked.keepFailure + Sjis("）: ");
        const size_t named = std::min(walked.unlisted.size(), WalkReport::kFirstFew);
        for (size_t i = 0; i < named; ++i) {
            if (i > 0) line += Sjis("、");
            line += walked.unlisted[i].drivePath + Sjis("（") +
                    ReasonText(walked.unlisted[i].error) + Sjis("）");
        }
        // unlistedFolders is a count kept apart from the named list, so an ellipsis marks folders
        // counted but not named, as when seven were counted and three named.
        if (walked.unlistedFolders > static_cast<int64_t>(named)) line += Sjis("、…");
        lines.push_back(std::move(line));
    }
    if (walked.foldersBeyondReach > 0) {
        lines.push_back(
            Sjis("調査する深さ（ドライブの下 9 階層）を超えたため入らなかったフォルダー ") +
            std::to_string(walked.foldersBeyondReach) + Sjis(" 個"));
    }
    return lines;
}

}  // namespace kirafu

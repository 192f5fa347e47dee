/*
 * Holds the shared example of the presentation tests: six result entries, their twelve-line tree
 * before and after branch repair, and the period header. The helpers move UTF-8 text into the
 * Shift-JIS working tables and read it back. BuildAfterSurvey fills ResultList and ResultCount,
 * clears HeadedParts[0] and then runs BuildResultTree. ShownLines afterwards reads DisplayLines up
 * to the ListCount that build leaves. ExpectLines converts the expectations and prints any
 * mismatch in UTF-8.
 */
#include "support/ResultExamples.h"

#include <fstream>
#include <iterator>

#include "platform/NameCodec.h"
#include "present/ResultTree.h"

namespace kirafu::test {

// The two report.doc lines, marked ! and *, are the paired old and new entries of the overwritten
// file, kept adjacent as in the sorted list.
const std::vector<std::string_view> kExampleEntries = {
    "C:\\AUTOEXEC.BAT . . . . . 1 KB 1999/01/30 9:15:02+",
    "C:\\DATA\\old\\a.txt . . . . . 3 KB 1999/01/20 18:02:44-",
    "C:\\DATA\\old\\b.txt . . . . 15 KB 1999/01/28 10:30:00+",
    "C:\\DATA\\report.doc . . . 118 KB 1999/01/12 16:45:10!",
    "C:\\DATA\\report.doc . . . 120 KB 1999/01/30 11:20:36*",
    "C:\\TEMP\\x\\y\\z.tmp . . . . . 2 KB 1999/01/30 12:00:08+",
};

const std::vector<std::string_view> kExampleTreeBefore = {
    "C:<Drive>",
    "├─AUTOEXEC.BAT . . . . . 1 KB 1999/01/30 9:15:02+",
    "├─DATA<Folder>",
    "│　　├─old<Folder>",
    "│　　│　　├─a.txt . . . . . 3 KB 1999/01/20 18:02:44-",
    "│　　│　　├─b.txt . . . . 15 KB 1999/01/28 10:30:00+",
    "│　　├─report.doc . . . 118 KB 1999/01/12 16:45:10!",
    "│　　├─report.doc . . . 120 KB 1999/01/30 11:20:36*",
    "├─TEMP<Folder>",
    "│　　├─x<Folder>",
    "│　　│　　├─y<Folder>",
    "│　　│　　│　　├─z.tmp . . . . . 2 KB 1999/01/30 12:00:08+",
};

// Differs from the tree before only at the last child of each level: its ├─ becomes └─, and the │
// under a finished branch becomes a full-width space. TEMP, for example, is the root's last child,
// so the lines below it lose their leading │.
const std::vector<std::string_view> kExampleTreeAfter = {
    "C:<Drive>",
    "├─AUTOEXEC.BAT . . . . . 1 KB 1999/01/30 9:15:02+",
    "├─DATA<Folder>",
    "│　　├─old<Folder>",
    "│　　│　　├─a.txt . . . . . 3 KB 1999/01/20 18:02:44-",
    "│　　│　　└─b.txt . . . . 15 KB 1999/01/28 10:30:00+",
    "│　　├─report.doc . . . 118 KB 1999/01/12 16:45:10!",
    "│　　└─report.doc . . . 120 KB 1999/01/30 11:20:36*",
    "└─TEMP<Folder>",
    "　　　└─x<Folder>",
    "　　　　　　└─y<Folder>",
    "　　　　　　　　　└─z.tmp . . . . . 2 KB 1999/01/30 12:00:08+",
};

const std::string_view kExampleHeader = "99/01/23 10:15:30から 99/01/30 9:05:07まで";

std::string ExampleLogBytes() {
    std::ifstream file(KIRAFU_TEST_DATA "/KF99013090507.log", std::ios::binary);
    // EXPECT rather than ASSERT: a missing file is recorded as a failure, and the empty string
    // read from the bad stream is still returned.
    EXPECT_TRUE(file.good()) << "golden file missing";
    return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> SjisAll(const std::vector<std::string_view>& utf8) {
    std::vector<std::string> out;
    for (auto s : utf8) out.push_back(Sjis(s));
    return out;
}

std::vector<std::string> SjisAll(const std::vector<std::string>& utf8) {
    std::vector<std::string_view> views(utf8.begin(), utf8.end());
    return SjisAll(views);
}

void SetResultList(const std::vector<std::string>& utf8Entries) {
    WorkingTables& t = TheTables();
    // ResultList must already have a slot for each entry, and slot i receives entry i as
    // Shift-JIS.
    for (size_t i = 0; i < utf8Entries.size(); ++i) t.ResultList[i] = Sjis(utf8Entries[i]);
    t.ResultCount = static_cast<int32_t>(utf8Entries.size());
}

void BuildAfterSurvey(const std::vector<std::string>& utf8Entries) {
    SetResultList(utf8Entries);
    TheTables().HeadedParts[0].clear();
    BuildResultTree();
}

std::vector<std::string> ShownLines() {
    const WorkingTables& t = TheTables();
    return Slots(t.DisplayLines, 0, static_cast<size_t>(t.ListCount));
}

void ExpectLines(const std::vector<std::string>& actual, const std::vector<std::string>& utf8) {
    std::vector<std::string> expected = SjisAll(utf8);
    // ASSERT returns only from this helper, so on a size mismatch no line is compared but the
    // calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i], expected[i]) << "line " << i << ": got \"" << TextToUtf8(actual[i])
                                          << "\", want \"" << utf8[i] << "\"";
    }
}

void ExpectLines(const std::vector<std::string>& actual,
                 const std::vector<std::string_view>& utf8) {
    ExpectLines(actual, std::vector<std::string>(utf8.begin(), utf8.end()));
}

void TablesTest::MakeTables(const Capacities& capacities) {
    // The old process-wide tables are released before the new ones are created; emplacing first
    // would create them while the old ones still exist.
    tables_.reset();
    tables_.emplace(capacities);
    TheTables().DriveRoot = "C:";
}

Capacities WithDisplaySlots(int32_t displaySlots) {
    Capacities c = Capacities::Standard();
    // Every other capacity keeps its Standard value.
    c.displaySlots = displaySlots;
    return c;
}

}  // namespace kirafu::test

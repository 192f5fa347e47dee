/*
 * Tests ClassifyChanges, which compares the baseline in PreviousList with the survey in
 * CurrentList and writes lines found only in the survey with '+' and lines found only in the
 * baseline with '-' to ResultList, compacting both lists in place and driving a progress bar. Each
 * test sets up tables through ScopedTables and LoadLists and runs ClassifyChanges. It then checks
 * the results, the ListCount left behind, the bar's recorded calls, or that slots past the end
 * markers are untouched. Overflow cases shrink the result capacity and expect a Failure that
 * leaves ResultList as it was. The worked example also runs OrderAndPairChanges on the results.
 */
#include <gtest/gtest.h>

#include "compare/ClassifyChanges.h"
#include "compare/OrderAndPairChanges.h"
#include "mock/RecordingProgressBar.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "support/ListFixture.h"
#include "support/RowName.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label

using test::EntryLine;
using test::Head;
using test::Lines;
using test::LoadLists;
using test::RecordingProgressBar;
using test::Results;
using test::ScopedTables;

// The drive of the worked example: a.txt and f.txt unchanged, b.txt deleted, c.txt and e.txt
// overwritten, d.txt added.
const Text kA1 = "C:\\data\\a.txt . . . . . 1 KB 1999/01/30 10:00:00";
const Text kB2 = "C:\\data\\b.txt . . . . . 2 KB 1999/01/30 10:00:00";
const Text kC10 = "C:\\data\\c.txt . . . . 10 KB 1999/01/30 10:00:00";
const Text kC12 = "C:\\data\\c.txt . . . . 12 KB 1999/02/01 9:30:00";
const Text kD3 = "C:\\data\\d.txt . . . . . 3 KB 1999/02/01 9:30:00";
const Text kE5 = "C:\\data\\e.txt . . . . . 5 KB 1999/01/30 10:00:00";
const Text kE3 = "C:\\data\\e.txt . . . . . 3 KB 1999/02/01 9:30:00";
const Text kF7 = "C:\\data\\f.txt . . . . . 7 KB 1999/01/30 10:00:00";

// a.txt and f.txt are in both lists, so they are never reported. ResultList gets the survey's
// left-overs with '+' first, then the baseline's with '-', each in list order. After
// OrderAndPairChanges the lines are in byte order, so c10 sorts before c12 because "10" < "12",
// and e3 before e5. In each pair the '-' line becomes '!' and the '+' line '*', while b2 and d3
// keep their marks.
TEST(ClassifyChanges, WorkedExampleThenOrderAndPairing) {
    ScopedTables tables;
    LoadLists({kA1, kB2, kC10, kE5, kF7}, {kA1, kC12, kD3, kE3, kF7});
    RecordingProgressBar bar;
    ClassifyChanges(bar);

    WorkingTables& t = TheTables();
    EXPECT_EQ(t.PeriodHeader, Sjis("99/01/30 10:05:00から 99/02/01 9:45:10まで"));
    // Compacted in place: the end marker behind the left-overs, consumed markers behind it.
    EXPECT_EQ(Head(t.PreviousList, 6), (Lines{kB2, kC10, kE5, "*", "-", "-"}));
    EXPECT_EQ(Head(t.CurrentList, 6), (Lines{kC12, kD3, kE3, "*", "-", "-"}));
    // ListCount counts the baseline's left-overs, here b2, c10 and e5, not the survey's.
    EXPECT_EQ(t.ListCount, 3);
    EXPECT_EQ(Results(),
              (Lines{kC12 + "+", kD3 + "+", kE3 + "+", kB2 + "-", kC10 + "-", kE5 + "-"}));
    // The head and tail phases each step pos 0 to 4 over the five entries. The left-over phase
    // sets max to the three left-overs and counts 1 to 3, and the last pos 0 empties the bar.
    EXPECT_EQ(bar.calls, (std::vector<std::string>{
                             "max 5", "pos 0", "pos 1", "pos 2", "pos 3", "pos 4",  // head phase
                             "pos 0", "pos 1", "pos 2", "pos 3", "pos 4",           // tail phase
                             "max 3", "pos 1", "pos 2", "pos 3",                    // left-overs
                             "pos 0"}));

    OrderAndPairChanges();
    EXPECT_EQ(Results(),
              (Lines{kB2 + "-", kC10 + "!", kC12 + "*", kD3 + "+", kE3 + "*", kE5 + "!"}));
}

// With both lists empty, both max calls still happen but no pos step does, and the bar is still
// reset to 0 at the end.
TEST(ClassifyChanges, EmptyListsSetTheBarToZero) {
    ScopedTables tables;
    LoadLists({}, {});
    RecordingProgressBar bar;
    ClassifyChanges(bar);
    EXPECT_EQ(TheTables().ResultCount, 0);
    EXPECT_EQ(bar.calls, (std::vector<std::string>{"max 0", "max 0", "pos 0"}));
}

// Entry lines of files `first` to `last` of one folder.
Lines Files(const std::string& folder, int first, int last) {
    Lines lines;
    // The range is inclusive, so Files("old", 0, 49) gives 50 entry lines, each of 1 KB.
    for (int n = first; n <= last; ++n)
        lines.push_back(EntryLine(folder, "f" + std::to_string(n) + ".txt", 1));
    return lines;
}

// Concatenates the parts in argument order; the survey layouts of the cases below are built this
// way.
Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Appends the mark to each line, the shape in which ClassifyChanges leaves entries in ResultList.
Lines Marked(const Lines& lines, char mark) {
    Lines marked;
    for (const Text& line : lines) marked.push_back(line + mark);
    return marked;
}

// One row of the edge-case table; label names the row through test::RowName.
struct ClassifyCase {
    const char* label;
    Lines previous;
    Lines current;
    Lines results;
    // previousLeft need not equal the number of deletions: ShiftOf150 expects 290 while reporting
    // no deletion at all.
    int32_t previousLeft;  // ListCount afterwards
};

class ClassifyChangesCase : public testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyChangesCase, ReportsWhatTheListsDoNotShare) {
    const ClassifyCase& c = GetParam();
    ScopedTables tables;
    LoadLists(c.previous, c.current);
    // Copies are taken before the run so every slot past each original end marker can be compared
    // afterwards.
    const TextTable previousBefore = test::Copy(TheTables().PreviousList);
    const TextTable currentBefore = test::Copy(TheTables().CurrentList);
    RecordingProgressBar bar;
    ClassifyChanges(bar);

    const WorkingTables& t = TheTables();
    EXPECT_EQ(Results(), c.results);
    EXPECT_EQ(t.ListCount, c.previousLeft);
    // Nothing behind the end markers is written (and, by the baits there, nothing is read).
    for (size_t slot = c.previous.size() + 1; slot < previousBefore.capacity(); ++slot) {
        ASSERT_EQ(t.PreviousList[slot], previousBefore[slot]) << "PreviousList slot " << slot;
    }
    for (size_t slot = c.current.size() + 1; slot < currentBefore.capacity(); ++slot) {
        ASSERT_EQ(t.CurrentList[slot], currentBefore[slot]) << "CurrentList slot " << slot;
    }
}

const Text kA = EntryLine("d", "a.txt", 1);
const Text kB = EntryLine("d", "b.txt", 2);
const Text kC = EntryLine("d", "c.txt", 3);
// kANew has the path of kA with another size and time. In ChangedFile it is reported as '+' and kA
// as '-', and OrderAndPairChanges later pairs the two.
const Text kANew = EntryLine("d", "a.txt", 4, {2003, 1, 5, 9, 5, 8});

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ClassifyChangesCase,
    testing::Values(
        ClassifyCase{"UnchangedUnderOneHundred", {kA, kB, kC}, {kA, kB, kC}, {}, 0},
        ClassifyCase{"NoFilesOnTheDrive", {kA, kB, kC}, {}, {kA + "-", kB + "-", kC + "-"}, 3},
        ClassifyCase{"EmptyBaseline", {}, {kA, kB, kC}, {kA + "+", kB + "+", kC + "+"}, 0},
        ClassifyCase{"BothEmpty", {}, {}, {}, 0},
        ClassifyCase{"ChangedFile", {kA, kB}, {kANew, kB}, {kANew + "+", kA + "-"}, 1},
        ClassifyCase{"LineTwiceInBaseline", {kA, kB, kA}, {kA, kB}, {kA + "-"}, 1},
        ClassifyCase{"LineTwiceInSurvey", {kA}, {kA, kA}, {kA + "+"}, 0},
        // Current positions 151 and up search windows behind the baseline's end marker; the
        // baseline's files, last in the survey, are found one by one afterwards.
        ClassifyCase{"SurveyOf500BaselineOf50", Files("old", 0, 49),
                     Join({Files("new", 0, 449), Files("old", 0, 49)}),
                     Marked(Files("new", 0, 449), '+'), 50},
        // 150 files added early: every later file lies outside its window and is found among
        // the left-overs, unreported.
        ClassifyCase{"ShiftOf150", Files("x", 0, 299),
                     Join({Files("x", 0, 9), Files("a", 0, 149), Files("x", 10, 299)}),
                     Marked(Files("a", 0, 149), '+'), 290},
        ClassifyCase{"ShiftBackOf150", Files("x", 0, 299),
                     Join({Files("x", 0, 9), Files("x", 160, 299)}),
                     Marked(Files("x", 10, 159), '-'), 290}),
    test::RowName());

struct OverflowCase {
    const char* label;
    int previousFiles;  // all different from the current ones
    int currentFiles;
    int32_t limit;
    const char* message;  // UTF-8; nullptr when the changes fit
};

class ClassifyChangesOverflow : public testing::TestWithParam<OverflowCase> {};

TEST_P(ClassifyChangesOverflow, RefusesChangesBeyondResultList) {
    const OverflowCase& c = GetParam();
    // The second capacity bounds ResultList; it is set to the case's limit so a few changes can
    // overflow it.
    ScopedTables tables(Capacities{32, c.limit, 16, 50, 10});
    LoadLists(Files("old", 1, c.previousFiles), Files("new", 1, c.currentFiles));
    TextTable& results = TheTables().ResultList;
    // Every slot is filled beforehand so the failure branch can prove that none of them was
    // overwritten.
    for (size_t slot = 0; slot < results.capacity(); ++slot) results[slot] = "earlier";
    RecordingProgressBar bar;

    if (c.message == nullptr) {
        ClassifyChanges(bar);
        // All names differ between the lists, so every file is a change: FitsExactly has 2 + 3 =
        // 5, which equals its limit.
        EXPECT_EQ(TheTables().ResultCount, c.previousFiles + c.currentFiles);
        return;
    }
    try {
        ClassifyChanges(bar);
        FAIL() << "no Failure";
    } catch (const Failure& failure) {
        // The message carries the full count: CountsEveryChange quotes 20 against a limit of 4, so
        // counting goes on past the point where the list is full.
        EXPECT_EQ(failure.message(), Sjis(c.message));
    }
    // On failure the count is zero, the first limit slots still read "earlier", and the bar's last
    // call has reset it to 0.
    EXPECT_EQ(TheTables().ResultCount, 0);
    EXPECT_EQ(Head(TheTables().ResultList, static_cast<size_t>(c.limit)),
              Lines(static_cast<size_t>(c.limit), "earlier"));
    EXPECT_EQ(bar.calls.back(), "pos 0");
}

INSTANTIATE_TEST_SUITE_P(
    Capacity, ClassifyChangesOverflow,
    testing::Values(OverflowCase{"FitsExactly", 2, 3, 5, nullptr},
                    OverflowCase{"OneTooMany", 3, 3, 5,
                                 "変更のあったファイルが多すぎます（6 件、上限 5 件）。"},
                    OverflowCase{"CountsEveryChange", 10, 10, 4,
                                 "変更のあったファイルが多すぎます（20 件、上限 4 件）。"}),
    test::RowName());

// Nothing depends on the standard capacities: lists of 35000 files and 24000 changes.
TEST(ClassifyChanges, LargerTablesHoldMore) {
    const Lines baseline = Files("x", 0, 34999);
    // Lists hold up to 40000 lines and results up to 30000, which is room for the 24000 changes.
    ScopedTables tables(Capacities{40000, 30000, 16, 50, 10});
    LoadLists(baseline, Join({Files("a", 0, 11999), Files("x", 0, 22999)}));
    NoProgressBar bar;
    ClassifyChanges(bar);
    // ListCount stays at all 35000 baseline lines, although 23000 of them reappear in the survey
    // behind the 12000 added ones.
    EXPECT_EQ(TheTables().ListCount, 35000);
    EXPECT_EQ(Results(),
              Join({Marked(Files("a", 0, 11999), '+'), Marked(Files("x", 23000, 34999), '-')}));
}

}  // namespace
}  // namespace kirafu

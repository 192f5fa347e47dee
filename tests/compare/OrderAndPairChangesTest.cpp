/*
 * Tests OrderAndPairChanges, which sorts the first ResultCount lines of ResultList by bytes and
 * turns two lines of one file into an overwrite marked with '!' and '*'. Each case fills
 * ResultList directly through LoadResults on small tables, then compares the whole list after the
 * call. The cases fix what counts as one file: paths compared with exact letter case, and lines
 * without the shape a survey writes never pairing. Two larger runs check that nothing past
 * ResultCount is touched, and that a sort split over two halves gives the order of one std::sort
 * and still pairs across the split.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "compare/OrderAndPairChanges.h"
#include "support/ListFixture.h"
#include "support/RowName.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label

using test::EntryLine;
using test::Lines;
using test::Results;

// ResultList holds 16 entries here, more than any case loads.
const Capacities kTables{8, 16, 8, 50, 10};

// ResultList and ResultCount from the entries.
void LoadResults(const Lines& entries) {
    WorkingTables& t = TheTables();
    // Only the first entries.size() slots are written; later slots keep whatever the tables hold.
    for (size_t i = 0; i < entries.size(); ++i) t.ResultList[i] = entries[i];
    t.ResultCount = static_cast<int32_t>(entries.size());
}

// Entry lines of folder "data" with a change mark.
Text Data(const std::string& name, int kb, char mark) {
    // Gives an entry line of folder "data" with the given size, ending in the mark as
    // ClassifyChanges would leave it.
    return EntryLine("data", name, kb) + mark;
}

struct PairCase {
    const char* label;
    Lines entries;   // as ClassifyChanges leaves them
    Lines expected;  // sorted and paired
};

class OrderAndPairChangesCase : public testing::TestWithParam<PairCase> {};

TEST_P(OrderAndPairChangesCase, SortsAndMarksOverwrites) {
    test::ScopedTables tables(kTables);
    LoadResults(GetParam().entries);
    OrderAndPairChanges();
    EXPECT_EQ(Results(), GetParam().expected);
}

const Text kSo = "\x83\x5C";  // ソ: its lead byte is above every ASCII byte

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, OrderAndPairChangesCase,
    testing::Values(
        PairCase{"NoEntries", {}, {}},
        PairCase{"OneEntry", {Data("a.txt", 1, '-')}, {Data("a.txt", 1, '-')}},
        PairCase{"NewLineSortsFirst",
                 {Data("c.txt", 3, '-'), Data("c.txt", 2, '+')},
                 {Data("c.txt", 2, '*'), Data("c.txt", 3, '!')}},
        PairCase{"OldLineSortsFirst",
                 {Data("c.txt", 3, '+'), Data("c.txt", 2, '-')},
                 {Data("c.txt", 2, '!'), Data("c.txt", 3, '*')}},
        PairCase{"AddedAndDeletedOtherFiles",
                 {Data("b.txt", 1, '-'), Data("a.txt", 1, '+')},
                 {Data("a.txt", 1, '+'), Data("b.txt", 1, '-')}},
        PairCase{"BothAdded",
                 {Data("c.txt", 2, '+'), Data("c.txt", 3, '+')},
                 {Data("c.txt", 2, '*'), Data("c.txt", 3, '!')}},
        PairCase{"BothDeleted",
                 {Data("c.txt", 2, '-'), Data("c.txt", 3, '-')},
                 {Data("c.txt", 2, '!'), Data("c.txt", 3, '*')}},
        PairCase{"ThreeOfOneFile",
                 {Data("c.txt", 4, '+'), Data("c.txt", 3, '+'), Data("c.txt", 2, '-')},
                 {Data("c.txt", 2, '!'), Data("c.txt", 3, '!'), Data("c.txt", 4, '*')}},
        PairCase{"FolderWithFullStopAndBlank",
                 {EntryLine("data.old files", "b.txt", 1) + '-',
                  EntryLine("data.old files", "a.txt", 1) + '+'},
                 {EntryLine("data.old files", "a.txt", 1) + '*',
                  EntryLine("data.old files", "b.txt", 1) + '!'}},
        PairCase{"NameWithMoreCharacters",
                 {Data("a.txt2", 1, '-'), Data("a.txt", 1, '+')},
                 {Data("a.txt", 1, '*'), Data("a.txt2", 1, '!')}},
        PairCase{"DifferOnlyAtFullStop",
                 {Data("a_txt", 1, '-'), Data("a.txt", 1, '+')},
                 {Data("a.txt", 1, '*'), Data("a_txt", 1, '!')}},
        PairCase{"LetterCaseChanged",
                 {Data("c.txt", 1, '-'), Data("C.TXT", 1, '+')},
                 {Data("C.TXT", 1, '+'), Data("c.txt", 1, '-')}},
        // Entries no survey makes (pieces of a damaged baseline) never pair.
        PairCase{
            "NoFullStop", {"C:\\abc-", "C:\\abc+", "-", "-"}, {"-", "-", "C:\\abc+", "C:\\abc-"}},
        PairCase{"NoBlankAfterFullStop", {"C:\\a.b-", "C:\\a.b+"}, {"C:\\a.b+", "C:\\a.b-"}},
        PairCase{"UnsignedBytesPrefixFirst",
                 {Data(kSo + ".txt", 1, '+'), Data("z.txt", 1, '+'), Data("A.txt", 1, '-'),
                  "C:\\ab-x", "C:\\ab-"},
                 {"C:\\ab-", "C:\\ab-x", Data("A.txt", 1, '-'), Data("z.txt", 1, '+'),
                  Data(kSo + ".txt", 1, '+')}}),
    test::RowName());

// The two lines would pair if both were read. With ResultCount at 1 both stay unchanged, so the
// call reads nothing past the count, and a single line is left as it is.
TEST(OrderAndPairChanges, ReadsNothingFromResultCountOn) {
    test::ScopedTables tables(kTables);
    LoadResults({Data("a.txt", 1, '+'), Data("a.txt", 2, '-')});
    TheTables().ResultCount = 1;
    OrderAndPairChanges();
    EXPECT_EQ(TheTables().ResultList[0], Data("a.txt", 1, '+'));
    EXPECT_EQ(TheTables().ResultList[1], Data("a.txt", 2, '-'));
}

// Enough results for the two halves sorted on two cores and merged: the order of one sort, and
// the overwrites paired across the middle too.
TEST(OrderAndPairChanges, ManyResultsSortAsOne) {
    // The default capacities are used here because the small kTables could not hold 40000 results.
    test::ScopedTables tables(Capacities::Default());
    Lines entries;
    std::mt19937 random(7);
    // The "_i" suffix makes each name unique, so only pair.txt has two lines. The random prefix
    // scatters the names so the sort has real work.
    for (int i = 0; i < 40000; ++i)
        entries.push_back(Data(
            "f" + std::to_string(random() % 1000) + "_" + std::to_string(i) + ".txt", i % 7, '+'));
    // An overwritten file whose two lines start out in different halves.
    entries[3] = Data("pair.txt", 1, '+');
    // Slots 3 and 39000 start in different halves of the 40000 lines.
    entries[39000] = Data("pair.txt", 2, '-');
    LoadResults(entries);
    OrderAndPairChanges();
    Lines expected = entries;
    // std::sort on std::string compares bytes as unsigned char, the order UnsignedBytesPrefixFirst
    // expects.
    std::sort(expected.begin(), expected.end());
    const auto pair = std::find(expected.begin(), expected.end(), Data("pair.txt", 1, '+'));
    ASSERT_NE(pair, expected.end());
    // The 1 KB '+' line sorts just before the 2 KB '-' line. As in NewLineSortsFirst, they become
    // '*' and '!'.
    ASSERT_EQ(*(pair + 1), Data("pair.txt", 2, '-'));
    pair->back() = '*';
    (pair + 1)->back() = '!';
    // Only the first entries.size() slots are compared.
    EXPECT_TRUE(test::Slots(TheTables().ResultList, 0, entries.size()) == expected);
}

}  // namespace
}  // namespace kirafu

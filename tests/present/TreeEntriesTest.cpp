// Reading a result tree back into its entries (for a past log's JSON).
#include <gtest/gtest.h>

#include "platform/NameCodec.h"
#include "present/ResultTree.h"
#include "present/TreeEntries.h"
#include "support/ResultExamples.h"

namespace kirafu::test {
namespace {

using TreeEntriesTest = TablesTest;

std::vector<std::string> ReadBack() {
    std::vector<std::string> lines = ShownLines();
    return TreeEntries(std::vector<std::string_view>(lines.begin(), lines.end()));
}

TEST_F(TreeEntriesTest, TheExampleTreeGivesItsEntries) {
    const std::vector<std::string> entries(kExampleEntries.begin(), kExampleEntries.end());
    BuildAfterSurvey(entries);
    EXPECT_EQ(ReadBack(), SjisAll(entries));
}

// An entry without a drive part: the tree's first heading is then a folder's, labelled as the
// drive's (found by fuzzing).
TEST_F(TreeEntriesTest, AFolderHeadingLabelledAsTheDrive) {
    BuildAfterSurvey({"\\9\\a", "\\9\\b"});
    ASSERT_EQ(ShownLines().at(0), Sjis("├─9<Drive>"));
    EXPECT_EQ(ReadBack(), (std::vector<std::string>{"\\9\\a", "\\9\\b"}));
}

TEST_F(TreeEntriesTest, OtherLinesGiveNothing) {
    const std::string header = Sjis("99/01/23 10:15:30から 99/01/30 9:05:07まで");
    const std::string message = Sjis("変更のあったファイルはありません。");
    EXPECT_TRUE(TreeEntries({header, message, ""}).empty());
}

}  // namespace
}  // namespace kirafu::test

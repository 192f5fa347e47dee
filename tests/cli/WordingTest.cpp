// The command line's own words in Japanese and in English, and how values are put into them.
#include <gtest/gtest.h>

#include <string>

#include "cli/Wording.h"

namespace kirafu::cli {
namespace {

const Wording& kJapanese = WordingOf(Language::kJapanese);
const Wording& kEnglish = WordingOf(Language::kEnglish);

int Holes(std::string_view pattern) {
    int holes = 0;
    for (size_t at = pattern.find("{}"); at != std::string_view::npos;
         at = pattern.find("{}", at + 2))
        ++holes;
    return holes;
}

// A text with a value in one language has it in the other too, or a value would go missing.
TEST(Wording, BothLanguagesTakeTheSameValues) {
    for (const char* Wording::*text :
         {&Wording::usage, &Wording::unknownOption, &Wording::noCommand, &Wording::unknownCommand,
          &Wording::tooManyArguments, &Wording::showNeedsLog, &Wording::jsonNeedsStartOrShow,
          &Wording::notADriveLetter, &Wording::currentFolderOffTheDrives,
          &Wording::fileOffTheDrives, &Wording::cannotWriteOutput, &Wording::baselineUpdated,
          &Wording::oneFile, &Wording::files, &Wording::surveying, &Wording::comparing}) {
        SCOPED_TRACE(kEnglish.*text);
        EXPECT_EQ(Holes(kJapanese.*text), Holes(kEnglish.*text));
        EXPECT_STRNE(kJapanese.*text, kEnglish.*text);
    }
}

TEST(Wording, FillPutsTheValuesInOrder) {
    EXPECT_EQ(Fill("a {} b {}.", {"1", "2"}), "a 1 b 2.");
    // What the user typed may hold "{}" itself: it is shown as typed, never filled in turn.
    EXPECT_EQ(Fill("unknown option: {}", {"--{}"}), "unknown option: --{}");
    EXPECT_EQ(Fill("{}{}", {"{}", "x"}), "{}x");
    EXPECT_EQ(Fill("no value", {}), "no value");
}

TEST(Wording, CountsFiles) {
    EXPECT_EQ(FileCount(1, kEnglish), "1 file");
    EXPECT_EQ(FileCount(0, kEnglish), "0 files");
    EXPECT_EQ(FileCount(30000, kEnglish), "30000 files");
    EXPECT_EQ(FileCount(1, kJapanese), "1 ファイル");
    EXPECT_EQ(FileCount(2, kJapanese), "2 ファイル");
}

// The Japanese words stay the ones the program always said.
TEST(Wording, JapaneseUntilAnotherLanguageIsChosen) {
    EXPECT_EQ(&Words(), &kJapanese);
    EXPECT_EQ(Fill(kJapanese.baselineUpdated, {"T:\\Kirafu\\zenkaidt.txt", FileCount(3)}),
              "基準ファイル T:\\Kirafu\\zenkaidt.txt を更新しました（3 ファイル）");
}

}  // namespace
}  // namespace kirafu::cli

// kirafu-cli speaks Japanese under a Japanese locale and English under any other; the system's
// own texts (the tree, the log, its messages) are Japanese under both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "platform/NameCodec.h"
#include "support/RowName.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

struct SpokenCase {
    const char* label;
    std::vector<std::string> locale;
    std::vector<std::string> args;
    int code;
    std::string out;  // standard output begins so
    std::string err;  // standard error begins so
};

class SpokenLanguageTest : public CliRun, public ::testing::WithParamInterface<SpokenCase> {};

TEST_P(SpokenLanguageTest, SpeaksTheLocalesLanguage) {
    const SpokenCase& c = GetParam();
    locale = c.locale;
    ProgramRun o = Run(c.args);
    EXPECT_EQ(o.code, c.code) << o.err;
    EXPECT_TRUE(o.out.starts_with(c.out)) << o.out;
    EXPECT_TRUE(o.err.starts_with(c.err)) << o.err;
}

const std::string kJapaneseUsage = "使い方: kirafu-cli [オプション] コマンド [引数]\n";
const std::string kEnglishUsage = "Usage: kirafu-cli [options] command [argument]\n";

INSTANTIATE_TEST_SUITE_P(
    Rows, SpokenLanguageTest,
    ::testing::Values(
        SpokenCase{"JapaneseHelp", kJapaneseLocale, {"--help"}, 0, kJapaneseUsage, ""},
        SpokenCase{"EnglishHelp", kEnglishLocale, {"--help"}, 0, kEnglishUsage, ""},
        // Whatever the locale's encoding, the text comes as the program always wrote it.
        SpokenCase{"EucJpLocale", LocaleOf("ja_JP.eucJP"), {"--help"}, 0, kJapaneseUsage, ""},
        SpokenCase{"AmericanLocale", LocaleOf("en_US.UTF-8"), {"--help"}, 0, kEnglishUsage, ""},
        SpokenCase{"LcAllBeforeLang",
                   {"LC_ALL=C", "LC_MESSAGES=", "LANG=ja_JP.UTF-8"},
                   {"--help"},
                   0,
                   kEnglishUsage,
                   ""},
        SpokenCase{"LcMessagesBeforeLang",
                   {"LC_ALL=", "LC_MESSAGES=ja_JP.UTF-8", "LANG=C"},
                   {"--help"},
                   0,
                   kJapaneseUsage,
                   ""},
        SpokenCase{"JapaneseUsageError",
                   kJapaneseLocale,
                   {"frobnicate"},
                   2,
                   "",
                   "kirafu-cli: 不明なコマンドです: frobnicate\n" + kJapaneseUsage},
        SpokenCase{"EnglishUsageError",
                   kEnglishLocale,
                   {"frobnicate"},
                   2,
                   "",
                   "kirafu-cli: unknown command: frobnicate\n" + kEnglishUsage},
        SpokenCase{"EnglishUnknownOption",
                   kEnglishLocale,
                   {"start", "--fast"},
                   2,
                   "",
                   "kirafu-cli: unknown option: --fast\n" + kEnglishUsage},
        SpokenCase{"EnglishBadDrive",
                   kEnglishLocale,
                   {"update", "12"},
                   2,
                   "",
                   "kirafu-cli: not a drive letter (such as C or d:): 12\n"},
        SpokenCase{"EnglishJsonOutOfPlace",
                   kEnglishLocale,
                   {"drives", "--json"},
                   2,
                   "",
                   "kirafu-cli: --json goes with start and show only\n"}),
    RowName());

// The note after update is the program's own, said only by the command line.
TEST_F(CliRun, UpdateSaysItsNoteInTheLocalesLanguage) {
    drive.MakeFile("a.txt");
    locale = kJapaneseLocale;
    ProgramRun o = Run({"update", "T"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, "基準ファイル T:\\Kirafu\\zenkaidt.txt を更新しました（1 ファイル）\n");
    locale = kEnglishLocale;
    o = Run({"update", "T"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, "updated the baseline file T:\\Kirafu\\zenkaidt.txt (2 files)\n");
}

// Under an English locale the result, the log and the system's messages stay as they are.
TEST_F(CliRun, TheSystemsTextsStayJapaneseInEnglish) {
    drive.MakeFile("a.txt");
    locale = kEnglishLocale;
    ProgramRun o = Run({"start", "T", "--color=never"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_NE(o.out.find("総ファイル数＝0\n変更のあったファイルはありません。\n"),
              std::string::npos)
        << o.out;
    EXPECT_NE(LogBytes().find(Sjis("変更のあったファイルはありません。")), std::string::npos);
    drive.MakeFile("Kirafu/zenkaidt.txt");
    o = Run({"show", "Kirafu/zenkaidt.txt"});
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("このファイルは開けません。"), std::string::npos) << o.err;
}

}  // namespace
}  // namespace kirafu::test

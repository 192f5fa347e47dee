// The language a program's own words are in, by the locale variables as POSIX picks the locale
// of messages.
#include <gtest/gtest.h>

#include "platform/Language.h"
#include "support/RowName.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by name

// kNone is the answer for rows where no variable gives a language.
constexpr std::optional<Language> kNone = std::nullopt;
constexpr Language kJa = Language::kJapanese, kEn = Language::kEnglish;

// The variables come in the order LC_ALL, LC_MESSAGES, LANG, as the LcAllBeforeTheOthers and
// LcMessagesBeforeLang rows show.
struct LocaleCase {
    const char* label;
    LocaleVariables variables;
    std::optional<Language> language;
};

class LanguageOfLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

// Each row's variables are passed to LanguageOfLocale, which must return the row's language, or
// nothing.
TEST_P(LanguageOfLocaleTest, PicksAsPosixDoes) {
    EXPECT_EQ(LanguageOfLocale(GetParam().variables), GetParam().language);
}

// The first variable that is set and not empty decides the language. In EmptyLcAllPassedOver, the
// empty LC_ALL is skipped, so LANG ja_JP.UTF-8 gives Japanese. Any ja locale is Japanese whatever
// its codeset, while C, POSIX and others such as de_DE give English.
INSTANTIATE_TEST_SUITE_P(
    Rows, LanguageOfLocaleTest,
    ::testing::Values(
        LocaleCase{"JapaneseUtf8", {{}, {}, "ja_JP.UTF-8"}, kJa},
        LocaleCase{"JapaneseEucJp", {{}, {}, "ja_JP.eucJP"}, kJa},
        LocaleCase{"JapaneseShiftJis", {{}, {}, "ja_JP.SJIS"}, kJa},
        LocaleCase{"JapaneseAlone", {{}, {}, "ja"}, kJa}, LocaleCase{"C", {{}, {}, "C"}, kEn},
        LocaleCase{"CUtf8", {{}, {}, "C.UTF-8"}, kEn}, LocaleCase{"Posix", {{}, {}, "POSIX"}, kEn},
        LocaleCase{"AmericanEnglish", {{}, {}, "en_US.UTF-8"}, kEn},
        LocaleCase{"German", {{}, {}, "de_DE.UTF-8"}, kEn},
        LocaleCase{"NoneSet", {{}, {}, {}}, kNone}, LocaleCase{"AllEmpty", {"", "", ""}, kNone},
        LocaleCase{"LcAllBeforeTheOthers", {"C", "ja_JP.UTF-8", "ja_JP.UTF-8"}, kEn},
        LocaleCase{"LcAllJapanese", {"ja_JP.UTF-8", "C", "C"}, kJa},
        LocaleCase{"LcMessagesBeforeLang", {{}, "ja_JP.UTF-8", "en_US.UTF-8"}, kJa},
        LocaleCase{"LcMessagesEnglish", {{}, "C", "ja_JP.UTF-8"}, kEn},
        LocaleCase{"EmptyLcAllPassedOver", {"", {}, "ja_JP.UTF-8"}, kJa},
        LocaleCase{"EmptyLcMessagesPassedOver", {{}, "", "ja_JP.UTF-8"}, kJa}),
    test::RowName());

}  // namespace
}  // namespace kirafu

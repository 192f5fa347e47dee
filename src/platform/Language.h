// The language the user reads, for the words a program says of its own. The texts the program
// stores or shows in its window (the tree, the logs, the baseline, its messages) are Japanese
// whatever it is.
#pragma once

#include <optional>
#include <string_view>

namespace kirafu {

enum class Language { kJapanese, kEnglish };

// The locale variables, each unset (nothing) or set to a value.
struct LocaleVariables {
    std::optional<std::string_view> lcAll, lcMessages, lang;
};

// The language of the locale of messages, picked as POSIX picks it: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty; Japanese when its value starts with "ja"
// (ja_JP.UTF-8, ja_JP.eucJP, ja), English for any other ("C", "POSIX", "en_US.UTF-8").
// Nothing when none of them is set and not empty.
std::optional<Language> LanguageOfLocale(const LocaleVariables& variables);

// The same, of this process's environment.
std::optional<Language> LanguageOfEnvironment();

// The user's language (backend): the locale variables' where one is set; else English on Linux
// (the C locale, as under cron), and on Windows Japanese when the user's display language is.
Language UserLanguage();

}  // namespace kirafu

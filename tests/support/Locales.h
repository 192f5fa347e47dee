// The locale variables that make kirafu-cli speak one language whatever the tests' own
// environment says: LC_ALL and LC_MESSAGES set empty (taken as unset), LANG naming the locale.
#pragma once

#include <string>
#include <vector>

namespace kirafu::test {

// As "NAME=VALUE" items to add to a program's environment.
inline std::vector<std::string> LocaleOf(const std::string& lang) {
    return {"LC_ALL=", "LC_MESSAGES=", "LANG=" + lang};
}

inline const std::vector<std::string> kJapaneseLocale = LocaleOf("ja_JP.UTF-8");
inline const std::vector<std::string> kEnglishLocale = LocaleOf("C");

// The same as assignments before a command in a POSIX shell, a space after each.
inline std::string ShellAssignments(const std::vector<std::string>& items) {
    std::string words;
    for (const std::string& item : items) {
        const size_t equals = item.find('=');
        words += item.substr(0, equals + 1) + "'" + item.substr(equals + 1) + "' ";
    }
    return words;
}

}  // namespace kirafu::test

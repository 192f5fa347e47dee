/*
 * Picks the user's language from the locale variables in the order LC_ALL, LC_MESSAGES, LANG; the
 * environment form reads them and hands views to the same rule.
 */
#include "platform/Language.h"

#include <string>

#include "platform/Program.h"

namespace kirafu {

std::optional<Language> LanguageOfLocale(const LocaleVariables& variables) {
    for (const std::optional<std::string_view>& value :
         {variables.lcAll, variables.lcMessages, variables.lang}) {
        if (!value || value->empty()) continue;
        // Only the first set, non-empty value counts: LANG=ja_JP.UTF-8 under LC_ALL=C gives
        // English.
        return value->starts_with("ja") ? Language::kJapanese : Language::kEnglish;
    }
    return std::nullopt;
}

std::optional<Language> LanguageOfEnvironment() {
    // Held in locals so that the views built below stay valid through the call.
    const std::optional<std::string> lcAll = EnvironmentValue("LC_ALL");
    const std::optional<std::string> lcMessages = EnvironmentValue("LC_MESSAGES");
    const std::optional<std::string> lang = EnvironmentValue("LANG");
    auto view = [](const std::optional<std::string>& s) -> std::optional<std::string_view> {
        if (!s) return std::nullopt;
        return std::string_view(*s);
    };
    return LanguageOfLocale({view(lcAll), view(lcMessages), view(lang)});
}

}  // namespace kirafu

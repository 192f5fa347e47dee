#include "platform/Language.h"

namespace kirafu {

// Without locale variables a program runs in the C locale, whose messages are English.
Language UserLanguage() {
    return LanguageOfEnvironment().value_or(Language::kEnglish);
}

}  // namespace kirafu

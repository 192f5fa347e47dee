#include "platform/Language.h"

#include <windows.h>

namespace kirafu {

// Windows users set no locale variables; a Unix-like shell on Windows (MSYS2, Cygwin, Git Bash)
// sets them, and then they decide as on Linux. Else the language the user chose for Windows'
// own menus and messages.
Language UserLanguage() {
    if (const std::optional<Language> named = LanguageOfEnvironment()) return *named;
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::kJapanese
                                                                      : Language::kEnglish;
}

}  // namespace kirafu

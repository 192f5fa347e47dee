// What kirafu-cli says in its own words, in the user's language: the help, the errors in how it
// was called, its progress lines and its note after update. What the system itself shows (the
// tree, the log, the messages the window shows too, the reasons of failures) stays Japanese.
//
// All texts are UTF-8. "{}" in a text stands for a value, filled in by Fill in order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/Language.h"

namespace kirafu::cli {

struct Wording {
    const char* usage;
    // Errors in how the program was called; "{}" is what the user typed.
    const char* unknownOption;
    const char* noCommand;
    const char* unknownCommand;
    const char* tooManyArguments;
    const char* showNeedsLog;
    const char* jsonNeedsStartOrShow;
    const char* notADriveLetter;
    const char* currentFolderOffTheDrives;
    const char* fileOffTheDrives;
    // "{}" is the reason, in the system's words.
    const char* cannotWriteOutput;
    // After update: the baseline file and the count of its files (FileCount).
    const char* baselineUpdated;
    // A count of files: one, and any other number.
    const char* oneFile;
    const char* files;
    // The progress lines' first words.
    const char* surveying;
    const char* comparing;
};

// The wording of a language.
const Wording& WordingOf(Language language);

// The wording the program speaks in: Japanese until SpeakIn chose another.
const Wording& Words();
void SpeakIn(Language language);

// The pattern with each "{}" replaced by the next value.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// "1 file", "12 files" in the wording's words.
std::string FileCount(int64_t count, const Wording& words = Words());

}  // namespace kirafu::cli

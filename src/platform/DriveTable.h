// The drive table: which host folder each drive letter names.
//
// KIRAFU_DRIVES, when set and not empty, gives the table outright as "C=/;D=/media/usb" (letters
// in either case, ";"-separated). Otherwise the system gives it (SystemDriveTable): on Linux C:
// is "/" and the other letters name the mounted filesystems and the user's home folder, each
// keeping the letter it was first given (posix/DriveLetters.h, posix/LetterMemoryFile.h).
//
// A drive path is a Shift-JIS text "X:\folder\name" (or "X:" for the root); a host path is the
// bytes the operating system takes. The table's letters are upper case and RootOf takes either
// case; the program writes drive letters in upper case everywhere. A letter not in the table
// names a drive without a readable medium.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kirafu {

struct Drive {
    char letter;       // upper case
    std::string root;  // host folder, absolute, without a trailing "/" except for "/" itself
};

class DriveTable {
  public:
    // A table of these drives (upper-case letters, each once), listed by letter.
    static DriveTable FromDrives(std::vector<Drive> drives);
    // A table from a KIRAFU_DRIVES value. An item that is not LETTER=ABSOLUTE-FOLDER, or
    // repeats a letter (the first one counts), is left out and named in a Shift-JIS warning
    // added to *warnings; empty items are passed over. isFolder, when given, tells whether a
    // host folder exists, so that a folder name cut at a ";" can be told as such.
    static DriveTable FromSetting(std::string_view setting,
                                  std::vector<std::string>* warnings = nullptr,
                                  const std::function<bool(const std::string&)>& isFolder = {});

    // Listed by letter.
    const std::vector<Drive>& drives() const { return drives_; }
    // The host root of a drive letter (either case), if the table has it.
    std::optional<std::string> RootOf(char letter) const;

    // "X:\a\b" (Shift-JIS) to the host path, or nothing when the letter is not in the table.
    // Splits at "\" only between characters, so the second byte of a Shift-JIS character is
    // never a separator.
    std::optional<std::string> ToHostPath(std::string_view drivePath) const;
    // The host names of the parts of "X:\a\b" below the drive root ({"a", "b"}), or nothing
    // when the letter is not in the table or a part is "..".
    std::optional<std::vector<std::string>> HostPartsOf(std::string_view drivePath) const;
    // A host path to drive form: the drive whose root is the longest prefix of the path. The
    // letter is written upper case. Nothing when no drive holds the path.
    std::optional<std::string> ToDrivePath(std::string_view hostPath) const;

  private:
    std::vector<Drive> drives_;
};

// A host folder without its trailing "/" (except for "/" itself).
std::string NormalizeRoot(std::string root);

// The last part of a drive path (after its last "\" between characters): the file's name.
std::string_view FileNameOf(std::string_view drivePath);

struct DriveTableLoad {
    DriveTable table;
    std::vector<std::string> warnings;  // Shift-JIS, to be shown to the user
};

// The table from KIRAFU_DRIVES, or the default table with remembered letters (and the memory
// brought up to date). Never throws: what goes wrong is told in the warnings.
DriveTableLoad LoadDriveTable();
// The table this system gives when KIRAFU_DRIVES sets none: the backend's.
DriveTableLoad SystemDriveTable();

// Loads the table into the process-wide slot and returns its warnings.
std::vector<std::string> LoadTheDrives();

// The process-wide table; loaded on first use (its warnings unseen) when LoadTheDrives has not
// run. Tests may replace it.
const DriveTable& TheDrives();
void SetDrives(DriveTable table);

}  // namespace kirafu

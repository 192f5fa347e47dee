// The drive root a command works beneath.
//
// A command opens its drive's root once, from the host folder the drive table gives, and every
// step after that (the walk, the data folder, the baseline, the result log) works beneath that
// descriptor: nothing is looked up from the top again, so a drive swapped or remounted meanwhile
// is never read or written in the place of the one the command began on, and no path the
// program builds depends on the system's path limit. When the hold ends the descriptor is
// closed: nothing of the drive stays in use between commands.
//
// Holds nest: a hold of the letter already held (the survey's, inside a command's) shares the
// one open. One drive is held at a time. The holder is the command's thread; other threads of
// the command (the baseline read ahead) may use the held root while the hold lives.
#pragma once

#include <string>

#include "platform/FileSystem.h"

namespace kirafu {

class DriveRootHold {
  public:
    // Holds the root of drive `letter` (either case) open until the object goes, or shares the
    // hold already made for that letter. Never throws: error() tells what went wrong.
    explicit DriveRootHold(char letter);
    ~DriveRootHold();
    DriveRootHold(const DriveRootHold&) = delete;
    DriveRootHold& operator=(const DriveRootHold&) = delete;

    // Nothing when the root is held; otherwise why not (kNotFound for a letter not in the
    // drive table).
    const SystemError& error() const { return error_; }
    // Throws the Failure that says why the drive cannot be used; nothing when it is held.
    void ThrowIfUnavailable() const;

  private:
    char letter_;
    SystemError error_;
    bool shared_ = false;
};

// The root held for `letter` (either case) and what identifies it, valid while the hold lasts;
// nullptr when that drive is not held.
struct HeldRoot {
    Handle folder;
    FolderIdentity identity;
};
const HeldRoot* HeldRootOf(char letter);
// Throws Failure when `letter`'s drive is held and its host folder no longer leads to the root
// held open (another medium mounted there, the folder replaced): a command then stops rather
// than go on with another drive's files. Nothing when the drive is not held.
void CheckHeldRootUnchanged(char letter);

}  // namespace kirafu

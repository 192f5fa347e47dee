// The drive a command works on, from its first step to its last.
//
// Start and Update begin by making one: it opens the drive's root once (every later step works
// beneath it, see platform/DriveRoot.h), makes the data folder \Kirafu\ when the drive has none,
// checks that a file can be made in it, takes an exclusive lock on it and removes what a killed
// run left there. So a drive where the program cannot keep its files is refused before the walk,
// not after it, and a second run on the same drive stops at once with a message; it does not
// wait. When the object goes, the lock and the root are let go: nothing of the drive stays in
// use between commands.
#pragma once

#include "platform/DriveRoot.h"
#include "platform/Handle.h"

namespace kirafu {

class CommandDrive {
  public:
    // Throws Failure with the reason: a letter not in the drive table, a root that cannot be
    // opened, a data folder that cannot be made or written, another run holding the drive.
    explicit CommandDrive(char letter);
    CommandDrive(const CommandDrive&) = delete;
    CommandDrive& operator=(const CommandDrive&) = delete;

  private:
    DriveRootHold root_;
    Handle lock_;  // holds the data folder's lock
};

}  // namespace kirafu

// The state file that keeps the remembered drive letters (LetterMemory.h for its text).
//
// Its folder is $XDG_STATE_HOME/kirafu when XDG_STATE_HOME is an absolute path, else
// /var/lib/kirafu for root, else <home>/.local/state/kirafu. The file is "drive-letters" in it;
// "drive-letters.lock" beside it is locked (flock) from the reading to the writing, so that two
// runs starting at once do not lose each other's letters. The file is replaced whole: a
// temporary file in the same folder, synced, renamed over it. A damaged file is moved aside to
// "drive-letters.damaged" (the last one kept) and the memory starts afresh.
#pragma once

#include <string>
#include <vector>

#include "platform/posix/LetterMemory.h"

namespace kirafu {

// The folder by the rules above; "" when there is none (no usable home).
std::string LetterMemoryFolder(const char* xdgStateHome, const std::string& home, bool asRoot);

class LetterMemoryFile {
  public:
    // Makes the folder as needed (mode 0700), takes the lock (waiting a few seconds at most)
    // and reads the memory. What goes wrong is added to warnings (Shift-JIS) or, when it keeps
    // the memory from being kept, told by Keep.
    LetterMemoryFile(std::string folder, std::vector<std::string>& warnings);
    ~LetterMemoryFile();  // releases the lock
    LetterMemoryFile(const LetterMemoryFile&) = delete;
    LetterMemoryFile& operator=(const LetterMemoryFile&) = delete;

    // The memory read (empty when there was none).
    const LetterMemory& memory() const { return memory_; }
    // Writes memory when it differs from what was read. When it cannot, adds a warning that the
    // letters could not be remembered and why.
    void Keep(const LetterMemory& memory, std::vector<std::string>& warnings);

  private:
    void Open(std::vector<std::string>& warnings);
    void Fail(const std::string& path, std::string reason);
    void Read(std::vector<std::string>& warnings);

    std::string folder_;
    int lock_ = -1;
    LetterMemory memory_;
    std::string failure_;  // Shift-JIS: why the memory cannot be kept; "" when it can
};

}  // namespace kirafu

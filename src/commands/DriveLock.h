// One run at a time on a drive: Start and Update hold an exclusive lock on the drive's data
// folder \Kirafu\ (made for the purpose when the drive has none) from beginning to end, or on
// the drive's root where no data folder can be made. A second run finds the lock taken and
// stops at once with a message; it does not wait.
#pragma once

#include <string_view>

namespace kirafu {

class DriveLock {
  public:
    // Throws Failure when another run holds the drive. A drive that cannot be locked at all (a
    // letter not in the drive table, a missing root) is left to fail in the command itself.
    explicit DriveLock(std::string_view driveRoot);
    ~DriveLock();
    DriveLock(const DriveLock&) = delete;
    DriveLock& operator=(const DriveLock&) = delete;

  private:
    int fd_ = -1;
};

}  // namespace kirafu

// A small ext4 image mounted through a loop device at a folder: a real filesystem a test can
// mount, unmount (and so find busy) and swap, as a user does with a USB stick. Needs root and
// loop devices; where the machine does not allow it, ok() is false and the test skips.
#pragma once

#include <string>

namespace kirafu::test {

class LoopMount {
  public:
    // Makes an image of `megabytes` beside the mount point (a file of its own each time) and
    // mounts it there; the folder is made when missing.
    explicit LoopMount(std::string mountPoint, int megabytes = 8);
    // Unmounts (lazily when still busy) and removes the image.
    ~LoopMount();
    LoopMount(const LoopMount&) = delete;
    LoopMount& operator=(const LoopMount&) = delete;

    bool ok() const { return ok_; }
    const std::string& mountPoint() const { return mountPoint_; }
    // Unmounts as a user does, without force or laziness: false (and still mounted) when the
    // filesystem is in use.
    bool Unmount();
    // Detaches it at once even while in use, as a pulled stick is.
    void UnmountLazily();
    bool Mount();

  private:
    std::string mountPoint_;
    std::string image_;
    bool ok_ = false;
    bool mounted_ = false;
};

}  // namespace kirafu::test

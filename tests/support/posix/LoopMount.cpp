/*
 * Backs each LoopMount with an ext4 image file made by truncate and mkfs.ext4 and mounted with
 * mount -o loop, through shell commands whose output is discarded. mounted_ records whether the
 * folder is mounted now, so the destructor knows what to undo.
 */
#include "support/posix/LoopMount.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace kirafu::test {

namespace fs = std::filesystem;

namespace {

bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

LoopMount::LoopMount(std::string mountPoint, int megabytes) : mountPoint_(std::move(mountPoint)) {
    static int images = 0;
    // A counter shared by all instances names each image apart: the second made for /mnt/x is
    // /mnt/x-2.img.
    image_ = mountPoint_ + "-" + std::to_string(++images) + ".img";
    // Without root nothing is made and ok_ stays false.
    if (geteuid() != 0) return;
    std::error_code ec;
    fs::create_directories(mountPoint_, ec);
    if (!Run("truncate -s " + std::to_string(megabytes) + "M '" + image_ + "'") ||
        !Run("mkfs.ext4 -q -F '" + image_ + "'"))
        return;
    ok_ = Mount();
}

LoopMount::~LoopMount() {
    // A plain unmount is tried first, and a lazy one only when that fails.
    if (mounted_ && !Unmount()) UnmountLazily();
    std::error_code ec;
    fs::remove(image_, ec);
}

bool LoopMount::Mount() {
    mounted_ = Run("mount -o loop '" + image_ + "' '" + mountPoint_ + "'");
    return mounted_;
}

bool LoopMount::Unmount() {
    if (umount2(mountPoint_.c_str(), 0) != 0) return false;
    mounted_ = false;
    return true;
}

void LoopMount::UnmountLazily() {
    if (umount2(mountPoint_.c_str(), MNT_DETACH) == 0) mounted_ = false;
}

}  // namespace kirafu::test

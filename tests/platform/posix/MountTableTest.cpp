/*
 * Tests ParseMountInfo, which splits text in the format of /proc/self/mountinfo into entries, and
 * CountsAsDrive, which decides whether an entry counts as a drive. Each row gives one line with
 * its expected fields, or marks the line as one that must be dropped. A second test shows that bad
 * lines are skipped without stopping the parse and that the input order is kept.
 */
#include <gtest/gtest.h>

#include "platform/posix/MountTable.h"
#include "support/RowName.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label

// When parsed is false, entry and counts are not checked. The fields of entry are major, minor,
// root, mount point, type and source, in that order.
struct MountRow {
    const char* label;
    std::string line;
    bool parsed;
    MountEntry entry;
    bool counts;
};

class MountInfoLine : public ::testing::TestWithParam<MountRow> {};

TEST_P(MountInfoLine, IsTakenApart) {
    const MountRow& r = GetParam();
    // A line feed is added because a real file ends each line with one.
    std::vector<MountEntry> entries = ParseMountInfo(r.line + "\n");
    ASSERT_EQ(entries.size(), r.parsed ? 1u : 0u);
    if (!r.parsed) return;
    const MountEntry& e = entries[0];
    EXPECT_EQ(e.major, r.entry.major);
    EXPECT_EQ(e.minor, r.entry.minor);
    EXPECT_EQ(e.root, r.entry.root);
    EXPECT_EQ(e.mountPoint, r.entry.mountPoint);
    EXPECT_EQ(e.type, r.entry.type);
    EXPECT_EQ(e.source, r.entry.source);
    EXPECT_EQ(CountsAsDrive(e), r.counts);
}

// Fields are found by their place before and after the dash, so optional fields such as shared:5
// may come between. Only a backslash followed by three octal digits is decoded, so \9 and \04 stay
// literal. A trailing slash is dropped from the mount point. Counting as a drive does not follow a
// source that looks like a /dev path: proc, tmpfs, squashfs and nfs4 never count.
INSTANTIATE_TEST_SUITE_P(
    Lines, MountInfoLine,
    ::testing::Values(
        MountRow{"WholeFilesystem",
                 "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw",
                 true,
                 {254, 0, "/", "/", "ext4", "/dev/vda"},
                 true},
        MountRow{"OptionalFieldsBeforeTheDash",
                 "40 28 8:17 / /media/usb rw,nosuid shared:5 master:1 - vfat /dev/sdb1 rw,fmask=22",
                 true,
                 {8, 17, "/", "/media/usb", "vfat", "/dev/sdb1"},
                 true},
        MountRow{"OctalEscapesInPaths",
                 "41 28 8:33 /a\\040b /mnt/x\\011y\\012z\\134w rw - ext4 /dev/my\\040disk rw",
                 true,
                 {8, 33, "/a b", "/mnt/x\ty\nz\\w", "ext4", "/dev/my disk"},
                 true},
        MountRow{"NotAnEscape",
                 "42 28 8:1 / /mnt/a\\9b\\04 rw - ext4 /dev/sda1 rw",
                 true,
                 {8, 1, "/", "/mnt/a\\9b\\04", "ext4", "/dev/sda1"},
                 true},
        MountRow{"BindMountOfASubFolder",
                 "43 28 8:2 /srv/photos /home/me/photos rw - ext4 /dev/sda2 rw",
                 true,
                 {8, 2, "/srv/photos", "/home/me/photos", "ext4", "/dev/sda2"},
                 true},
        MountRow{"PseudoFilesystem",
                 "22 28 0:21 / /proc rw - proc proc rw",
                 true,
                 {0, 21, "/", "/proc", "proc", "proc"},
                 false},
        MountRow{"TmpfsNamedLikeADevice",
                 "26 24 0:24 / /run/x rw - tmpfs /dev/fake rw",
                 true,
                 {0, 24, "/", "/run/x", "tmpfs", "/dev/fake"},
                 false},
        MountRow{"SquashfsOfASnap",
                 "50 28 7:3 / /snap/core/1 ro - squashfs /dev/loop3 ro",
                 true,
                 {7, 3, "/", "/snap/core/1", "squashfs", "/dev/loop3"},
                 false},
        MountRow{"NetworkShare",
                 "60 28 0:55 / /mnt/nas rw - nfs4 nas:/export rw",
                 true,
                 {0, 55, "/", "/mnt/nas", "nfs4", "nas:/export"},
                 false},
        MountRow{"TrailingSlashDropped",
                 "61 28 8:5 / /mnt/data/ rw - xfs /dev/sda5 rw",
                 true,
                 {8, 5, "/", "/mnt/data", "xfs", "/dev/sda5"},
                 true},
        MountRow{"NoDash", "62 28 8:6 / /mnt/a rw shared:1 ext4 /dev/sda6 rw", false, {}, false},
        MountRow{"NoSourceAfterTheDash", "63 28 8:7 / /mnt/a rw - ext4", false, {}, false},
        MountRow{"BadDeviceNumber", "64 28 8x7 / /mnt/a rw - ext4 /dev/sda7 rw", false, {}, false},
        MountRow{
            "RelativeMountPoint", "65 28 8:8 / mnt/a rw - ext4 /dev/sda8 rw", false, {}, false},
        MountRow{"OldMountsFormat", "/dev/sdb1 /media/usb vfat rw 0 0", false, {}, false}),
    test::RowName());

// A line that cannot be parsed is skipped rather than ending the parse, and a last line without a
// line feed is still read.
TEST(MountInfo, KeepsTheOrderOfItsLines) {
    std::vector<MountEntry> entries = ParseMountInfo(
        "1 0 8:1 / /b rw - ext4 /dev/sda1 rw\n"
        "junk\n"
        "2 0 8:2 / /a rw - ext4 /dev/sda2 rw");  // no final line feed
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].mountPoint, "/b");
    EXPECT_EQ(entries[1].mountPoint, "/a");
}

}  // namespace
}  // namespace kirafu

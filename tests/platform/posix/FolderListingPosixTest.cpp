// The listing on Linux: the attribute values of links, FIFOs and modes, links and mount points on
// the way with and without openat2, and names Windows cannot hold.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <tuple>

#include "platform/DriveTable.h"
#include "platform/FolderListing.h"
#include "support/RowName.h"
#include "support/TempDrive.h"
#include "support/posix/Openat2Answer.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label
using test::TempDrive;

std::map<std::string, ListingEntry> ListAll(std::string_view drivePath) {
    std::map<std::string, ListingEntry> all;
    FolderListing& l = TheListing();
    if (l.FindFirst(drivePath)) {
        do all[l.entry().name] = l.entry();
        while (l.FindNext());
    }
    l.FindClose();
    return all;
}

TEST(FolderListing, AttributeValues) {
    TempDrive drive;
    drive.MakeFolder("plain");
    drive.MakeFolder(".hiddenfolder");
    drive.MakeFile("file.txt", "12345");
    drive.MakeFile(".hiddenfile", "");
    drive.MakeFile("readonly.txt", "");
    chmod(drive.Host("readonly.txt").c_str(), 0444);
    ASSERT_EQ(symlink("plain", drive.Host("tofolder").c_str()), 0);
    ASSERT_EQ(symlink("file.txt", drive.Host("tofile").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", drive.Host("dangling").c_str()), 0);
    ASSERT_EQ(mkfifo(drive.Host("fifo").c_str(), 0644), 0);

    struct Row {
        const char* name;
        uint32_t attr;
        int64_t size;
    };
    const Row rows[] = {
        {"plain", 16, 0},       {".hiddenfolder", 18, 0}, {"file.txt", 32, 5},
        {".hiddenfile", 34, 0}, {"readonly.txt", 33, 0},  {"tofolder", 1040, 0},
        {"tofile", 1056, 0},    {"dangling", 1056, 0},    {"fifo", 4, 0},
    };
    auto all = ListAll("T:");
    EXPECT_EQ(all.size(), std::size(rows)) << "\".\" and \"..\" are left out";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(all.count(r.name));
        EXPECT_EQ(all[r.name].attr, r.attr);
        EXPECT_EQ(all[r.name].size, r.size);
    }
}

struct WayCase {
    const char* label;
    const char* drivePath;
    const char* drives;  // the drive table; nullptr: the test's drive
    int error;           // what error() gives; 0: listed, the folder's own name first
};

// The way from the drive root to a listed folder: a symbolic link at any step, or the mount point
// of another filesystem, makes the folder one that "cannot be listed", never a listing of what
// lies behind it. The same whether the kernel's openat2 does the opening or, where openat2 is
// missing or forbidden, the walk opens one part at a time.
class ListingWayTest : public testing::TestWithParam<std::tuple<WayCase, int>> {};

TEST_P(ListingWayTest, NoLinkAndNoOtherFilesystemOnTheWay) {
    const auto& [c, answer] = GetParam();
    TempDrive drive;
    drive.MakeFile("real/inner/only-here.txt", "");
    ASSERT_EQ(symlink("real", drive.Host("link").c_str()), 0);
    ASSERT_EQ(symlink("../real", drive.Host("real/back").c_str()), 0);
    if (c.drives) {
        struct stat root {
        }, proc{};
        if (stat("/", &root) != 0 || stat("/proc", &proc) != 0 || root.st_dev == proc.st_dev)
            GTEST_SKIP() << "/proc is not a filesystem of its own here";
        SetDrives(DriveTable::FromSetting(c.drives));
    }
    const auto code = test::WithOpenat2Answering(answer, [&] {
        FolderListing& l = TheListing();
        if (!l.FindFirst(c.drivePath)) return l.error() ? l.error().number : 124;
        return l.entry().name == "only-here.txt" ? 0 : 123;
    });
    if (!code) GTEST_SKIP() << "no seccomp filter can be installed here";
    EXPECT_EQ(*code, c.error) << strerror(*code) << " instead of " << strerror(c.error);
}

std::string WayName(const testing::TestParamInfo<std::tuple<WayCase, int>>& row) {
    const int answer = std::get<1>(row.param);
    return std::string(std::get<0>(row.param).label) + (answer == 0        ? "_Openat2"
                                                        : answer == ENOSYS ? "_Openat2Missing"
                                                        : answer == EPERM
                                                            ? "_Openat2Forbidden"
                                                            : "_Openat2RefusesTheFlags");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ListingWayTest,
    testing::Combine(
        testing::Values(WayCase{"LinkAsTheLastPart", "T:\\link", nullptr, ELOOP},
                        WayCase{"LinkAsAnUpperPart", "T:\\link\\inner", nullptr, ELOOP},
                        WayCase{"LinkInTheMiddle", "T:\\real\\back\\inner", nullptr, ELOOP},
                        WayCase{"NoLinkOnTheWay", "T:\\real\\inner", nullptr, 0},
                        WayCase{"AnotherFilesystem", "R:\\proc", "R=/", EXDEV}),
        testing::Values(0, ENOSYS, EPERM, EINVAL)),
    WayName);

TEST(FolderListing, NamesNeedingEscapesCanBeListedAgain) {
    TempDrive drive;
    drive.MakeFile("caf\xC3\xA9\\x/inner.txt", "");
    auto outer = ListAll("T:");
    ASSERT_TRUE(outer.count("caf%C3%A9%5Cx"));
    EXPECT_EQ(outer["caf%C3%A9%5Cx"].attr, 16u);
    EXPECT_TRUE(ListAll("T:\\caf%C3%A9%5Cx").count("inner.txt"));
}

}  // namespace
}  // namespace kirafu

// The listing on Linux: the attribute values of links, FIFOs and modes, links and mount points on
// the way with and without openat2, and names Windows cannot hold.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <tuple>
#include <vector>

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

struct ZoneCase {
    const char* label;
    const char* zone;
};

class ListingZoneTest : public testing::TestWithParam<ZoneCase> {
  protected:
    void SetUp() override {
        const char* was = std::getenv("TZ");
        if (was) before_ = was;
        hadZone_ = was != nullptr;
        setenv("TZ", GetParam().zone, 1);
        tzset();
    }
    void TearDown() override {
        if (hadZone_)
            setenv("TZ", before_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static long OffsetAt(time_t t) {
        std::tm tm{};
        localtime_r(&t, &tm);
        return tm.tm_gmtoff;
    }
    // The moments of 2021 at which the zone's clocks change, to the second.
    static std::vector<time_t> ChangesOf2021() {
        std::vector<time_t> changes;
        for (time_t t = 1609459200; t < 1640995200; t += 3600) {
            if (OffsetAt(t) == OffsetAt(t + 3600)) continue;
            time_t before = t, after = t + 3600;  // the change lies in (before, after]
            while (after - before > 1) {
                const time_t middle = before + (after - before) / 2;
                (OffsetAt(middle) == OffsetAt(before) ? before : after) = middle;
            }
            changes.push_back(after);
        }
        return changes;
    }

  private:
    std::string before_;
    bool hadZone_ = false;
};

// The listing counts local times from the zone's offset found once a day: times either side of a
// change of clocks, and within the day of one, are what the C library makes of them.
TEST_P(ListingZoneTest, TimesAroundChangesOfClocksAreTheLibrarys) {
    std::vector<time_t> times = {0, 315532799, 315532800, 1000000000, 4354819199, 4354819200};
    for (const time_t change : ChangesOf2021())
        for (const time_t away : {-86401, -3601, -1801, -1, 0, 1, 1799, 3599, 86399})
            times.push_back(change + away);
    TempDrive drive;
    for (size_t i = 0; i < times.size(); ++i) {
        drive.MakeFile("f" + std::to_string(i), "");
        drive.SetTime("f" + std::to_string(i), times[i]);
    }
    auto all = ListAll("T:");
    ASSERT_EQ(all.size(), times.size());
    for (size_t i = 0; i < times.size(); ++i) {
        std::tm tm{};
        ASSERT_TRUE(localtime_r(&times[i], &tm));
        const LocalMoment want = ListingTime(
            {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
        const LocalMoment& got = all["f" + std::to_string(i)].time;
        EXPECT_EQ(std::tie(got.year, got.month, got.day, got.hour, got.minute, got.second),
                  std::tie(want.year, want.month, want.day, want.hour, want.minute, want.second))
            << "time " << times[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ListingZoneTest,
    testing::Values(ZoneCase{"Utc", "UTC0"}, ZoneCase{"NewYork", "America/New_York"},
                    ZoneCase{"London", "Europe/London"},
                    ZoneCase{"LordHoweHalfHour", "Australia/Lord_Howe"},
                    ZoneCase{"ChathamQuarterHours", "Pacific/Chatham"},
                    ZoneCase{"KathmanduNoChange", "Asia/Kathmandu"},
                    ZoneCase{"RuleInTheVariable", "JST-9JDT,M3.5.0,M10.5.0/3"}),
    test::RowName());

}  // namespace
}  // namespace kirafu

/*
 * Checks the folder listing against files made on a temporary drive. File sizes past 4 GiB come
 * back whole, and modification times come back as even seconds held inside the DOS range.
 * FindFirst fails on a missing folder, an unknown drive letter and an empty folder, and succeeds
 * only on a folder that holds an entry.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "platform/DriveTable.h"
#include "platform/FolderListing.h"
#include "support/RowName.h"
#include "support/TempDrive.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label
using test::TempDrive;

// Gathers every entry the listing gives for drivePath into a map keyed by name, starting with
// FindFirst and continuing with FindNext. FindClose runs even when FindFirst found nothing, so the
// listing is closed either way.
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

TEST(FolderListing, TrueSizeOfLargeSparseFiles) {
    TempDrive drive;
    // (4LL << 30) + 5000 is 2^32 + 5000 bytes. A size cut to 32 bits would read as 5000, so only a
    // full 64-bit size passes.
    drive.MakeSparseFile("big", (4LL << 30) + 5000);
    EXPECT_EQ(ListAll("T:")["big"].size, (4LL << 30) + 5000);
}

TEST(FolderListing, TimesAreEvenSecondsWithinTheDosRange) {
    struct Row {
        const char* label;
        long long mtime;
        LocalMoment expected;
    };
    const Row rows[] = {
        {"odd second rounds down", 1041757509, {2003, 1, 5, 9, 5, 8}},
        {"before 1980 shows 1980", 86400, {1980, 1, 1, 0, 0, 0}},
        {"after 2107 shows its last moment", 7258118400, {2107, 12, 31, 23, 59, 58}},
        {"2100 is kept", 4107546124, {2100, 3, 1, 1, 2, 4}},
    };
    TempDrive drive;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        // The same name f is made again for each row, so each listing reads that row's time.
        // SCOPED_TRACE puts the row's label on any failure.
        drive.MakeFile("f", "", r.mtime);
        LocalMoment m = ListAll("T:")["f"].time;
        // The six fields are compared as one tuple, so a failure prints them all side by side.
        EXPECT_EQ(std::tie(m.year, m.month, m.day, m.hour, m.minute, m.second),
                  std::tie(r.expected.year, r.expected.month, r.expected.day, r.expected.hour,
                           r.expected.minute, r.expected.second));
    }
}

TEST(FolderListing, FailsWithoutAReadableFolder) {
    TempDrive drive;
    drive.MakeFolder("real");
    drive.MakeFile("real/x", "");
    FolderListing& l = TheListing();
    // The missing folder, the unknown letter and the empty folder all return false.
    EXPECT_FALSE(l.FindFirst("T:\\missing"));
    EXPECT_FALSE(l.FindFirst("Q:"));  // a letter not in the drive table
    drive.MakeFolder("empty");
    EXPECT_FALSE(l.FindFirst("T:\\empty"));
    EXPECT_TRUE(l.FindFirst("T:\\real"));
    l.FindClose();
}

}  // namespace
}  // namespace kirafu

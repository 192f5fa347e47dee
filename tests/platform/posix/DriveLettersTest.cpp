#include <gtest/gtest.h>

#include <map>

#include "platform/NameCodec.h"
#include "platform/posix/DriveLetters.h"
#include "support/RowName.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label

// Runs of the program on one machine: filesystems come and go, the memory carries over.
class Sessions : public ::testing::Test {
  protected:
    // A device-backed filesystem mounted at mountPoint, with a UUID unless uuid is "".
    MountEntry Fs(const std::string& mountPoint, const std::string& uuid,
                  const std::string& root = "/") {
        ++minor_;
        MountEntry e{8, minor_, root, mountPoint, "ext4", "/dev/vd" + std::to_string(minor_)};
        uuids_[mountPoint] = uuid;
        return e;
    }
    // One run with these mounts and home folder; returns the table as "C=/;D=/media/a".
    std::string Run(const std::vector<MountEntry>& mounts, const std::string& home = "") {
        auto uuidOf = [&](const MountEntry& e) { return uuids_.at(e.mountPoint); };
        DefaultTable made = BuildDefaultTable(mounts, uuidOf, home, memory_, today_);
        memory_ = made.memory;
        warnings_.clear();
        for (const std::string& w : made.warnings) warnings_.push_back(TextToUtf8(w));
        std::string text;
        for (const Drive& d : made.table.drives())
            text += (text.empty() ? "" : ";") + std::string(1, d.letter) + "=" + d.root;
        return text;
    }

    LetterMemory memory_;
    std::string today_ = "2025-03-01";
    std::vector<std::string> warnings_;
    std::map<std::string, std::string> uuids_;
    unsigned minor_ = 0;
};

TEST_F(Sessions, LettersStayWhileOtherFilesystemsComeAndGo) {
    MountEntry a = Fs("/media/a", "aaaa"), b = Fs("/media/b", "bbbb"), c = Fs("/media/c", "");
    EXPECT_EQ(Run({a, b}), "C=/;D=/media/a;E=/media/b");
    // a unplugged, c plugged: b keeps E:, and D: is still a's, so c takes F:.
    EXPECT_EQ(Run({b, c}), "C=/;E=/media/b;F=/media/c");
    // a back, mounted elsewhere and after the others: it is known by its UUID.
    a.mountPoint = "/media/a2";
    uuids_["/media/a2"] = "aaaa";
    EXPECT_EQ(Run({c, b, a}), "C=/;D=/media/a2;E=/media/b;F=/media/c");
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(Sessions, TheMemoryChangesOnlyWithSomethingNew) {
    MountEntry a = Fs("/media/a", "aaaa");
    Run({a});
    const LetterMemory kept = memory_;
    Run({a});
    EXPECT_EQ(memory_, kept) << "the same day, the same drives: nothing to write";
    Run({});
    EXPECT_EQ(memory_, kept) << "a drive gone is remembered as it was";
    today_ = "2025-03-02";
    Run({a});
    ASSERT_EQ(memory_.size(), 1u);
    EXPECT_EQ(memory_[0].lastSeen, "2025-03-02");
}

TEST_F(Sessions, ANewFilesystemTakesTheLowestFreeLetter) {
    MountEntry a = Fs("/media/a", "aaaa"), b = Fs("/media/b", "bbbb"), c = Fs("/media/c", "cccc"),
               n = Fs("/media/n", "nnnn");
    Run({a, b, c});
    Run({a, c});  // b's E: stays taken
    EXPECT_EQ(Run({a, c, n}), "C=/;D=/media/a;F=/media/c;G=/media/n");
    memory_.erase(memory_.begin() + 1);  // E: forgotten
    MountEntry m = Fs("/media/m", "mmmm");
    EXPECT_EQ(Run({m, a, c, n}), "C=/;D=/media/a;E=/media/m;F=/media/c;G=/media/n");
}

// All letters D: to Z: remembered: a new filesystem takes over the letter of the absent one
// seen longest ago, and when all are here it gets none. Either way a warning says so.
TEST_F(Sessions, WhenLettersRunOut) {
    std::vector<MountEntry> all;
    for (char l = 'D'; l <= 'Z'; ++l) all.push_back(Fs(std::string("/m") + l, std::string(4, l)));
    Run(all);
    for (RememberedLetter& r : memory_) r.lastSeen = "2025-02-20";
    memory_[0].lastSeen = memory_[1].lastSeen = "2025-01-15";  // D: and E:, oldest of all

    std::vector<MountEntry> someGone(all.begin() + 2, all.end());  // D: and E: absent
    someGone.push_back(Fs("/media/new", "new1"));
    EXPECT_NE(Run(someGone).find(";D=/media/new;"), std::string::npos)
        << "the lower letter of the two seen longest ago";
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("/media/new を D: にしました"), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find("2025-01-15"), std::string::npos) << warnings_[0];

    // Now D: to Z: all here, and one more.
    all[0] = someGone.back();
    all.push_back(Fs("/media/extra", "xtra"));
    std::string table = Run(all);
    EXPECT_EQ(table.find("/media/extra"), std::string::npos);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(
        warnings_[0],
        "空いているドライブ文字がないため、/media/extra にはドライブ文字を割り当てられません。");
}

TEST_F(Sessions, IdentitiesOfMounts) {
    MountEntry whole = Fs("/srv", "ssss"), photos = Fs("/home/me/photos", "ssss", "/photos"),
               again = Fs("/mnt/srv-again", "ssss"), bare = Fs("/media/bare", "");
    // The same filesystem at two places is one drive; a folder of it bound elsewhere another.
    EXPECT_EQ(Run({whole, photos, again, bare}), "C=/;D=/srv;E=/home/me/photos;F=/media/bare");
    std::vector<std::string> ids;
    for (const RememberedLetter& r : memory_) ids.push_back(r.identity);
    EXPECT_EQ(ids, (std::vector<std::string>{"UUID=ssss", "UUID=ssss,ROOT=/photos",
                                             "DEVICE=" + bare.source}));
}

TEST_F(Sessions, ALaterMountCoversTheFolder) {
    MountEntry under = Fs("/media/usb", "under"), over = Fs("/media/usb", "over");
    EXPECT_EQ(Run({under, over}), "C=/;D=/media/usb");
    EXPECT_EQ(memory_.at(0).identity, "UUID=over");
    MountEntry tmpfs{0, 99, "/", "/media/usb", "tmpfs", "tmpfs"};
    EXPECT_EQ(Run({under, tmpfs}), "C=/");
}

struct HomeRow {
    const char* label;
    std::string home;
    std::string table;
};

class HomeDrive : public Sessions, public ::testing::WithParamInterface<HomeRow> {};

TEST_P(HomeDrive, Rules) {
    MountEntry data = Fs("/data", "dddd");
    EXPECT_EQ(Run({data}, GetParam().home), GetParam().table);
}

INSTANTIATE_TEST_SUITE_P(Homes, HomeDrive,
                         ::testing::Values(HomeRow{"AfterTheMounts", "/home/me",
                                                   "C=/;D=/data;E=/home/me"},
                                           HomeRow{"None", "", "C=/;D=/data"},
                                           HomeRow{"TheRootFolder", "/", "C=/;D=/data"},
                                           HomeRow{"AMountPointAlready", "/data", "C=/;D=/data"}),
                         test::RowName());

TEST_F(Sessions, TheHomeDriveKeepsItsLetter) {
    MountEntry stick = Fs("/media/stick", "1234");
    EXPECT_EQ(Run({}, "/home/me"), "C=/;D=/home/me");
    EXPECT_EQ(Run({stick}, "/home/me"), "C=/;D=/home/me;E=/media/stick");
    EXPECT_EQ(memory_.at(0).identity, "HOME=/home/me");
}

TEST(DriveTable, AFirstRunTakesDeviceBackedMountsInOrder) {
    DriveTable t = FirstRunTable(
        "22 28 0:21 / /proc rw - proc proc rw\n"
        "28 1 254:0 / / rw - ext4 /dev/vda rw\n"
        "30 28 0:26 / /tmp rw - tmpfs tmpfs rw\n"
        "40 28 8:17 / /media/usb\\040stick rw - vfat /dev/sdb1 rw\n"
        "41 28 0:40 / /var/lib/x rw - overlay overlay rw\n"
        "42 28 8:33 / /mnt/data rw - ext4 /dev/sdc1 rw\n");
    ASSERT_EQ(t.drives().size(), 3u);
    EXPECT_EQ(t.RootOf('C'), "/");
    EXPECT_EQ(t.RootOf('D'), "/media/usb stick");
    EXPECT_EQ(t.RootOf('E'), "/mnt/data");
}

}  // namespace
}  // namespace kirafu

// The drive of a command on Linux: a root near the system's path limit, a folder replaced or a
// medium swapped during the command, and the drive free to unmount after it.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <memory>

#include "commands/CommandFixture.h"
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "present/PastLog.h"
#include "present/ResultLog.h"
#include "support/RowName.h"
#include "support/posix/LoopMount.h"

namespace kirafu::test {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;  // rows show by label
using Lines = std::vector<std::string>;

enum class Command { kStart, kUpdate };

std::string MessageOf(const std::function<void()>& command) {
    try {
        command();
    } catch (const Failure& f) {
        return TextToUtf8(f.message());
    }
    return "(no failure)";
}

// Removes everything inside a folder by descriptors: paths below it may be too long to name.
void RemoveBelow(int folderFd) {
    DIR* dir = fdopendir(dup(folderFd));
    if (!dir) return;
    while (dirent* e = readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        if (unlinkat(folderFd, e->d_name, 0) == 0) continue;
        const int sub = openat(folderFd, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (sub < 0) continue;
        RemoveBelow(sub);
        close(sub);
        unlinkat(folderFd, e->d_name, AT_REMOVEDIR);
    }
    closedir(dir);
}

// A folder inside the drive whose path is just under the system's limit, made by relative
// steps (no call ever takes the whole path), and cleared away the same way.
class DeepRoot {
  public:
    explicit DeepRoot(const std::string& top) : topFd_(open(top.c_str(), O_RDONLY | O_DIRECTORY)) {
        path_ = top;
        int fd = dup(topFd_);
        while (path_.size() < PATH_MAX - 16) {
            const std::string part(std::min<size_t>(200, PATH_MAX - 16 - path_.size() - 1), 'd');
            mkdirat(fd, part.c_str(), 0755);
            const int next = openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY);
            close(fd);
            fd = next;
            path_ += "/" + part;
        }
        fd_ = fd;
    }
    ~DeepRoot() {
        close(fd_);
        RemoveBelow(topFd_);
        close(topFd_);
    }
    const std::string& path() const { return path_; }
    void WriteFile(const char* name, const std::string& content, long long mtime) const {
        const int file = openat(fd_, name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(file, 0);
        ASSERT_EQ(write(file, content.data(), content.size()),
                  static_cast<ssize_t>(content.size()));
        const timespec times[2] = {{mtime, 0}, {mtime, 0}};
        ASSERT_EQ(futimens(file, times), 0);
        close(file);
    }
    std::string ReadFile(const char* name) const {
        const int file = openat(fd_, name, O_RDONLY);
        if (file < 0) return "(missing)";
        std::string bytes(1 << 16, '\0');
        const ssize_t n = read(file, bytes.data(), bytes.size());
        close(file);
        return bytes.substr(0, n < 0 ? 0 : static_cast<size_t>(n));
    }

  private:
    int topFd_;
    int fd_ = -1;
    std::string path_;
};

// A drive root so deep that the root's own path and a data file's name together pass the
// system's path limit: the old baseline is found (not taken for absent and written anew), and
// every file is read and written all the same.
TEST_F(CommandTest, ARootNearThePathLimitIsADriveLikeAnyOther) {
    const DeepRoot root(drive.root());
    ASSERT_GT(root.path().size() + std::string("/Kirafu/zenkaidt.txt").size(),
              size_t{PATH_MAX - 1});
    SetDrives(DriveTable::FromSetting("T=" + root.path()));

    root.WriteFile("a.txt", "a", 1041757508);
    Update();
    const std::string baseline = root.ReadFile("Kirafu/zenkaidt.txt");
    EXPECT_TRUE(baseline.starts_with("26/12/11\r\n 9:05:07\r\nT:\\a.txt ")) << baseline;
    Later();
    Start();
    EXPECT_EQ(Changes(), Lines{});
    EXPECT_EQ(root.ReadFile("Kirafu/zenkaidt.txt"), baseline)
        << "the baseline was taken for absent and written anew";
    root.WriteFile("a.txt", "ab", 1041761108);
    Later();
    Start();
    EXPECT_EQ(Changes().size(), 2u) << "a.txt overwritten: its old and new line";
    EXPECT_EQ(root.ReadFile("Kirafu/zenkaidt.txt"), baseline);
    // Its log read back as a past log, from a host path longer than the system takes at once.
    const int32_t lines = TheTables().ListCount;
    PastLogOutcome shown;
    EXPECT_NO_THROW(shown = LoadPastLog(ResultLogPath()));
    EXPECT_FALSE(shown.refused || shown.readFailure);
    EXPECT_EQ(TheTables().ListCount, lines + 3) << "the header, the tree and the closing lines";
}

enum class Swap { kFolderReplaced, kMediumSwapped };

struct SwapCase {
    const char* label;
    Command command;
    Swap swap;
};

class RootSwapTest : public CommandTest, public testing::WithParamInterface<SwapCase> {};

// The drive's folder is replaced while the command walks it (renamed away and a new one made in
// its place, or a stick pulled and another mounted at the same place): the command stops with a
// message and writes nothing into what took the drive's place, nor a new baseline or log.
TEST_P(RootSwapTest, StopsAndWritesNothingElsewhere) {
    const SwapCase& c = GetParam();
    const std::string place = drive.Host("stick");
    std::unique_ptr<LoopMount> first, second;
    if (c.swap == Swap::kMediumSwapped) {
        first = std::make_unique<LoopMount>(place);
        if (!first->ok()) GTEST_SKIP() << "no filesystem can be mounted here";
    }
    drive.MakeFile("stick/docs/a.txt");
    SetDrives(DriveTable::FromSetting("T=" + place));
    Update();
    const std::string baseline = drive.ReadAll("stick/Kirafu/zenkaidt.txt");

    WatchedSurvey survey;
    survey.at = "T:\\docs";
    survey.during = [&] {
        if (c.swap == Swap::kFolderReplaced) {
            fs::rename(place, drive.Host("pulled"));
            fs::create_directory(place);
        } else {
            first->UnmountLazily();
            second = std::make_unique<LoopMount>(place);
            ASSERT_TRUE(second->ok());
        }
    };
    Later();
    const std::string message = MessageOf([&] {
        if (c.command == Command::kStart)
            Start(&survey);
        else
            Update(&survey);
    });
    EXPECT_NE(message.find("T:（" + place + "）のフォルダーがコマンドの途中で別のものに替わった"),
              std::string::npos)
        << message;
    for (const auto& e : fs::directory_iterator(place))
        EXPECT_EQ(e.path().filename(), "lost+found") << "written into the new drive";
    if (c.swap == Swap::kFolderReplaced) {
        EXPECT_EQ(drive.ReadAll("pulled/Kirafu/zenkaidt.txt"), baseline);
        EXPECT_EQ(std::distance(fs::directory_iterator(drive.Host("pulled/Kirafu")), {}), 1)
            << "a log was written";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Swaps, RootSwapTest,
    testing::Values(SwapCase{"StartFolderReplaced", Command::kStart, Swap::kFolderReplaced},
                    SwapCase{"UpdateFolderReplaced", Command::kUpdate, Swap::kFolderReplaced},
                    SwapCase{"StartMediumSwapped", Command::kStart, Swap::kMediumSwapped},
                    SwapCase{"UpdateMediumSwapped", Command::kUpdate, Swap::kMediumSwapped}),
    test::RowName());

// Once a command has ended, well or not, the drive can be unmounted: nothing of it (a
// descriptor, a lock, a listing) stays open until the next command.
TEST_F(CommandTest, NothingOfTheDriveStaysInUseAfterACommand) {
    LoopMount stick(drive.Host("stick"));
    if (!stick.ok()) GTEST_SKIP() << "no filesystem can be mounted here";
    drive.MakeFile("stick/docs/a.txt");
    SetDrives(DriveTable::FromSetting("T=" + stick.mountPoint()));
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Update", [&] { Update(); }},
        {"Start", [&] { Start(); }},
        {"a Start that fails", [&] {
             drive.MakeFile("stick/Kirafu/zenkaidt.txt", "26/12/11\r\n 9:00:00\r\n");
             EXPECT_THROW(Start(), Failure);
         }}};
    for (const auto& [name, command] : commands) {
        Later();
        command();
        EXPECT_TRUE(stick.Unmount()) << "the drive is still in use after " << name;
        ASSERT_TRUE(stick.Mount());
    }
}

}  // namespace
}  // namespace kirafu::test

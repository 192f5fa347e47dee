// kirafu-cli on drives and files that someone else can write: no hang, no abort, nothing read or
// written where it must not be, and a message that names the real cause.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>

#include "platform/Folders.h"
#include "platform/NameCodec.h"
#include "support/RowName.h"
#include "support/posix/CommandLineFixture.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

// Every command here must end by itself within seconds: `timeout` turns a hang into exit 124.
constexpr const char* kNoHang = "timeout 20 ";

struct HostileCase {
    const char* label;
    std::function<void(const TempDrive&)> arrange;
    std::string args;
    int code;
    std::string message;  // part of what the command says (UTF-8)
};

class HostileFileTest : public CommandLine, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFileTest, EndsWithAClearMessage) {
    const HostileCase& c = GetParam();
    drive.MakeFile("a.txt");
    c.arrange(drive);
    runAs = kNoHang;
    locale = test::kJapaneseLocale;  // the note after update is the program's own
    Outcome o = Run(c.args);
    EXPECT_EQ(o.code, c.code) << o.err;
    EXPECT_NE((o.out + o.err).find(c.message), std::string::npos) << o.err;
}

void Fifo(const TempDrive& d, const std::string& relative) {
    d.MakeFolder("Kirafu");
    ASSERT_EQ(mkfifo(d.Host(relative).c_str(), 0666), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileTest,
    ::testing::Values(
        HostileCase{"FifoAsBaselineStart",
                    [](const TempDrive& d) { Fifo(d, "Kirafu/zenkaidt.txt"); }, "start T", 2,
                    "T:\\Kirafu\\zenkaidt.txt は通常のファイルではないため、開きません。"},
        // Update has no use for the old baseline: it puts a new one in place of the FIFO.
        HostileCase{"FifoAsBaselineUpdate",
                    [](const TempDrive& d) { Fifo(d, "Kirafu/zenkaidt.txt"); }, "update T", 0,
                    "を更新しました"},
        HostileCase{"FifoAsLog", [](const TempDrive& d) { Fifo(d, "Kirafu/KF26010100000.log"); },
                    "show Kirafu/KF26010100000.log", 2, "通常のファイルではないため"},
        // Zero bytes without a line end: no line of a baseline is that long.
        HostileCase{"HugeSparseBaseline",
                    [](const TempDrive& d) { d.MakeSparseFile("Kirafu/zenkaidt.txt", 2LL << 30); },
                    "start T", 2, "T:\\Kirafu\\zenkaidt.txt の行が長すぎます"},
        HostileCase{"LetterOutsideTheDriveTable", [](const TempDrive&) {}, "start Q", 2,
                    "ドライブ Q: はドライブ表にありません"}),
    RowName());

TEST_F(CommandLine, ADeviceNamedLikeALogIsNotRead) {
    drive.MakeFolder("Kirafu");
    if (mknod(drive.Host("Kirafu/KF26010100000.log").c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    runAs = kNoHang;
    Outcome o = Run("show Kirafu/KF26010100000.log");
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("通常のファイルではないため"), std::string::npos) << o.err;
}

// Memory that runs out (here under a limit on the process) ends the command like any failure,
// not with an abort.
TEST_F(CommandLine, RunningOutOfMemoryIsSaidNotAborted) {
    if (KIRAFU_SANITIZED) GTEST_SKIP() << "the sanitizers' own memory does not fit a limit";
    std::string baseline = "26/01/01\r\n 9:00:00\r\n";
    for (int i = 0; i < 1000000; ++i)
        baseline += "T:\\f" + std::to_string(i) + " . . . . . 1 KB 2026/01/01 9:00:00\r\n";
    drive.MakeFile("Kirafu/zenkaidt.txt", baseline + "*\r\n");
    runAs = "prlimit --as=100000000 ";
    Outcome o = Run("start T");
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("メモリーが足りないため、コマンドを中止しました。"), std::string::npos)
        << o.err;
}

// A process that may not start a second thread (here: the stack a thread would get is larger
// than the memory it may take) reads the baseline after the survey instead, to the same result.
TEST_F(CommandLine, StartNeedsNoSecondThread) {
    if (KIRAFU_SANITIZED) GTEST_SKIP() << "the sanitizers' own memory does not fit a limit";
    drive.MakeFile("a.txt");
    drive.MakeFile("d/b.txt");
    drive.MakeFile("Kirafu/zenkaidt.txt",
                   "26/01/01\r\n 9:00:00\r\nT:\\gone . . . . . 1 KB 2026/01/01 9:00:00\r\n*\r\n");
    auto removeLogs = [this] {
        for (const auto& e : fs::directory_iterator(drive.Host("Kirafu")))
            if (e.path().filename() != "zenkaidt.txt") fs::remove(e.path());
    };
    const Outcome usual = Run("start T");
    removeLogs();
    runAs = "prlimit --stack=4000000000 --as=3000000000 ";
    const Outcome limited = Run("start T");
    EXPECT_EQ(usual.code, 1) << usual.err;
    EXPECT_EQ(limited.code, usual.code) << limited.err;
    // The second line is the moment of the survey, which differs when the runs straddle a second.
    auto withoutSurveyMoment = [](std::string out) {
        const size_t first = out.find('\n');
        const size_t second = first == std::string::npos ? first : out.find('\n', first + 1);
        if (second != std::string::npos) out.erase(first + 1, second - first);
        return out;
    };
    EXPECT_EQ(withoutSurveyMoment(limited.out), withoutSurveyMoment(usual.out));
    EXPECT_NE(limited.out.find("gone"), std::string::npos);
}

struct CauseCase {
    const char* label;
    bool asNobody;       // the root belongs to root and is not writable by others
    const char* drives;  // the drive table; nullptr: the test's drive
    std::string message;
};

class FolderCauseTest : public CommandLine, public ::testing::WithParamInterface<CauseCase> {};

// When the data folder cannot be made, that is the cause the message names.
TEST_P(FolderCauseTest, NamesTheRealCause) {
    const CauseCase& c = GetParam();
    drive.MakeFile("a.txt");
    fs::permissions(drive.root(), fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
    if (c.asNobody) {
        if (geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
        runAs = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    if (c.drives) runAs = std::string("env KIRAFU_DRIVES='") + c.drives + "' " + runAs;
    Outcome o = Run("update T");
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FolderCauseTest,
    ::testing::Values(
        CauseCase{"RootNotWritable", true, nullptr,
                  "T:\\Kirafu を作成できません（アクセスが拒否されました）。"},
        CauseCase{"MissingRoot", false, "T=/nonexistent/drive",
                  "ドライブ T:（/nonexistent/drive）を開けません（ファイルまたはフォルダーが"
                  "ありません）。"}),
    RowName());

}  // namespace
}  // namespace kirafu::test

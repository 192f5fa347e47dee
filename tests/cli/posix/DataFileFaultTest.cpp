// The data files of a drive under real faults, in turn: each step of writing the baseline (by
// Update) and the result log (by Start) fails with a real errno value through the file layer.
// Each time the command ends with a message naming the file and the reason, the old baseline
// stays byte for byte (unless the fault came after it was replaced), nothing else is left in
// the data folder, and the next Start works.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "commands/Commands.h"
#include "mock/FailingFileIo.h"
#include "mock/MockClock.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "present/ResultLog.h"
#include "support/RowName.h"
#include "support/ScopedTables.h"
#include "support/TempDrive.h"
#include "tables/DataFolder.h"

namespace kirafu::test {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;  // rows show by label

enum class DataFile { kBaseline, kLog };
void PrintTo(DataFile file, std::ostream* out) {
    *out << (file == DataFile::kBaseline ? "the baseline" : "the log");
}

// The step of replacing a file that fails.
enum class WriteStep {
    kCreate,
    kWrite,
    kSync,
    kName,
    kFolderSync,
    kRename,
    kFolderSyncAfterRename
};

struct StepFault {
    const char* label;
    WriteStep step;
    Reason error;
    std::string reason;  // UTF-8, as the message gives it
    long long writeBudget = 0;
    bool unnamedFiles = true;
};

class NoView final : public StartView {
  public:
    void ShowResult(const std::string&, const std::string&, const std::string&) override {}
};

class DataFileFaultTest : public testing::TestWithParam<std::tuple<DataFile, StepFault>> {
  protected:
    DataFileFaultTest() { TheTables().DriveLetter = "T"; }

    void Start() {
        NoProgressBar bar;
        NoView view;
        RunStart(clock, bar, view);
    }
    // The names in the data folder.
    std::set<std::string> DataFolder() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(drive.Host("Kirafu")))
            names.insert(e.path().filename().string());
        return names;
    }
    void Later() { clock.now.second += 2; }
    // The name in the data folder of the log of the last start.
    static std::string LogName() {
        const std::string path = ResultLogPath();
        return path.substr(path.rfind('\\') + 1);
    }

    ScopedTables tables;
    TempDrive drive;
    MockClock clock{{2003, 1, 5, 9, 5, 8}};
};

TEST_P(DataFileFaultTest, SaysWhyAndLeavesTheOldBaselineAndNothingElse) {
    const auto& [file, fault] = GetParam();
    for (int i = 0; i < 100; ++i) drive.MakeFile("d/" + std::to_string(i) + ".txt");
    RunUpdate(clock);
    const std::string oldBaseline = drive.ReadAll("Kirafu/zenkaidt.txt");
    drive.MakeFile("d/new.txt");
    Later();
    const bool replaced = fault.step == WriteStep::kFolderSyncAfterRename;

    {
        FailingFileIo io(fault.step == WriteStep::kWrite ? fault.writeBudget : 1LL << 60,
                         fault.error);
        io.unnamedFiles = fault.unnamedFiles;
        switch (fault.step) {
            case WriteStep::kCreate:
                io.openError = fault.error;
                break;
            case WriteStep::kWrite:
                break;
            case WriteStep::kSync:
                io.syncError = fault.error;
                break;
            case WriteStep::kName:
                io.linkError = fault.error;
                break;
            case WriteStep::kFolderSync:
                io.folderSyncError = fault.error;
                break;
            case WriteStep::kRename:
                io.renameError = fault.error;
                break;
            case WriteStep::kFolderSyncAfterRename:
                io.folderSyncAfterRenameError = fault.error;
                break;
        }
        ScopedFileIo seam(io);
        try {
            if (file == DataFile::kBaseline)
                RunUpdate(clock);
            else
                Start();
            ADD_FAILURE() << "no failure reported";
        } catch (const Failure& f) {
            const std::string message = TextToUtf8(f.message());
            // A data folder where no file can be made is refused before the walk, and that
            // is what the message names.
            const std::string path = fault.step == WriteStep::kCreate ? DataFolderPath("T:")
                                     : file == DataFile::kBaseline    ? BaselinePath("T:")
                                                                      : ResultLogPath();
            EXPECT_EQ(message.find(path), 0u) << message;
            EXPECT_NE(message.find(fault.reason), std::string::npos) << message;
            if (replaced) {
                EXPECT_NE(message.find("を置き換えましたが、ディスクへの記録を確かめられません"),
                          std::string::npos)
                    << message;
            }
        }
        EXPECT_EQ(io.faults(), 1) << "the fault was not met once";
    }

    const std::string baseline = drive.ReadAll("Kirafu/zenkaidt.txt");
    if (file == DataFile::kBaseline && replaced) {
        EXPECT_EQ(baseline.substr(0, 20), "03/01/05\r\n 9:05:10\r\n") << "the new baseline";
        EXPECT_TRUE(baseline.ends_with("\r\n*\r\n"));
    } else {
        EXPECT_EQ(baseline, oldBaseline);
    }
    std::set<std::string> expected = {"zenkaidt.txt"};
    if (file == DataFile::kLog && replaced) expected.insert(LogName());
    EXPECT_EQ(DataFolder(), expected) << "something stays behind";

    // The next Start works, and compares with the baseline as it is now.
    Later();
    ASSERT_NO_THROW(Start());
    const WorkingTables& t = TheTables();
    bool newFileReported = false;
    for (int32_t i = 0; i < t.ResultCount; ++i) {
        const std::string& entry = t.ResultList[static_cast<size_t>(i)];
        EXPECT_EQ(entry.find("kirafu-temp"), std::string::npos) << entry;
        newFileReported =
            newFileReported || (entry.starts_with("T:\\d\\new.txt ") && entry.ends_with("+"));
    }
    EXPECT_EQ(newFileReported, !(file == DataFile::kBaseline && replaced));
    EXPECT_TRUE(DataFolder().count(LogName())) << "no log of the next start";
}

std::string FaultName(const testing::TestParamInfo<std::tuple<DataFile, StepFault>>& row) {
    return std::string(std::get<0>(row.param) == DataFile::kBaseline ? "Baseline" : "Log") +
           std::get<1>(row.param).label;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DataFileFaultTest,
    testing::Combine(
        testing::Values(DataFile::kBaseline, DataFile::kLog),
        testing::Values(
            StepFault{"CreateFailsOnAReadOnlyDrive", WriteStep::kCreate, Reason::kReadOnly,
                      "を作成できません（書き込み禁止のドライブです）"},
            StepFault{"CreateFailsWithoutUnnamedFiles", WriteStep::kCreate, Reason::kReadOnly,
                      "を作成できません（書き込み禁止のドライブです）", 0, false},
            StepFault{"NothingWritten", WriteStep::kWrite, Reason::kNoSpace,
                      "を書き込みできません（ディスクの空きがありません）"},
            StepFault{"WriteFailsHalfway", WriteStep::kWrite, Reason::kIoError,
                      "を書き込みできません（入出力エラーです）", 100},
            StepFault{"WriteFailsWithoutUnnamedFiles", WriteStep::kWrite, Reason::kNoSpace,
                      "を書き込みできません（ディスクの空きがありません）", 100, false},
            StepFault{"SyncFails", WriteStep::kSync, Reason::kIoError,
                      "を書き込みできません（入出力エラーです）"},
            StepFault{"NamingFails", WriteStep::kName, Reason::kNoSpace,
                      "を書き込みできません（ディスクの空きがありません）"},
            StepFault{"FolderSyncFails", WriteStep::kFolderSync, Reason::kIoError,
                      "を書き込みできません（入出力エラーです）"},
            StepFault{"RenameFailsAcrossFilesystems", WriteStep::kRename, Reason::kOtherFilesystem,
                      "を置き換えできません（別のファイルシステムです）"},
            StepFault{"RenameFailsOnAReadOnlyDrive", WriteStep::kRename, Reason::kReadOnly,
                      "を置き換えできません（書き込み禁止のドライブです）"},
            StepFault{"FolderSyncAfterTheRenameFails", WriteStep::kFolderSyncAfterRename,
                      Reason::kIoError, "（入出力エラーです）"})),
    FaultName);

}  // namespace
}  // namespace kirafu::test

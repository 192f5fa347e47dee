// The drive of a command: one root for the whole command, checked before the walk, let go at the
// end, and never taken for another.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "commands/CommandFixture.h"
#include "mock/FailingFileIo.h"
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "present/PastLog.h"
#include "present/ResultLog.h"
#include "support/RowName.h"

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

struct ProbeCase {
    const char* label;
    Command command;
    bool unnamedFiles;
};

class DataFolderCheckTest : public CommandTest, public testing::WithParamInterface<ProbeCase> {};

// A drive where no file can be made in the data folder is refused before the walk, not after
// walking it all.
TEST_P(DataFolderCheckTest, ComesBeforeTheWalk) {
    drive.MakeFile("docs/a.txt");
    FailingFileIo readOnly;
    readOnly.openError = Reason::kReadOnly;
    readOnly.unnamedFiles = GetParam().unnamedFiles;
    ScopedFileIo seam(readOnly);
    WatchedSurvey survey;
    const std::string message = MessageOf([&] {
        if (GetParam().command == Command::kStart)
            Start(&survey);
        else
            Update(&survey);
    });
    EXPECT_EQ(message, "T:\\Kirafu にファイルを作成できません（書き込み禁止のドライブです）。");
    EXPECT_EQ(survey.listed, Lines{}) << "the drive was walked first";
    EXPECT_EQ(std::distance(fs::directory_iterator(drive.Host("Kirafu")), {}), 0);
}

INSTANTIATE_TEST_SUITE_P(Drives, DataFolderCheckTest,
                         testing::Values(ProbeCase{"Start", Command::kStart, true},
                                         ProbeCase{"Update", Command::kUpdate, true},
                                         ProbeCase{"StartWithoutUnnamedFiles", Command::kStart,
                                                   false}),
                         test::RowName());

}  // namespace
}  // namespace kirafu::test

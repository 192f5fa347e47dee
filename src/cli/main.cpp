// kirafu-cli: the window's commands without a window.
//
//   kirafu-cli drives            the drive table
//   kirafu-cli update [DRIVE]    Update on DRIVE (default: the current folder's drive)
//   kirafu-cli start [DRIVE]     Start on DRIVE; exit 1 when something outside the drive's
//                                data folder changed, else 0
//   kirafu-cli show LOGFILE      show a past result log
// Exit 2 on any error or bad usage, with the message on standard error.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/JsonOutput.h"
#include "cli/Options.h"
#include "cli/TerminalOutput.h"
#include "commands/Commands.h"
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/NameCodec.h"
#include "present/MarkColor.h"
#include "present/PastLog.h"
#include "present/TreeEntries.h"
#include "tables/DataFolder.h"
#include "tables/WorkingTables.h"

namespace kirafu::cli {
namespace {

constexpr int kExitNoChange = 0;
constexpr int kExitChanges = 1;
constexpr int kExitError = 2;

// Ends the command with a message (UTF-8 in the source) that may name what the user typed.
// The typed text goes through the name codec, so any bytes make a valid Shift-JIS message.
[[noreturn]] void Fail(std::string_view message, std::string_view typed = {}) {
    throw Failure(Sjis(message) + HostNameToText(typed));
}

// The drive letter of the command: as typed ("d", "D:", "d:\"), or the current folder's.
std::string DriveLetterOf(const Options& o) {
    if (o.argument) {
        const std::string& a = *o.argument;
        bool letter = !a.empty() && ((a[0] >= 'A' && a[0] <= 'Z') || (a[0] >= 'a' && a[0] <= 'z'));
        if (!letter ||
            !(a.size() == 1 || a.substr(1) == ":" || a.substr(1) == ":\\" || a.substr(1) == ":/"))
            Fail("ドライブは C や d: のように指定してください: ", a);
        return a.substr(0, 1);
    }
    std::string here = CurrentFolder();
    if (here.empty()) Fail("現在のフォルダーはドライブ表のどのドライブにもありません");
    return here.substr(0, 1);
}

bool UseColor(const Options& o) {
    if (o.color == ColorMode::kAlways) return true;
    if (o.color == ColorMode::kNever) return false;
    return isatty(STDOUT_FILENO) != 0;
}

void PrintDisplayLines(const Options& o, int first, bool color) {
    const WorkingTables& t = TheTables();
    for (int i = first; i < t.ListCount; ++i) {
        const Text& line = t.DisplayLines[static_cast<size_t>(i)];
        if (IsHiddenLine(line, o.hideLost)) continue;
        PrintLine(stdout, line, color);
    }
}

class PrintingView final : public StartView {
  public:
    PrintingView(const Options& o, TerminalSurveyProgress* survey)
        : options_(o), color_(UseColor(o)), survey_(survey) {}
    void ShowResult(const Text& label7, const Text& label8, const Text& label9) override {
        const WorkingTables& t = TheTables();
        if (survey_) survey_->Clear();
        if (options_.json) return;  // the document follows the command
        PrintLine(stdout, label7, false);
        PrintLine(stdout, label8, false);
        PrintLine(stdout, label9, false);
        if (t.ListCount == 0)
            PrintLine(stdout, t.DisplayLines[0], false);
        else
            PrintDisplayLines(options_, 0, color_);
        std::fflush(stdout);
    }

  private:
    const Options& options_;
    bool color_;
    TerminalSurveyProgress* survey_;
};

// One line each on standard error for what the survey passed over: folders that could not be
// listed (the first few named with the reason) and folders deeper than the walk's reach.
void ReportPassedOver(const Options& o) {
    if (o.quiet) return;
    const WalkReport& walked = TheTables().Walked;
    if (walked.unlistedFolders > 0) {
        std::string line = "調査できなかったフォルダー " + std::to_string(walked.unlistedFolders) +
                           " 個（その下も調査していません）: ";
        for (size_t i = 0; i < walked.firstUnlisted.size(); ++i) {
            if (i > 0) line += "、";
            line += TextToDisplayUtf8(walked.firstUnlisted[i].drivePath) + "（" +
                    TextToUtf8(ReasonText(walked.firstUnlisted[i].error)) + "）";
        }
        if (walked.unlistedFolders > static_cast<int64_t>(walked.firstUnlisted.size()))
            line += "、…";
        std::fprintf(stderr, "kirafu-cli: %s\n", line.c_str());
    }
    if (walked.foldersBeyondReach > 0) {
        std::fprintf(stderr,
                     "kirafu-cli: 調査する深さ（ドライブの下 9 階層）を超えたため入らなかった"
                     "フォルダー %lld 個\n",
                     static_cast<long long>(walked.foldersBeyondReach));
    }
}

// The survey's progress line, on a terminal and unless --quiet.
std::optional<TerminalSurveyProgress> SurveyLine(const Options& o) {
    std::optional<TerminalSurveyProgress> line;
    if (!o.quiet && isatty(STDERR_FILENO)) line.emplace(stderr);
    return line;
}

int RunDrives() {
    for (const Drive& d : TheDrives().drives()) std::printf("%c:\t%s\n", d.letter, d.root.c_str());
    return kExitNoChange;
}

int RunUpdateCommand(const Options& o) {
    TheTables().DriveLetter = DriveLetterOf(o);
    SystemClock clock;
    std::optional<TerminalSurveyProgress> survey = SurveyLine(o);
    RunUpdate(clock, survey ? &*survey : nullptr);
    if (survey) survey->Clear();
    const WorkingTables& t = TheTables();
    std::string message = "基準ファイル " + TextToUtf8(BaselinePath(t.DriveRoot)) +
                          " を更新しました（" + std::to_string(t.ListCount) + " ファイル）";
    std::printf("%s\n", message.c_str());
    std::fflush(stdout);
    ReportPassedOver(o);
    return kExitNoChange;
}

int RunStartCommand(const Options& o) {
    TheTables().DriveLetter = DriveLetterOf(o);
    SystemClock clock;
    std::optional<TerminalSurveyProgress> survey = SurveyLine(o);
    PrintingView view(o, survey ? &*survey : nullptr);
    TerminalProgressBar terminalBar(stderr);
    NoProgressBar noBar;
    ProgressBar& bar =
        !o.quiet && isatty(STDERR_FILENO) ? static_cast<ProgressBar&>(terminalBar) : noBar;
    RunStart(clock, bar, view, survey ? &*survey : nullptr);
    const WorkingTables& t = TheTables();
    // One test for both the document and the exit code.
    const bool changed = ChangedOutsideDataFolder();
    if (o.json) {
        const JsonPeriod period{TextToUtf8(t.BaselineDate + " " + t.BaselineTime),
                                TextToUtf8(t.SurveyDate + " " + t.SurveyTime)};
        std::vector<std::string> entries;
        for (int32_t i = 0; i < t.ResultCount; ++i)
            entries.push_back(t.ResultList[static_cast<size_t>(i)]);
        std::fputs(ResultJson(t.DriveRoot, period, entries, changed).c_str(), stdout);
        std::fflush(stdout);
    }
    ReportPassedOver(o);
    return changed ? kExitChanges : kExitNoChange;
}

// A loaded past log as JSON: its first line the period, its tree read back into entries.
void PrintLogJson() {
    const WorkingTables& t = TheTables();
    std::vector<std::string_view> lines;
    for (int32_t i = 1; i < t.ListCount; ++i)
        lines.push_back(t.DisplayLines[static_cast<size_t>(i)]);
    const std::vector<std::string> entries = TreeEntries(lines);
    JsonPeriod period;
    const std::string_view header = t.ListCount > 0 ? std::string_view(t.DisplayLines[0]) : "";
    static const std::string kFrom = Sjis("から "), kUntil = Sjis("まで");
    if (size_t from = header.find(kFrom); from != std::string_view::npos) {
        period.baseline = TextToUtf8(header.substr(0, from));
        std::string_view survey = header.substr(from + kFrom.size());
        if (survey.ends_with(kUntil)) survey.remove_suffix(kUntil.size());
        period.survey = TextToUtf8(survey);
    }
    const std::string driveRoot =
        entries.empty() ? "" : entries[0].substr(0, entries[0].find('\\'));
    const bool outside = std::any_of(entries.begin(), entries.end(), [&](const std::string& e) {
        return !InDataFolder(driveRoot, e);
    });
    std::fputs(ResultJson(driveRoot, period, entries, outside).c_str(), stdout);
}

int RunShowCommand(const Options& o) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path host = fs::absolute(*o.argument, ec).lexically_normal();
    auto drivePath = TheDrives().ToDrivePath(host.string());
    if (!drivePath) Fail("ドライブ表のどのドライブにもないファイルです: ", *o.argument);
    PastLogOutcome outcome = LoadPastLog(*drivePath);
    if (outcome.refused) throw Failure(RefusalMessage());
    if (o.json)
        PrintLogJson();
    else
        PrintDisplayLines(o, 0, UseColor(o));
    if (outcome.readFailure) throw Failure(*outcome.readFailure);
    if (outcome.truncated)
        std::fprintf(stderr, "kirafu-cli: %s\n",
                     TextToDisplayUtf8(TruncatedLogMessage(*drivePath)).c_str());
    return kExitNoChange;
}

int Run(const std::vector<std::string>& args) {
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "kirafu-cli: %s\n%s", error.c_str(), UsageText());
        return kExitError;
    }
    if (options->help) {
        std::fputs(UsageText(), stdout);
        return kExitNoChange;
    }
    if (options->version) {
        std::printf("kirafu-cli %s\n", KIRAFU_VERSION);
        return kExitNoChange;
    }
    if (options->json && options->command != "start" && options->command != "show") {
        std::fprintf(stderr, "kirafu-cli: --json は start と show に付けてください\n");
        return kExitError;
    }
    CreateWorkingTables(options->standard ? Capacities::Standard() : Capacities::Default());
    int code = kExitError;
    try {
        if (options->command == "drives") code = RunDrives();
        if (options->command == "update") code = RunUpdateCommand(*options);
        if (options->command == "start") code = RunStartCommand(*options);
        if (options->command == "show") code = RunShowCommand(*options);
    } catch (const Failure& f) {
        std::fflush(stdout);
        std::fprintf(stderr, "kirafu-cli: %s\n", TextToDisplayUtf8(f.message()).c_str());
        code = kExitError;
    } catch (const std::bad_alloc&) {
        // Memory ran out (a limit set on the process, say): said like any other failure.
        std::fflush(stdout);
        std::fputs("kirafu-cli: メモリーが足りないため、コマンドを中止しました。\n", stderr);
        code = kExitError;
    }
    // The tables stay until the process ends (see main); a later Run in the same process makes
    // them anew.
    return code;
}

}  // namespace
}  // namespace kirafu::cli

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const int code = kirafu::cli::Run(args);
    // The tables of a large drive hold millions of texts: freeing them one by one would take a
    // tenth of a run, and the system takes the process's memory back at once when it ends.
    std::fflush(nullptr);
    _exit(code);
}

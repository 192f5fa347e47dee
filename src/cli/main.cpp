// kirafu-cli: the window's commands without a window.
//
//   kirafu-cli drives            the drive table
//   kirafu-cli update [DRIVE]    Update on DRIVE (default: the current folder's drive)
//   kirafu-cli start [DRIVE]     Start on DRIVE; exit 1 when something outside the drive's
//                                data folder changed, else 0
//   kirafu-cli show LOGFILE      show a past result log
// Exit 2 on any error or bad usage, with the message on standard error; also when standard
// output could not be written, but for a reader that went away (a closed pipe), which ends the
// program quietly with the command's own exit code.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLineError.h"
#include "cli/JsonOutput.h"
#include "cli/Options.h"
#include "cli/StandardOutput.h"
#include "cli/TerminalOutput.h"
#include "cli/Wording.h"
#include "commands/Commands.h"
#include "commands/PassedOverReport.h"
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/HostPaths.h"
#include "platform/Language.h"
#include "platform/NameCodec.h"
#include "platform/Program.h"
#include "platform/Terminal.h"
#include "present/DisplayLines.h"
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

// Ends the command with a message (a pattern of Words()) that may name what the user typed, shown
// as the terminal shows any other text: control bytes as their pictures.
[[noreturn]] void Fail(std::string_view pattern, std::string_view typed = {}) {
    throw CommandLineError(Fill(pattern, {HostToDisplayUtf8(typed)}));
}

// The drive letter of the command, in upper case: as typed ("d", "D:", "d:\"), or the current
// folder's. "d" and "D" are one drive and give the same lines.
std::string DriveLetterOf(const Options& o) {
    if (o.argument) {
        const std::string& a = *o.argument;
        bool letter = !a.empty() && ((a[0] >= 'A' && a[0] <= 'Z') || (a[0] >= 'a' && a[0] <= 'z'));
        if (!letter ||
            !(a.size() == 1 || a.substr(1) == ":" || a.substr(1) == ":\\" || a.substr(1) == ":/"))
            Fail(Words().notADriveLetter, a);
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(a[0]))));
    }
    std::string here = CurrentFolder();
    if (here.empty()) Fail(Words().currentFolderOffTheDrives);
    return here.substr(0, 1);
}

// --color=auto colours where standard output goes to a terminal that wishes colours.
bool UseColor(const Options& o) {
    if (o.color == ColorMode::kAlways) return true;
    if (o.color == ColorMode::kNever) return false;
    return ColorWished(StandardStream::kOutput);
}

// The display lines in use on standard output, but for those hidden by --hide-lost.
void WriteDisplayLines(const Options& o, bool color) {
    const WorkingTables& t = TheTables();
    const int32_t count = DisplayLinesInUse();
    for (int32_t i = 0; i < count; ++i) {
        const Text& line = t.DisplayLines[static_cast<size_t>(i)];
        if (IsHiddenLine(line, o.hideLost)) continue;
        PrintLine(stdout, line, color);
    }
}

class PrintingView final : public StartView {
  public:
    PrintingView(const Options& o, TerminalSurveyProgress* survey)
        : options_(o), color_(UseColor(o)), survey_(survey) {}
    void ShowResult(const Text& baselineMoment, const Text& surveyMoment,
                    const Text& total) override {
        const WorkingTables& t = TheTables();
        if (survey_) survey_->Clear();
        if (options_.json) return;  // the document follows the command
        PrintLine(stdout, baselineMoment, false);
        PrintLine(stdout, surveyMoment, false);
        PrintLine(stdout, total, false);
        if (DisplayLinesInUse() == 0)
            PrintLine(stdout, t.DisplayLines[0], false);
        else
            WriteDisplayLines(options_, color_);
        Flush(stdout);
    }

  private:
    const Options& options_;
    bool color_;
    TerminalSurveyProgress* survey_;
};

// One line each on standard error for what the survey passed over (unless --quiet; a --json
// document names the folders all the same).
void ReportPassedOver(const Options& o) {
    if (o.quiet) return;
    for (const std::string& line : PassedOverReport()) Say(TextToDisplayUtf8(line));
}

// The survey's progress line, on a terminal and unless --quiet.
std::optional<TerminalSurveyProgress> SurveyLine(const Options& o) {
    std::optional<TerminalSurveyProgress> line;
    if (!o.quiet && IsTerminal(StandardStream::kError)) line.emplace(StandardStream::kError);
    return line;
}

int RunDrives() {
    for (const Drive& d : TheDrives().drives())
        Put(stdout, std::string(1, d.letter) + ":\t" + d.root + "\n");
    return kExitNoChange;
}

int RunUpdateCommand(const Options& o) {
    TheTables().DriveLetter = DriveLetterOf(o);
    SystemClock clock;
    std::optional<TerminalSurveyProgress> survey = SurveyLine(o);
    RunUpdate(clock, survey ? &*survey : nullptr);
    if (survey) survey->Clear();
    const WorkingTables& t = TheTables();
    Put(stdout, Fill(Words().baselineUpdated,
                     {TextToUtf8(BaselinePath(t.DriveRoot)), FileCount(t.ListCount)}) +
                    "\n");
    Flush(stdout);
    ReportPassedOver(o);
    return kExitNoChange;
}

int RunStartCommand(const Options& o) {
    TheTables().DriveLetter = DriveLetterOf(o);
    SystemClock clock;
    std::optional<TerminalSurveyProgress> survey = SurveyLine(o);
    PrintingView view(o, survey ? &*survey : nullptr);
    TerminalProgressBar terminalBar(StandardStream::kError);
    NoProgressBar noBar;
    ProgressBar& bar = !o.quiet && IsTerminal(StandardStream::kError)
                           ? static_cast<ProgressBar&>(terminalBar)
                           : noBar;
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
        std::vector<JsonPassedOver> passedOver;
        for (const WalkReport::Folder& f : t.Walked.unlisted)
            passedOver.push_back({f.drivePath, TextToUtf8(ReasonText(f.error))});
        Put(stdout, ResultJson(t.DriveRoot, period, entries, changed, &passedOver));
        Flush(stdout);
    }
    ReportPassedOver(o);
    return changed ? kExitChanges : kExitNoChange;
}

// A loaded past log as JSON: its first line the period, its tree read back into entries.
void PrintLogJson() {
    const WorkingTables& t = TheTables();
    const int32_t count = DisplayLinesInUse();
    std::vector<std::string_view> lines;
    for (int32_t i = 1; i < count; ++i) lines.push_back(t.DisplayLines[static_cast<size_t>(i)]);
    const std::vector<std::string> entries = TreeEntries(lines);
    JsonPeriod period;
    const std::string_view header = count > 0 ? std::string_view(t.DisplayLines[0]) : "";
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
    Put(stdout, ResultJson(driveRoot, period, entries, outside));
}

int RunShowCommand(const Options& o) {
    auto drivePath = TheDrives().ToDrivePath(AbsoluteHostPath(*o.argument));
    if (!drivePath) Fail(Words().fileOffTheDrives, *o.argument);
    PastLogOutcome outcome = LoadPastLog(*drivePath);
    if (outcome.refused) throw Failure(RefusalMessage());
    if (o.json)
        PrintLogJson();
    else
        WriteDisplayLines(o, UseColor(o));
    if (outcome.readFailure) throw Failure(*outcome.readFailure);
    if (outcome.truncated) Say(TextToDisplayUtf8(TruncatedLogMessage(*drivePath)));
    return kExitNoChange;
}

int Run(const std::vector<std::string>& args) {
    SpeakIn(UserLanguage());
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        Put(stderr, "kirafu-cli: " + error + "\n" + UsageText());
        return kExitError;
    }
    if (options->help) {
        Put(stdout, UsageText());
        return kExitNoChange;
    }
    if (options->version) {
        Put(stdout, "kirafu-cli " KIRAFU_VERSION "\n");
        return kExitNoChange;
    }
    if (options->json && options->command != "start" && options->command != "show") {
        Say(Words().jsonNeedsStartOrShow);
        return kExitError;
    }
    CreateWorkingTables(options->standard ? Capacities::Standard() : Capacities::Default());
    // What was wrong with the drive table is said, never passed over in silence.
    for (const std::string& warning : LoadTheDrives()) Say(TextToDisplayUtf8(warning));
    int code = kExitError;
    try {
        if (options->command == "drives") code = RunDrives();
        if (options->command == "update") code = RunUpdateCommand(*options);
        if (options->command == "start") code = RunStartCommand(*options);
        if (options->command == "show") code = RunShowCommand(*options);
    } catch (const Failure& f) {
        Flush(stdout);
        Say(TextToDisplayUtf8(f.message()));
        code = kExitError;
    } catch (const CommandLineError& e) {
        Flush(stdout);
        Say(e.what());
        code = kExitError;
    } catch (const std::bad_alloc&) {
        // Memory ran out (a limit set on the process, say): said like any other failure.
        Flush(stdout);
        // Said without taking memory for the text, in the words the window says it in.
        Put(stderr, "kirafu-cli: メモリーが足りないため、コマンドを中止しました。\n");
        code = kExitError;
    }
    // The tables stay until the process ends (see main); a later Run in the same process makes
    // them anew.
    return code;
}

// The exit code once standard output has been flushed: a write that failed there is said and
// makes it 2, but for a reader that went away, which leaves the command's own code.
int AfterStandardOutput(int code) {
    const SystemError error = FinishStandardOutput();
    if (!error || error == Reason::kBrokenPipe) return code;
    Say(Fill(Words().cannotWriteOutput, {TextToUtf8(ReasonText(error))}));
    return kExitError;
}

}  // namespace
}  // namespace kirafu::cli

int main(int argc, char** argv) {
    // A reader of standard output that goes away must not end a command before its result log
    // is written.
    kirafu::IgnoreBrokenPipe();
    const std::vector<std::string> args = kirafu::ProgramArguments(argc, argv);
    const int code = kirafu::cli::AfterStandardOutput(kirafu::cli::Run(args));
    // The tables of a large drive hold millions of texts: freeing them one by one would take a
    // tenth of a run, and the system takes the process's memory back at once when it ends.
    std::fflush(nullptr);
    std::_Exit(code);
}

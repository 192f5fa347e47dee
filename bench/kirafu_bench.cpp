// Benchmarks of the survey and of the whole Start command against a reference walk of the
// same tree (`find ROOT -printf '%p %s %T@\n'`), measured in the same run as ratios, so that a
// noisy machine moves both sides alike.
//
//   kirafu-bench survey [--files N] [--standard] [--runs R]
//       update (survey + baseline write + read) vs the find walk
//   kirafu-bench start [--files N] [--standard] [--runs R] [--percent P] [--root-added N]
//                      [--overwritten N] [--root DIR]
//       start vs the find walk after the changes, and the time of each comparison phase
//   either with --cold
//       the system's caches dropped before every timed run (as root), so that each reads the
//       drive from the disk
//   either with --windows-cli EXE [--wine-prefix DIR]
//       also the Windows build's kirafu-cli.exe under Wine on the same drive (as Wine's Z:
//       path), and its time against the Linux build's
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchTools.h"
#include "FixtureTree.h"
#include "commands/Commands.h"
#include "compare/ClassifyChanges.h"
#include "compare/OrderAndPairChanges.h"
#include "platform/DriveTable.h"
#include "present/ResultTree.h"
#include "survey/BaselineFile.h"
#include "survey/FolderWalker.h"
#include "tables/WorkingTables.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using kirafu::bench::Median;
using kirafu::bench::RemoveLogs;
using kirafu::bench::Run;
using kirafu::bench::Spawn;

struct Args {
    std::string mode;
    int files = 29999;
    bool standard = false;
    int runs = 7;
    double percent = 1;
    int rootAdded = -1;
    int overwritten = -1;
    std::string root;        // --root: the drive's folder, made once and kept for later runs
    bool cold = false;       // --cold: the caches dropped before every timed run
    std::string windowsCli;  // --windows-cli: kirafu-cli.exe, run under Wine beside ours
    std::string winePrefix = "/tmp/kirafu-bench-wine";
};

Args Parse(int argc, char** argv) {
    Args a;
    if (argc > 1) a.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string s = argv[i];
        auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string("0"); };
        if (s == "--files")
            a.files = std::stoi(next());
        else if (s == "--standard")
            a.standard = true;
        else if (s == "--runs")
            a.runs = std::stoi(next());
        else if (s == "--percent")
            a.percent = std::stod(next());
        else if (s == "--root-added")
            a.rootAdded = std::stoi(next());
        else if (s == "--overwritten")
            a.overwritten = std::stoi(next());
        else if (s == "--root")
            a.root = next();
        else if (s == "--cold")
            a.cold = true;
        else if (s == "--windows-cli")
            a.windowsCli = next();
        else if (s == "--wine-prefix")
            a.winePrefix = next();
    }
    return a;
}

std::vector<std::string> Cli(const Args& a, const std::string& command) {
    std::vector<std::string> v{KIRAFU_CLI, command, "B"};
    if (a.standard) v.push_back("--standard");
    return v;
}

struct Command {
    std::string label;
    std::vector<std::string> argv;
};

// The Windows build's command on the same drive, B as Wine's Z: path of the root. The prefix is
// made and its server started once through the tests' Wine runner; the timed runs call wine
// itself, as a user's shell would.
Command WindowsCli(const Args& a, const std::string& root, const std::string& command) {
    std::string windowsRoot = "Z:" + root;
    std::replace(windowsRoot.begin(), windowsRoot.end(), '/', '\\');
    std::vector<std::string> v{"env",
                               "KIRAFU_DRIVES=B=" + windowsRoot,
                               "WINEPREFIX=" + a.winePrefix,
                               "WINEDEBUG=-all",
                               "wine",
                               a.windowsCli,
                               command,
                               "B"};
    if (a.standard) v.push_back("--standard");
    kirafu::bench::Spawn({KIRAFU_WINE_RUN, a.winePrefix, a.windowsCli, "--version"});
    return {command + " (Windows, Wine)", v};
}

// Writes what is to be written and drops the page, directory and inode caches; exits when that
// cannot be done (not run as root).
void DropCaches() {
    sync();
    FILE* drop = std::fopen("/proc/sys/vm/drop_caches", "w");
    if (!drop || std::fputs("3\n", drop) < 0 || std::fclose(drop) != 0) {
        std::fprintf(stderr, "--cold: the caches cannot be dropped (run as root)\n");
        std::exit(2);
    }
}

// Alternates the reference walk and the commands; prints each median with the walk's and their
// ratio, and with two commands the ratios of the first to the second.
void Compare(const Args& a, const std::string& root, const std::vector<Command>& commands,
             int expectedStatus) {
    std::vector<std::string> find{"find", root, "-printf", "%p %s %T@\\n"};
    Spawn(find);
    for (const Command& c : commands) Spawn(c.argv);  // warm the cache
    RemoveLogs(root);
    std::vector<double> ref;
    std::vector<std::vector<double>> ours(commands.size());
    std::vector<long> rss(commands.size(), 0);
    for (int r = 0; r < a.runs; ++r) {
        if (a.cold) DropCaches();
        ref.push_back(Spawn(find).seconds);
        // The commands take turns at coming first after the walk.
        for (size_t k = 0; k < commands.size(); ++k) {
            const size_t c = (k + static_cast<size_t>(r)) % commands.size();
            if (a.cold) DropCaches();
            Run run = Spawn(commands[c].argv);
            if (run.status != expectedStatus) {
                std::fprintf(stderr, "%s exited %d\n", commands[c].label.c_str(), run.status);
                std::exit(1);
            }
            ours[c].push_back(run.seconds);
            RemoveLogs(root);
            rss[c] = std::max(rss[c], run.maxRssKb);
        }
    }
    for (size_t c = 0; c < commands.size(); ++c) {
        std::printf("%-28s %8.3f s   find walk %8.3f s   ratio %5.2f   peak memory %6.1f MiB\n",
                    commands[c].label.c_str(), Median(ours[c]), Median(ref),
                    Median(ours[c]) / Median(ref), static_cast<double>(rss[c]) / 1024.0);
    }
    if (commands.size() == 2) {
        std::printf("%s against %s: time %.3f, peak memory %.3f\n", commands[0].label.c_str(),
                    commands[1].label.c_str(), Median(ours[0]) / Median(ours[1]),
                    static_cast<double>(rss[0]) / static_cast<double>(rss[1]));
    }
}

// Times the comparison phases in this process, on fresh surveys.
void PhaseTimes(const Args& a) {
    std::vector<double> survey, classify, order, tree;
    kirafu::NoProgressBar bar;
    kirafu::SystemClock clock;
    for (int r = 0; r < a.runs; ++r) {
        kirafu::CreateWorkingTables(a.standard ? kirafu::Capacities::Standard()
                                               : kirafu::Capacities::Default());
        kirafu::TheTables().DriveLetter.assign(1, 'B');
        auto t0 = Clock::now();
        // As Start does it: the baseline read and numbered while the survey runs.
        kirafu::EntryIdentities identities;
        kirafu::BaselineReadAhead baseline(
            [&identities](const kirafu::LineTable& lines) { identities.Build(lines); });
        kirafu::StartSurvey(clock);
        baseline.Finish();
        auto t1 = Clock::now();
        kirafu::ClassifyChanges(bar, &identities);
        auto t2 = Clock::now();
        kirafu::OrderAndPairChanges();
        auto t3 = Clock::now();
        kirafu::BuildResultTree();
        auto t4 = Clock::now();
        auto secs = [](auto d) { return std::chrono::duration<double>(d).count(); };
        survey.push_back(secs(t1 - t0));
        classify.push_back(secs(t2 - t1));
        order.push_back(secs(t3 - t2));
        tree.push_back(secs(t4 - t3));
    }
    int results = kirafu::TheTables().ResultCount;
    double all = Median(survey) + Median(classify) + Median(order) + Median(tree);
    std::printf(
        "  in process: survey+baseline %.4f s, ClassifyChanges %.4f s, OrderAndPairChanges %.4f s, "
        "BuildResultTree %.4f s (%d result entries); comparison phases %.1f%% of the whole\n",
        Median(survey), Median(classify), Median(order), Median(tree), results,
        100.0 * (Median(classify) + Median(order) + Median(tree)) / all);
    kirafu::ReleaseWorkingTables();
}

}  // namespace

int main(int argc, char** argv) {
    kirafu::bench::StartSpawner();
    Args a = Parse(argc, argv);
    if (a.mode != "survey" && a.mode != "start") {
        std::fprintf(stderr,
                     "usage: kirafu-bench survey|start [--files N] [--standard] [--runs R] ...\n");
        return 2;
    }
    // With --root an existing folder is taken as the drive a run with the same arguments made.
    const bool keep = !a.root.empty();
    const bool reuse = keep && fs::exists(a.root);
    std::string root =
        keep ? fs::absolute(a.root).string()
             : (fs::temp_directory_path() / ("kirafu-bench-" + std::to_string(getpid()))).string();
    fs::create_directories(root);
    setenv("KIRAFU_DRIVES", ("B=" + root).c_str(), 1);
    kirafu::SetDrives(kirafu::DriveTable::FromSetting("B=" + root));

    kirafu::bench::Changes c;
    if (a.mode == "start") {
        int n = static_cast<int>(a.files * a.percent / 100.0);
        if (a.rootAdded >= 0) {
            c.added = a.rootAdded;
            c.addedInRoot = true;
        } else if (a.overwritten >= 0) {
            c.overwritten = a.overwritten;
        } else {
            c.added = c.deleted = c.overwritten = n;
        }
    }
    // The drive holds `files` files at its fullest: the generated ones, the baseline and the
    // files the changes add beyond those they delete.
    int generated = a.files - 1 - std::max(0, c.added - c.deleted);
    auto made = Clock::now();
    kirafu::bench::Fixture fixture = kirafu::bench::MakeFixture(generated);
    if (!reuse) kirafu::bench::WriteFixture(root, fixture);
    std::printf(
        "fixture: %d files in %zu folders (%.1f s to make), %d with the baseline and the changes\n",
        generated, fixture.folders.size(),
        std::chrono::duration<double>(Clock::now() - made).count(), a.files);

    if (a.mode == "survey") {
        std::vector<Command> commands{
            {a.standard ? "update --standard" : "update", Cli(a, "update")}};
        if (!a.standard && a.files <= 29999) {  // what the standard tables hold
            Args standard = a;
            standard.standard = true;
            commands.push_back({"update --standard", Cli(standard, "update")});
        }
        if (!a.windowsCli.empty()) commands = {commands[0], WindowsCli(a, root, "update")};
        Compare(a, root, commands, 0);
    } else {
        if (!reuse) {
            if (Spawn(Cli(a, "update")).status != 0) return 1;
            kirafu::bench::ApplyChanges(root, fixture, c);
        }
        std::printf("changes: %d added%s, %d deleted, %d overwritten\n", c.added,
                    c.addedInRoot ? " in the root" : "", c.deleted, c.overwritten);
        std::vector<Command> commands{{a.standard ? "start --standard" : "start", Cli(a, "start")}};
        if (!a.windowsCli.empty()) commands.push_back(WindowsCli(a, root, "start"));
        Compare(a, root, commands, 1);
        PhaseTimes(a);
    }
    if (!keep) fs::remove_all(root);
    return 0;
}

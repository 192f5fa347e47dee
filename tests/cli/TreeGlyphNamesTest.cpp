// Files whose names hold the tree's own characters ("│", "├", "└", "　"): the result log keeps
// the names as they are, so the log read back (show --json) names files that exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "cli/CliRun.h"
#include "platform/HostPaths.h"

namespace kirafu::test {
namespace {

namespace fs = std::filesystem;

// The host paths of a document's changes, leaving out the drive's own data folder.
std::set<std::string> ChangedPaths(const std::string& document, const std::string& dataFolder) {
    // A set, so that the order in which changes are listed and any repeats do not matter to the
    // comparison.
    std::set<std::string> paths;
    const nlohmann::json parsed = nlohmann::json::parse(document);
    for (const auto& change : parsed.at("changes")) {
        const std::string path = change.at("path");
        // The separator is appended so that only the data folder and what lies under it are
        // skipped; the runs themselves write there, and a sibling whose name merely begins the
        // same is kept.
        if (!path.starts_with(dataFolder + HostSeparator())) paths.insert(path);
    }
    return paths;
}

TEST_F(CliRun, NamesHoldingTreeCharactersComeBackAsTheyAre) {
    // The four tree characters named above, written as UTF-8 bytes.
    const std::string v = "\xE2\x94\x82", tee = "\xE2\x94\x9C", corner = "\xE2\x94\x94",
                      blank = "\xE3\x80\x80";
    // Glyphs appear in folder names and in file names, at the start and in the middle, next to
    // plain names such as "A/B/f.txt". That mix lets a reader of the tree mistake them for
    // nesting.
    const std::vector<std::string> names = {"a" + v + "b/c.txt",
                                            "a" + v + "b/d.txt",
                                            "A/B/f.txt",
                                            "ab" + v + "c.txt",
                                            "ab" + corner + "d.txt",
                                            "D/" + blank + tee + "x.txt",
                                            "D/y.txt",
                                            "x" + tee + "y.txt",
                                            v + blank + blank + "/f.txt",
                                            "z.txt"};
    for (const std::string& name : names) drive.MakeFile(name, "old");
    ASSERT_EQ(Run({"update", "T"}).code, 0);
    // Each file grows from 3 bytes to 3000, so every name here must be reported as changed against
    // the baseline just made.
    for (const std::string& name : names) drive.MakeFile(name, std::string(3000, 'n'));
    std::set<std::string> expected;
    for (const std::string& name : names) expected.insert(drive.Host(name));

    ProgramRun started = Run({"start", "T", "--json"});
    ASSERT_EQ(started.code, 1) << started.err;
    const std::string dataFolder = drive.Host("Kirafu");
    EXPECT_EQ(ChangedPaths(started.out, dataFolder), expected);
    ProgramRun shown = Run({"show", "Kirafu/" + LogName(), "--json"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    const std::set<std::string> fromTheLog = ChangedPaths(shown.out, dataFolder);
    EXPECT_EQ(fromTheLog, expected);
    // Each path read back from the log must name a file on disk, so the names survived the tree
    // drawing unaltered.
    for (const std::string& path : fromTheLog) EXPECT_TRUE(fs::exists(FsPath(path))) << path;
}

}  // namespace
}  // namespace kirafu::test

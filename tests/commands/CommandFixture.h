// Start and Update run as the window runs them, on a drive in a temporary folder, with a mock
// clock.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/Commands.h"
#include "mock/MockClock.h"
#include "support/ScopedTables.h"
#include "support/TempDrive.h"

namespace kirafu::test {

class NoView final : public StartView {
  public:
    void ShowResult(const std::string&, const std::string&, const std::string&) override {}
};

// Remembers the folders the survey announces, and runs `during` when it reaches `at`.
class WatchedSurvey final : public SurveyProgress {
  public:
    void Listing(std::string_view folder, int64_t) override {
        listed.emplace_back(folder);
        if (during && folder == at) during();
    }
    std::vector<std::string> listed;
    std::string at;
    std::function<void()> during;
};

class CommandTest : public testing::Test {
  protected:
    CommandTest() { TheTables().DriveLetter = "T"; }
    void Start(SurveyProgress* progress = nullptr) {
        NoProgressBar bar;
        NoView view;
        RunStart(clock, bar, view, progress);
    }
    void Update(SurveyProgress* progress = nullptr) { RunUpdate(clock, progress); }
    void Later() { clock.now.minute += 1; }
    // The changed entries of the last Start outside the data folder.
    std::vector<std::string> Changes() const {
        const WorkingTables& t = TheTables();
        std::vector<std::string> changes;
        for (int32_t i = 0; i < t.ResultCount; ++i) {
            const std::string& entry = t.ResultList[static_cast<size_t>(i)];
            if (!entry.starts_with("T:\\Kirafu\\")) changes.push_back(entry);
        }
        return changes;
    }

    ScopedTables tables;
    TempDrive drive;
    MockClock clock{{2026, 12, 11, 9, 5, 7}};
};

}  // namespace kirafu::test

// A drive in a temporary folder with fresh working tables, and a survey of it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mock/MockClock.h"
#include "support/ScopedTables.h"
#include "support/TempDrive.h"
#include "survey/FolderWalker.h"
#include "tables/WorkingTables.h"

namespace kirafu::test {

class SurveyTest : public testing::Test {
  protected:
    explicit SurveyTest(Capacities caps = Capacities::Standard()) : tables(caps) {
        TheTables().DriveLetter = "T";
    }

    // Surveys the drive and returns the entry lines, end marker left out.
    std::vector<std::string> Survey() {
        StartSurvey(clock);
        const WorkingTables& t = TheTables();
        EXPECT_EQ(t.CurrentList[static_cast<size_t>(t.ListCount)], "*");
        return Slots(t.CurrentList, 0, static_cast<size_t>(t.ListCount));
    }

    ScopedTables tables;
    TempDrive drive;
    MockClock clock{{2003, 1, 5, 9, 5, 8}};
};

}  // namespace kirafu::test

/*
 * Checks ParseOptions against a table of argument lists, each row giving whether the parse
 * succeeds and, if it does, the command, its optional argument and the standard flag it yields. A
 * separate test covers the colour mode, the hide-lost flag and help. Rows print by their label, so
 * a failing row is named in the test output.
 */
#include <gtest/gtest.h>

#include "cli/Options.h"
#include "support/RowName.h"

namespace kirafu::cli {
namespace {

using test::PrintTo;  // rows show by label

struct ParseCase {
    const char* label;
    std::vector<std::string> args;
    bool ok;
    std::string command;
    // Left empty when no word follows the command, as in the bare "update" and "drives" rows.
    std::optional<std::string> argument;
    bool standard;
};

class OptionsCase : public testing::TestWithParam<ParseCase> {};

TEST_P(OptionsCase, Parses) {
    const ParseCase& c = GetParam();
    std::string error;
    auto o = ParseOptions(c.args, error);
    // A mismatch stops the row here and prints the error text, since the fields below only mean
    // something for a successful parse.
    ASSERT_EQ(o.has_value(), c.ok) << error;
    if (!o) {
        // Every refusal must come with a message for the user.
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(o->command, c.command);
    EXPECT_EQ(o->argument, c.argument);
    EXPECT_EQ(o->standard, c.standard);
}

// "--standard" is taken before or after the command; "--large" is accepted yet leaves standard
// false; show needs a file, drives takes none, and more than one word after a command is refused.
INSTANTIATE_TEST_SUITE_P(
    Args, OptionsCase,
    testing::Values(
        ParseCase{"UpdateDefaultDrive", {"update"}, true, "update", std::nullopt, false},
        ParseCase{"UpdateDrive", {"update", "d:"}, true, "update", "d:", false},
        ParseCase{"OptionBefore", {"--standard", "start", "D"}, true, "start", "D", true},
        ParseCase{"OptionAfter", {"start", "D", "--standard"}, true, "start", "D", true},
        ParseCase{"LargeIsTheDefault", {"start", "--large"}, true, "start", std::nullopt, false},
        ParseCase{"Show", {"show", "/x/KF1.log"}, true, "show", "/x/KF1.log", false},
        ParseCase{"Drives", {"drives"}, true, "drives", std::nullopt, false},
        ParseCase{"NoCommand", {}, false, "", std::nullopt, false},
        ParseCase{"UnknownCommand", {"delete"}, false, "", std::nullopt, false},
        ParseCase{"UnknownOption", {"update", "--fast"}, false, "", std::nullopt, false},
        ParseCase{"ShowWithoutFile", {"show"}, false, "", std::nullopt, false},
        ParseCase{"TooManyWords", {"update", "C", "D"}, false, "", std::nullopt, false},
        ParseCase{"DrivesTakesNoDrive", {"drives", "C"}, false, "", std::nullopt, false}),
    test::RowName());

TEST(Options, ColourAndHiding) {
    std::string error;
    auto o = ParseOptions({"start", "--color=never", "--hide-lost"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->color, ColorMode::kNever);
    EXPECT_TRUE(o->hideLost);
    EXPECT_EQ(ParseOptions({"start", "--color=always"}, error)->color, ColorMode::kAlways);
    EXPECT_TRUE(ParseOptions({"--help"}, error)->help);
}

}  // namespace
}  // namespace kirafu::cli

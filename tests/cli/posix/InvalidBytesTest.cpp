// What the user typed, named in an error message, reaches the terminal as every other text does:
// a byte that is not UTF-8 (which only Linux's arguments can hold) as U+FFFD.
#include <gtest/gtest.h>

#include "support/RowName.h"
#include "support/posix/CommandLineFixture.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

struct TypedCase {
    const char* label;
    std::string args;     // raw bytes, single-quoted for the shell
    std::string message;  // part of standard error
};

class InvalidBytesTest : public CommandLine, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(InvalidBytesTest, ShowsControlsAsPictures) {
    const TypedCase& c = GetParam();
    locale = kJapaneseLocale;
    Outcome o = Run(c.args);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    for (char byte : o.err) {
        const auto b = static_cast<unsigned char>(byte);
        EXPECT_TRUE(b == '\n' || (b >= 0x20 && b != 0x7F && b != 0xFF)) << "raw byte " << int(b);
    }
    EXPECT_EQ(o.err.find("\xC2\x9B"), std::string::npos) << "a raw C1 control";
}

INSTANTIATE_TEST_SUITE_P(Rows, InvalidBytesTest,
                         ::testing::Values(TypedCase{
                             "LogOffTheDrivesWithInvalidByte", "show '/nowhere/\xFF\x1b.log'",
                             "どのドライブにもないファイルです: /nowhere/�␛.log"}),
                         RowName());

}  // namespace
}  // namespace kirafu::test

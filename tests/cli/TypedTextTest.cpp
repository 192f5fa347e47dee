// What the user typed, named in an error message, reaches the terminal as every other text does:
// control characters as their pictures, C1 controls as U+FFFD.
#include <gtest/gtest.h>

#include "cli/CliRun.h"
#include "support/RowName.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

struct TypedCase {
    const char* label;
    std::vector<std::string> args;
    std::string message;  // part of standard error
};

class TypedTextTest : public CliRun, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedTextTest, ShowsControlsAsPictures) {
    const TypedCase& c = GetParam();
    locale = kJapaneseLocale;
    ProgramRun o = Run(c.args);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    for (char byte : o.err) {
        const auto b = static_cast<unsigned char>(byte);
        EXPECT_TRUE(b == '\n' || (b >= 0x20 && b != 0x7F && b != 0xFF)) << "raw byte " << int(b);
    }
    EXPECT_EQ(o.err.find("\xC2\x9B"), std::string::npos) << "a raw C1 control";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TypedTextTest,
    ::testing::Values(
        TypedCase{"UnknownOptionWithEsc", {"--x\x1b[2J"}, "不明なオプションです: --x␛[2J"},
        TypedCase{"UnknownCommandWithBel", {"a\x07z"}, "不明なコマンドです: a␇z"},
        TypedCase{"ExtraArgumentWithDel", {"start", "T", "x\x7f"}, "引数が多すぎます: x␡"},
        TypedCase{"BadDriveWithC1Control",
                  {"update",
                   "\xC2\x9B"
                   "2J"},
                  "ドライブは C や d: のように指定してください: �2J"}),
    RowName());

}  // namespace
}  // namespace kirafu::test

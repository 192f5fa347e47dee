/*
 * Checks the conversions between host names and the program's Shift-JIS text, and from that text
 * to UTF-8 for showing. Each name row must convert one way and back unchanged. Characters that
 * CP932 holds become Shift-JIS, while a percent sign, backslash, control byte, invalid UTF-8 or a
 * character CP932 lacks becomes %XX escapes of the host bytes. The return trip therefore gives
 * back the exact bytes.
 */
#include <gtest/gtest.h>

#include "platform/NameCodec.h"
#include "support/RowName.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label

struct NameCase {
    const char* label;
    std::string host;  // host bytes (UTF-8 or not)
    std::string text;  // the Shift-JIS text it must give
};

class NameCodecCase : public testing::TestWithParam<NameCase> {};

TEST_P(NameCodecCase, ConvertsAndConvertsBack) {
    const NameCase& c = GetParam();
    EXPECT_EQ(HostNameToText(c.host), c.text);
    // Both directions are checked for each row. An escape written for a name must therefore decode
    // to that name's bytes, and a literal "%41" must become "%2541" so it is not read back as an
    // escape.
    EXPECT_EQ(TextToHostName(c.text), c.host);
}

// The wave dash and the yen sign are escaped because CP932 would fold them onto other codes, so
// the return trip could not tell them apart. The fullwidth tilde has a code of its own and is kept
// as Shift-JIS.
INSTANTIATE_TEST_SUITE_P(
    Names, NameCodecCase,
    testing::Values(NameCase{"Ascii", "readme.txt", "readme.txt"},
                    NameCase{"Katakana", "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88",
                             "\x83\x5C\x83\x74\x83\x67"},                   // ソフト
                    NameCase{"HalfWidthKatakana", "\xEF\xBD\xB1", "\xB1"},  // ｱ
                    NameCase{"AccentNotInCp932", "caf\xC3\xA9", "caf%C3%A9"},
                    NameCase{"WaveDashFoldedByCp932", "a\xE3\x80\x9C", "a%E3%80%9C"},  // 〜 U+301C
                    NameCase{"YenSignFoldedOntoBackslash", "\xC2\xA5", "%C2%A5"},
                    NameCase{"FullwidthTildeKept", "\xEF\xBD\x9E", "\x81\x60"},  // ～ U+FF5E
                    NameCase{"Emoji", "\xF0\x9F\x98\x80", "%F0%9F%98%80"},
                    NameCase{"Backslash", "a\\b", "a%5Cb"}, NameCase{"Percent", "100%", "100%25"},
                    NameCase{"EscapeLookalike", "%41", "%2541"},
                    NameCase{"Newline", "a\nb", "a%0Ab"},
                    NameCase{"CarriageReturnAndTab", "\r\t", "%0D%09"},
                    NameCase{"Delete", "\x7F", "%7F"},
                    NameCase{"InvalidUtf8", "a\xFF\xC3", "a%FF%C3"},
                    NameCase{"OverlongUtf8", "\xC0\xAF", "%C0%AF"},
                    NameCase{"Surrogate", "\xED\xA0\x80", "%ED%A0%80"},
                    NameCase{"Blanks", " a b ", " a b "}, NameCase{"EndMarkerName", "*", "*"}),
    test::RowName());

TEST(NameCodec, ProgramTextsBecomeShiftJis) {
    EXPECT_EQ(Sjis("│　　"), "\x84\xA0\x81\x40\x81\x40");
    EXPECT_EQ(Sjis("├─"), "\x84\xA5\x84\x9F");
    // The text is thirteen characters of two bytes each, giving 26 bytes.
    EXPECT_EQ(Sjis("このファイルは開けません。").size(), 26u);
    EXPECT_EQ(Sjis("C:\\x"), "C:\\x");
}

TEST(NameCodec, ShiftJisToUtf8ForTheTerminal) {
    EXPECT_EQ(TextToUtf8("\x83\x5C\x83\x74\x83\x67 ok"), "ソフト ok");
    EXPECT_EQ(TextToUtf8("caf%C3%A9"), "caf%C3%A9");    // escapes are shown as written
    EXPECT_EQ(TextToUtf8("\x85\x40"), "\xEF\xBF\xBD");  // an unassigned code
}

// What is shown can never steer a terminal or break a drawing: control characters become their
// pictures.
TEST(NameCodec, ControlCharactersAreShownAsTheirPictures) {
    EXPECT_EQ(TextToDisplayUtf8("a\x1b]0;x\x07\x1b[2J\r\n\x7F"), "a␛]0;x␇␛[2J␍␊␡");
    EXPECT_EQ(TextToDisplayUtf8(std::string("\0", 1)), "␀");
    EXPECT_EQ(TextToDisplayUtf8("\x80"), "\xEF\xBF\xBD");  // C1, or no character at all
    EXPECT_EQ(TextToDisplayUtf8("\x83\x5C ok"), "ソ ok");
}

}  // namespace
}  // namespace kirafu

// Windows' host paths: roots of drive letters and shares, "/" and "\" alike, letters in either
// case; the drive table built on them; and names between UTF-8 and UTF-16.
#include <gtest/gtest.h>

#include <string>

#include "platform/DriveTable.h"
#include "platform/HostPaths.h"
#include "platform/NameCodec.h"
#include "platform/win32/Wide.h"
#include "support/RowName.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label

// A host path and the length HostRootLength must give for its root, 0 when the path has no full
// root.
struct RootRow {
    const char* label;
    std::string path;
    size_t root;
};

class HostRootTest : public testing::TestWithParam<RootRow> {};

TEST_P(HostRootTest, IsMeasured) {
    EXPECT_EQ(HostRootLength(GetParam().path), GetParam().root);
}

// A drive root counts its letter, colon and separator, 3; "\\srv\share\a" counts two slashes, srv,
// a slash, share and the slash after it, 12, and the share without a trailing slash is 11. A
// letter without a separator, a lone leading slash or a server without a share has no root and
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Paths, HostRootTest,
    testing::Values(RootRow{"DriveRoot", "C:\\", 3}, RootRow{"DriveFolder", "d:\\data\\x", 3},
                    RootRow{"ForwardSlash", "C:/data", 3}, RootRow{"LetterWithoutSlash", "C:", 0},
                    RootRow{"RelativeToTheLetter", "C:data", 0}, RootRow{"Relative", "data\\x", 0},
                    RootRow{"SlashAlone", "\\data", 0}, RootRow{"Share", "\\\\srv\\share\\a", 12},
                    RootRow{"ShareItself", "\\\\srv\\share", 11},
                    RootRow{"ServerWithoutShare", "\\\\srv", 0},
                    RootRow{"ShareWithSlashes", "//srv/share/a", 12}),
    test::RowName());

// Two host paths and whether SameHostPath must call them the same.
struct SameRow {
    const char* label;
    std::string a, b;
    bool same;
};

class SamePathTest : public testing::TestWithParam<SameRow> {};

TEST_P(SamePathTest, ComparesAsWindowsDoes) {
    EXPECT_EQ(SameHostPath(GetParam().a, GetParam().b), GetParam().same);
}

// Case is folded beyond ASCII too: the third row differs only in the case of non-ASCII letters
// written as UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(Paths, SamePathTest,
                         testing::Values(SameRow{"Equal", "C:\\Data", "C:\\Data", true},
                                         SameRow{"LettersInEitherCase", "c:\\DATA", "C:\\data",
                                                 true},
                                         SameRow{"WideLettersInEitherCase", "C:\\\xC3\xA9t\xC3\xA9",
                                                 "C:\\\xC3\x89T\xC3\x89", true},
                                         SameRow{"SlashForBackslash", "C:/Data", "C:\\Data", true},
                                         SameRow{"Different", "C:\\Data", "C:\\Date", false}),
                         test::RowName());

TEST(WindowsDriveTable, TakesWindowsFoldersFromTheSetting) {
    std::vector<std::string> warnings;
    const DriveTable t =
        DriveTable::FromSetting("q=C:\\data\\;R=\\\\srv\\share;S=relative;T=Z:/tmp/x", &warnings);
    EXPECT_EQ(t.RootOf('Q'), "C:\\data");
    EXPECT_EQ(t.RootOf('r'), "\\\\srv\\share");
    EXPECT_EQ(t.RootOf('S'), std::nullopt);
    EXPECT_EQ(t.RootOf('T'), "Z:/tmp/x");
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(DriveTable::FromSetting("C=C:\\").RootOf('C'), "C:\\");
}

TEST(WindowsDriveTable, HostPathsToDriveForm) {
    const DriveTable t = DriveTable::FromSetting("C=C:\\;Q=C:\\data;R=\\\\srv\\share");
    // C:\data\photos lies under both C's root and Q's and comes out under Q, the deeper one.
    EXPECT_EQ(t.ToDrivePath("C:\\data\\photos\\a.jpg"), "Q:\\photos\\a.jpg");
    EXPECT_EQ(t.ToDrivePath("c:\\DATA\\photos"), "Q:\\photos");  // either case
    EXPECT_EQ(t.ToDrivePath("C:/data/photos"), "Q:\\photos");
    // C:\database starts with C:\data but not at a separator, so it stays under C.
    EXPECT_EQ(t.ToDrivePath("C:\\database"), "C:\\database");
    // The drive root itself becomes the bare letter, and ToHostPath below turns C: back into C:\.
    EXPECT_EQ(t.ToDrivePath("C:\\"), "C:");
    EXPECT_EQ(t.ToDrivePath("\\\\srv\\share\\x"), "R:\\x");
    // No root covers D:, so there is no drive form.
    EXPECT_EQ(t.ToDrivePath("D:\\x"), std::nullopt);
}

TEST(WindowsDriveTable, DrivePathsToHostPaths) {
    const DriveTable t = DriveTable::FromSetting("C=C:\\;Q=C:\\data;R=\\\\srv\\share");
    EXPECT_EQ(t.ToHostPath("Q:\\Kirafu\\zenkaidt.txt"), "C:\\data\\Kirafu\\zenkaidt.txt");
    EXPECT_EQ(t.ToHostPath("C:\\a"), "C:\\a");
    EXPECT_EQ(t.ToHostPath("C:"), "C:\\");
    // The drive path is Shift-JIS text; its last two bytes end in 0x5C, the backslash byte, yet
    // they are taken as one character and come out as three UTF-8 bytes, not split at a separator.
    EXPECT_EQ(t.ToHostPath("R:\\a\\\x83\x5C"), "\\\\srv\\share\\a\\\xE3\x82\xBD");
}

// One name in three forms: the UTF-16 units Windows gives, the UTF-8 host bytes, and the program's
// text.
struct NameRow {
    const char* label;
    std::wstring wide;
    std::string utf8;
    std::string text;  // Shift-JIS, as the listing gives it
};

class WideNameTest : public testing::TestWithParam<NameRow> {};

// Every name Windows gives comes back to the same units, and both systems write the same text
// for the same bytes: an unpaired surrogate as the three bytes of its value, escaped.
TEST_P(WideNameTest, RoundTrips) {
    const NameRow& r = GetParam();
    EXPECT_EQ(Utf8Of(r.wide), r.utf8);
    EXPECT_EQ(WideOf(r.utf8), r.wide);
    EXPECT_EQ(HostNameToText(r.utf8), r.text);
    EXPECT_EQ(WideOf(TextToHostName(r.text)), r.wide);
}

// A name with no Shift-JIS form, such as a pair beyond the BMP, appears in the text as %-escaped
// UTF-8 bytes. A lone or misordered surrogate is written as the three-byte form of its own value
// (D800 gives ED A0 80), so the escapes lead back to the exact units.
INSTANTIATE_TEST_SUITE_P(
    Names, WideNameTest,
    testing::Values(NameRow{"Ascii", L"a.txt", "a.txt", "a.txt"},
                    NameRow{"Japanese", L"\x65E5\x672C\x8A9E.txt",
                            "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt",
                            "\x93\xFA\x96\x7B\x8C\xEA.txt"},
                    NameRow{"BeyondTheBmp", L"\xD83D\xDE00", "\xF0\x9F\x98\x80", "%F0%9F%98%80"},
                    NameRow{"LoneHighSurrogate",
                            L"a\xD800"
                            L"b",
                            "a\xED\xA0\x80"
                            "b",
                            "a%ED%A0%80b"},
                    NameRow{"LoneLowSurrogate", L"\xDC00", "\xED\xB0\x80", "%ED%B0%80"},
                    NameRow{"SurrogatesInTheWrongOrder", L"\xDC00\xD800",
                            "\xED\xB0\x80\xED\xA0\x80", "%ED%B0%80%ED%A0%80"}),
    test::RowName());

// Bytes that are not UTF-8, such as a stray 0xFF or a lead byte with nothing after it, each become
// U+FFFD.
TEST(WideNames, BytesThatAreNoUtf8NameNothingTheProgramMade) {
    EXPECT_EQ(WideOf("a\xFF"), L"a\xFFFD");
    EXPECT_EQ(WideOf("\xC3"), L"\xFFFD");
}

struct LongRow {
    const char* label;
    std::wstring path;
    std::wstring longForm;
};

class LongPathTest : public testing::TestWithParam<LongRow> {};

TEST_P(LongPathTest, TakesNoPathLimit) {
    EXPECT_EQ(LongPath(GetParam().path), GetParam().longForm);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LongPathTest,
    testing::Values(LongRow{"Drive", L"C:\\a\\b", L"\\\\?\\C:\\a\\b"},
                    LongRow{"SlashesAndDots", L"C:/a/./b/../c", L"\\\\?\\C:\\a\\c"},
                    LongRow{"Share", L"\\\\srv\\share\\a", L"\\\\?\\UNC\\srv\\share\\a"},
                    LongRow{"AlreadyLong", L"\\\\?\\C:\\a", L"\\\\?\\C:\\a"}),
    test::RowName());

}  // namespace
}  // namespace kirafu

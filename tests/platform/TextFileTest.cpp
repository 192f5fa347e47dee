/*
 * Checks the text files the program writes and reads on a drive. TextWriter turns each line end
 * into CR LF and, once Commit runs, leaves the new content in place of any old file with no second
 * entry beside it. TextReader gives lines that end at CR LF or LF, keeps a lone CR inside a line,
 * and refuses any line longer than kMaxLineBytes. ReadLinesInto hands out lines lying in the
 * caller's room, and these must join up with ReadLine calls made before and after it. Stale
 * temporaries and hard-linked data files are also covered.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/NameCodec.h"
#include "platform/TextFile.h"
#include "support/HostFiles.h"
#include "support/RowName.h"
#include "support/TempDrive.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label
using test::TempDrive;

// Collects every line ReadLine gives, in order; the other readings in this file are compared
// against this result.
std::vector<std::string> ReadLines(std::string_view drivePath) {
    TextReader r(drivePath);
    std::vector<std::string> lines;
    std::string line;
    while (r.ReadLine(line)) lines.push_back(line);
    return lines;
}

TEST(TextWriter, WritesLineEndsAsCrLf) {
    TempDrive drive;
    {
        // The writer sits in its own scope, so the file is read only after the writer is gone.
        TextWriter w("T:\\a.txt");
        // Writing "one\n two\n" and then "three" gives one\r\n two\r\nthree. The blank at the
        // start of a line is kept, and no line end is added after the last text.
        w.Write("one\n two\n");
        w.Write("three");
        w.Commit();
    }
    EXPECT_EQ(drive.ReadAll("a.txt"), "one\r\n two\r\nthree");
}

TEST(TextWriter, ReplacesTheOldFile) {
    TempDrive drive;
    drive.MakeFile("a.txt", "old old old");
    TextWriter w("T:\\a.txt");
    w.Write("new");
    w.Commit();
    EXPECT_EQ(drive.ReadAll("a.txt"), "new");
    // Exactly one entry remains in the drive's root, so no temporary or old copy is left beside
    // a.txt.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive.root()), {}), 1);
}

TEST(TextWriter, NamesTheFileWhenItCannotBeCreated) {
    TempDrive drive;
    try {
        TextWriter w("T:\\missing\\a.txt");
        FAIL();
    } catch (const Failure& f) {
        EXPECT_EQ(
            f.message(),
            Sjis("T:\\missing\\a.txt を作成できません（ファイルまたはフォルダーがありません）。"));
    }
}

TEST(TextReader, ReadsWholeLinesOfAnyLength) {
    TempDrive drive;
    std::string longLine(kMaxLineBytes - 1, 'x');  // over many reads of the file
    // The expected lines show that CR LF and LF both end a line, a CR alone stays in the text, an
    // empty line between two ends is given as "", and a last line with no end is still given.
    drive.MakeFile("a.txt", "a\r\n\r\n" + longLine + "\r\nlf only\nlone\rcr\r\nlast");
    EXPECT_EQ(ReadLines("T:\\a.txt"),
              (std::vector<std::string>{"a", "", longLine, "lf only", "lone\rcr", "last"}));
}

TEST(TextReader, EmptyFileHasNoLine) {
    TempDrive drive;
    drive.MakeFile("a.txt", "");
    EXPECT_TRUE(ReadLines("T:\\a.txt").empty());
    // A file that ends in a line end has no empty line after it.
    drive.MakeFile("b.txt", "x\r\n");
    EXPECT_EQ(ReadLines("T:\\b.txt"), std::vector<std::string>{"x"});
}

TEST(TextReader, MissingFileAndFolderFail) {
    TempDrive drive;
    drive.MakeFolder("dir");
    EXPECT_THROW(TextReader("T:\\none.txt"), Failure);
    EXPECT_THROW(TextReader("T:\\dir"), Failure);
}

// A file that claims a longer line than any the program writes takes no memory for it.
TEST(TextReader, RefusesALineLongerThanAnyTheProgramWrites) {
    TempDrive drive;
    drive.MakeSparseFile("big.txt", 64LL << 20);  // 64 MiB of zero bytes: one line
    try {
        ReadLines("T:\\big.txt");
        FAIL() << "the line was read";
    } catch (const Failure& f) {
        EXPECT_NE(TextToUtf8(f.message()).find("T:\\big.txt の行が長すぎます"), std::string::npos);
    }
    // A line of exactly kMaxLineBytes is allowed, so the limit counts the bytes up to and
    // including it, and this file gives two lines.
    drive.MakeFile("long.txt", std::string(kMaxLineBytes, 'x') + "\r\nend");
    EXPECT_EQ(ReadLines("T:\\long.txt").size(), 2u) << "a line at the limit comes back whole";
}

// Lines read straight into the caller's room are those ReadLine gives, whatever the room's size
// and wherever the reading goes from one to the other.
struct InPlaceCase {
    const char* label;
    std::string bytes;
    size_t readFirst;  // lines ReadLine gives before
    size_t roomLess;   // room for the file's size less this
};

class ReadLinesIntoTest : public testing::TestWithParam<InPlaceCase> {};

TEST_P(ReadLinesIntoTest, GivesWhatReadLineGives) {
    const InPlaceCase& c = GetParam();
    TempDrive drive;
    drive.MakeFile("a.txt", c.bytes);
    const std::vector<std::string> expected = ReadLines("T:\\a.txt");
    TextReader reader("T:\\a.txt");
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < c.readFirst && reader.ReadLine(line)) lines.push_back(line);
    ASSERT_EQ(reader.openedSize(), c.bytes.size());
    // The room is the file's size less roomLess. std::min keeps the subtraction from wrapping when
    // roomLess is larger than the file.
    std::vector<char> room(c.bytes.size() - std::min(c.roomLess, c.bytes.size()));
    const bool whole = reader.ReadLinesInto(room.data(), room.size(), [&](std::string_view text) {
        // Each non-empty line must lie wholly inside room, so the lines are given in place.
        EXPECT_TRUE(text.empty() || (text.data() >= room.data() &&
                                     text.data() + text.size() <= room.data() + room.size()));
        lines.emplace_back(text);
        return true;
    });
    // ReadLinesInto returns true only when it reached the end of the file. With too little room it
    // stops, and the ReadLine loop below must carry on from the first line it did not give, so the
    // total matches expected.
    EXPECT_EQ(whole, c.roomLess == 0);
    while (reader.ReadLine(line)) lines.push_back(line);
    EXPECT_EQ(lines, expected);
}

std::string ManyLines() {
    std::string bytes;
    // Builds 100000 lines of up to 20 bytes each, for example "T:\f99999 . . 1 KB" plus CR LF, and
    // ends with a line that has no line end.
    for (int n = 0; n < 100000; ++n) bytes += "T:\\f" + std::to_string(n) + " . . 1 KB\r\n";
    return bytes + "last";
}

const std::string kEveryEnd =
    "a\r\n\r\n" + std::string(kMaxLineBytes, 'x') + "\r\nlf only\nlone\rcr\r\nlast";

// In RoomSmallerThanWhatReadLineReadAhead, one line is read first and the room is 10 bytes. That
// is less than the 14 bytes of the next line, "T:\f1 . . 1 KB", so ReadLinesInto gives nothing and
// ReadLine must resume at that line.
INSTANTIATE_TEST_SUITE_P(Files, ReadLinesIntoTest,
                         testing::Values(InPlaceCase{"EveryLineEnd", kEveryEnd, 0, 0},
                                         InPlaceCase{"AfterTwoLinesReadOneByOne", kEveryEnd, 2, 0},
                                         InPlaceCase{"EndingWithALineEnd", "x\r\ny\r\n", 0, 0},
                                         InPlaceCase{"Empty", "", 0, 0},
                                         InPlaceCase{"OverManyPieces", ManyLines(), 0, 0},
                                         InPlaceCase{"RoomTooSmall", ManyLines(), 0, 1000},
                                         InPlaceCase{"RoomSmallerThanWhatReadLineReadAhead",
                                                     ManyLines(), 1, ManyLines().size() - 10}),
                         test::RowName());

TEST(TextReader, ReadingIntoRoomRefusesALineLongerThanAnyTheProgramWrites) {
    TempDrive drive;
    // At kMaxLineBytes all three lines are counted. With one byte more, ReadLinesInto throws after
    // handing on only the first line, "a".
    for (const size_t length : {kMaxLineBytes, kMaxLineBytes + 1}) {
        SCOPED_TRACE(length);
        const std::string bytes = "a\r\n" + std::string(length, 'x') + "\r\nend";
        drive.MakeFile("long.txt", bytes);
        TextReader reader("T:\\long.txt");
        std::vector<char> room(bytes.size());
        size_t lines = 0;
        auto read = [&] {
            reader.ReadLinesInto(room.data(), room.size(), [&lines](std::string_view) {
                ++lines;
                return true;
            });
        };
        if (length == kMaxLineBytes) {
            read();
            EXPECT_EQ(lines, 3u);
        } else {
            EXPECT_THROW(read(), Failure);
            EXPECT_EQ(lines, 1u);
        }
    }
}

// A writer killed after naming its new file leaves that name; the next writer there removes
// it, unless its process still runs.
struct TemporaryCase {
    const char* label;
    std::string name;
    bool removed;
};

class StaleTemporaryTest : public testing::TestWithParam<TemporaryCase> {};

// Only the program's own temporaries of writers that are gone: never a user's file that merely
// looks like one.
TEST_P(StaleTemporaryTest, OnlyTheProgramsOwnOfDeadWritersGo) {
    TempDrive drive;
    drive.MakeFile(GetParam().name, "x");
    RemoveStaleTemporaries("T:");
    // A row's removed flag says whether the file is gone after RemoveStaleTemporaries runs over
    // the drive's root.
    EXPECT_EQ(!std::filesystem::exists(drive.Host(GetParam().name)), GetParam().removed);
}

// A TemporaryName with a process number that no longer runs is removed, while one of this process,
// or one with no number, is kept. Names of the form name.tmpN go only for the program's own
// zenkaidt.txt or a KF…log name followed by a number; a user's notes.tmpN, KFnotes.log.tmpN or a
// non-numeric suffix stay.
INSTANTIATE_TEST_SUITE_P(
    Names, StaleTemporaryTest,
    testing::Values(TemporaryCase{"OfADeadWriter", TemporaryName("zenkaidt.txt", 999999), true},
                    TemporaryCase{"OfThisProcess", TemporaryName("a.txt", ThisProcess()), false},
                    TemporaryCase{"WithoutAProcessNumber", ".kirafu-temp-x-a.txt", false},
                    TemporaryCase{"BaselineOfAnEarlierVersion", "zenkaidt.txt.tmp999999", true},
                    TemporaryCase{"LogOfAnEarlierVersion", "KF2612110905.log.tmp999999", true},
                    TemporaryCase{"AUsersNotes", "notes.tmp99999", false},
                    TemporaryCase{"AUsersLogLikeName", "KFnotes.log.tmp99999", false},
                    TemporaryCase{"NotANumber", "zenkaidt.txt.tmpx", false}),
    test::RowName());

TEST(TextWriter, RemovesOnlyItsOwnFilesTemporaries) {
    TempDrive drive;
    // Both temporaries belong to a writer that is gone, yet writing a.txt removes only a.txt's
    // own.
    drive.MakeFile(TemporaryName("a.txt", 999999), "left by a killed run");
    drive.MakeFile(TemporaryName("b.txt", 999999), "another file's: left to the command");
    TextWriter w("T:\\a.txt");
    w.Write("new");
    w.Commit();
    EXPECT_FALSE(std::filesystem::exists(drive.Host(TemporaryName("a.txt", 999999))));
    EXPECT_TRUE(std::filesystem::exists(drive.Host(TemporaryName("b.txt", 999999))));
}

// Refuses a data file made by `make` with a message holding `expected`.
template <class Make>
void ExpectRefused(Make make, std::string_view expected) {
    try {
        make();
        ADD_FAILURE() << "not refused";
    } catch (const Failure& f) {
        EXPECT_NE(TextToUtf8(f.message()).find(expected), std::string::npos)
            << TextToUtf8(f.message());
    }
}

// A data file with a second name (a baseline hard-linked to a private file elsewhere) is neither
// read nor replaced: its content never reaches a log.
TEST(DataFiles, AHardLinkIsRefused) {
    TempDrive drive;
    drive.MakeFile("private.txt", "secret");
    drive.MakeFolder("Kirafu");
    // The hard link gives private.txt a second name, Kirafu/zenkaidt.txt, so both names are one
    // file with two links.
    std::filesystem::create_hard_link(test::FsPath(drive.Host("private.txt")),
                                      test::FsPath(drive.Host("Kirafu/zenkaidt.txt")));
    const char* kHardLink = "T:\\Kirafu\\zenkaidt.txt はほかの名前でもリンクされたファイル";
    ExpectRefused([] { TextReader r("T:\\Kirafu\\zenkaidt.txt"); }, kHardLink);
    ExpectRefused([] { TextWriter w("T:\\Kirafu\\zenkaidt.txt"); }, kHardLink);
    // Even after both refusals, private.txt still holds its content, so opening the writer did not
    // change the file.
    EXPECT_EQ(drive.ReadAll("private.txt"), "secret");
}

TEST(Trim, RemovesBytesUpToBlankAtBothEnds) {
    // Every byte up to and including the blank, 0x20, is trimmed from both ends: tab, CR, LF and
    // 0x01 all go.
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(Trim("\x01\x20"), "");
    EXPECT_EQ(Trim("\x81\x40x\x81\x40"), "\x81\x40x\x81\x40");  // Shift-JIS bytes are kept
}

}  // namespace
}  // namespace kirafu

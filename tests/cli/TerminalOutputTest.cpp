// The survey's progress line on a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli/TerminalOutput.h"
#include "platform/NameCodec.h"
#include "support/RowName.h"

namespace kirafu::cli {
namespace {

using test::PrintTo;  // rows show by name

struct FitCase {
    const char* label;
    std::string text;  // UTF-8
    int columns;
    std::string fitted;
};

class KeepTheEndTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(KeepTheEndTest, FitsTheWidth) {
    const FitCase& c = GetParam();
    EXPECT_EQ(KeepTheEnd(c.text, c.columns), c.fitted);
    EXPECT_LE(TerminalWidth(KeepTheEnd(c.text, c.columns)), c.columns);
}

INSTANTIATE_TEST_SUITE_P(Rows, KeepTheEndTest,
                         ::testing::Values(FitCase{"Fits", "C:\\a\\b", 10, "C:\\a\\b"},
                                           FitCase{"ExactFit", "C:\\a\\b", 6, "C:\\a\\b"},
                                           FitCase{"CutAtTheFront", "C:\\abc\\def", 6, "…c\\def"},
                                           FitCase{"WideCharactersTakeTwo", "C:\\写真\\海", 7,
                                                   "…真\\海"}),
                         test::RowName());

// Standard error goes to descriptor fd while the object lives, and comes back after.
class StandardErrorTo {
  public:
    explicit StandardErrorTo(int fd) : saved_(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        dup2(fd, STDERR_FILENO);
    }
    ~StandardErrorTo() {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    StandardErrorTo(const StandardErrorTo&) = delete;
    StandardErrorTo& operator=(const StandardErrorTo&) = delete;

  private:
    int saved_;
};

struct WidthCase {
    const char* label;
    std::string text;
    int columns;
};

class TerminalWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(TerminalWidthTest, CountsColumns) {
    EXPECT_EQ(TerminalWidth(GetParam().text), GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TerminalWidthTest,
    ::testing::Values(WidthCase{"Ascii", "C:\\a", 4}, WidthCase{"Kanji", "写真", 4},
                      WidthCase{"FullWidthForm", "Ａ", 2}, WidthCase{"HalfWidthKana", "ｱ", 1},
                      WidthCase{"SupplementaryIdeograph", "\xF0\xA0\x80\x8B", 2},
                      WidthCase{"EllipsisIsNarrow", "…", 1},
                      // Each byte that is no UTF-8 shows as one replacement character.
                      WidthCase{"CutSequence", "a\xE5\x86", 3},
                      WidthCase{"StrayTrailByte", "\x99写", 3},
                      WidthCase{"OverlongSlash", "\xC0\xAF", 2}),
    test::RowName());

TEST(TerminalSurveyProgress, RedrawsAtMostTenTimesASecondAndClearsItself) {
    std::FILE* out = std::tmpfile();
    {
        StandardErrorTo file(fileno(out));
        TerminalSurveyProgress progress(StandardStream::kError);
        progress.Listing("C:\\a", 10);
        progress.Listing("C:\\b", 20);  // within 100 ms: not drawn
    }
    std::rewind(out);
    std::string written(4096, '\0');
    written.resize(std::fread(written.data(), 1, written.size(), out));
    std::fclose(out);
    EXPECT_EQ(written, "\r\x1b[K調査中 10 ファイル  C:\\a\r\x1b[K");
}

// What a progress line writes to a real terminal (a pseudo-terminal) of a given width.
std::string OnATerminal(int columns, std::string_view folder, int64_t files) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "no terminal";
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    winsize size{};
    size.ws_row = 24;
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(slave, TIOCSWINSZ, &size);
    {
        StandardErrorTo terminal(slave);
        TerminalSurveyProgress progress(StandardStream::kError);
        progress.Listing(Sjis(folder), files);
    }
    close(slave);
    std::string written;
    pollfd ready{master, POLLIN, 0};
    char buffer[4096];
    while (poll(&ready, 1, 200) > 0 && (ready.revents & POLLIN)) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        written.append(buffer, static_cast<size_t>(n));
    }
    close(master);
    return written;
}

struct ProgressCase {
    const char* label;
    int columns;
    int64_t files;
    std::string line;  // drawn between "\r\x1b[K" and the clearing "\r\x1b[K"; empty: nothing
};

class SurveyProgressWidthTest : public ::testing::TestWithParam<ProgressCase> {};

// The line never reaches the terminal's last column, however narrow the terminal.
TEST_P(SurveyProgressWidthTest, NeverWiderThanTheTerminal) {
    const ProgressCase& c = GetParam();
    const std::string written = OnATerminal(c.columns, "C:\\写真\\2003\\夏休み", c.files);
    EXPECT_EQ(written, c.line.empty() ? "" : "\r\x1b[K" + c.line + "\r\x1b[K");
    EXPECT_LT(TerminalWidth(c.line), c.columns);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, SurveyProgressWidthTest,
    ::testing::Values(ProgressCase{"Wide", 80, 10, "調査中 10 ファイル  C:\\写真\\2003\\夏休み"},
                      ProgressCase{"FolderShortened", 30, 10, "調査中 10 ファイル  …3\\夏休み"},
                      ProgressCase{"FolderAtItsShortest", 25, 10, "調査中 10 ファイル  …み"},
                      ProgressCase{"NoRoomForTheFolder", 24, 10, "調査中 10 ファイル"},
                      ProgressCase{"CountAndWord", 15, 10, "調査中 10"},
                      ProgressCase{"TenColumns", 10, 10, "調査中 10"},
                      ProgressCase{"TenColumnsManyFiles", 10, 1234567, "1234567"},
                      ProgressCase{"NotEvenTheCount", 10, 1234567890, ""},
                      ProgressCase{"NineColumns", 9, 10, ""}),
    test::RowName());

struct BarCase {
    const char* label;
    int columns;
    int percent;
    std::string line;
};

class ComparisonBarWidthTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(ComparisonBarWidthTest, NeverWiderThanTheTerminal) {
    const BarCase& c = GetParam();
    const std::string line = ComparisonProgressLine(c.percent, c.columns);
    EXPECT_EQ(line, c.line);
    EXPECT_LT(TerminalWidth(line), c.columns);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, ComparisonBarWidthTest,
    ::testing::Values(BarCase{"Wide", 80, 50,
                              "比較中 [####################....................]  50%"},
                      BarCase{"BarShortened", 25, 50, "比較中 [#####.....]  50%"},
                      BarCase{"BarAtItsShortest", 20, 100, "比較中 [#####] 100%"},
                      BarCase{"NoRoomForTheBar", 19, 7, "比較中   7%"},
                      BarCase{"FigureOnly", 8, 7, "  7%"}, BarCase{"NothingFits", 4, 7, ""}),
    test::RowName());

}  // namespace
}  // namespace kirafu::cli

// The progress lines as Linux's terminals get them: standard error sent to a file or to a
// pseudo-terminal of a chosen width.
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

}  // namespace
}  // namespace kirafu::cli

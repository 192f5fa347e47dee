// How the command line shows things: display lines in the colour of their marks, and the
// progress of a survey and of the comparison on standard error.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/Wording.h"
#include "platform/Controls.h"
#include "platform/Terminal.h"

namespace kirafu::cli {

// Writes one Shift-JIS text as a UTF-8 line, coloured by its mark when `color` is set; control
// characters of the text are shown as their pictures, never sent to the terminal. Goes through
// Put, so a failed write to standard output is noted.
void PrintLine(std::FILE* out, std::string_view sjis, bool color);

// A one-line survey progress on the terminal of a standard stream: the files counted so far and
// the folder in hand, shortened to the terminal's width (see SurveyProgressLine); redrawn at most
// ten times a second; Clear() removes it, and so does Ctrl-C while it is shown (see
// ClearLineOnInterrupt).
class TerminalSurveyProgress final : public SurveyProgress {
  public:
    explicit TerminalSurveyProgress(StandardStream stream);
    ~TerminalSurveyProgress() override { Clear(); }
    void Listing(std::string_view folder, int64_t files) override;
    // Start's share done, shown on the line from the next Listing on.
    void Share(int thousandths) override { percent_ = thousandths / 10; }
    void Clear();

  private:
    StandardStream stream_;
    int width_;
    int percent_ = -1;  // none told yet
    std::chrono::steady_clock::time_point next_{};
    bool shown_ = false;
};

// The columns a UTF-8 text takes on a terminal (East Asian wide characters take two).
int TerminalWidth(std::string_view utf8);
// The text, its beginning replaced by "…" when it is wider than `columns`.
std::string KeepTheEnd(std::string_view utf8, int columns);

// Terminals narrower than this get no survey progress line.
constexpr int kNarrowestProgress = 10;
// The survey's progress line for a terminal `width` columns wide, never reaching its last
// column: "調査中 N ファイル  " ("Surveying N files  " in English) and the folder shortened at
// its front; where that leaves no room for the folder, "調査中 N ファイル", "調査中 N" or "N",
// the first that fits; empty when the terminal is narrower than kNarrowestProgress or not even
// the count fits.
// With Start's share done (`percent`, 0 to 100; -1 for none), " P%" follows the count, as the
// comparison's line then goes on from that share: "調査中 1200 ファイル 42%  ".
std::string SurveyProgressLine(std::string_view folderUtf8, int64_t files, int width,
                               const Wording& words = Words(), int percent = -1);

// The comparison's progress line for a terminal `width` columns wide, never reaching its last
// column: "比較中 [####....] 42%" ("Comparing [...") with a bar of at most 40 cells, shorter
// where the terminal is narrow; "比較中 42%" or "42%" where no bar of 5 cells fits; empty below
// that.
std::string ComparisonProgressLine(int percent, int width, const Wording& words = Words());

// A one-line progress bar on the terminal of a standard stream; it draws only when the shown
// percentage changes and clears itself when the position returns to 0 after having moved, or at
// Ctrl-C.
class TerminalProgressBar final : public ProgressBar {
  public:
    explicit TerminalProgressBar(StandardStream stream);
    ~TerminalProgressBar() override { Clear(); }
    void SetMax(int max) override;
    void SetPosition(int position) override;

  private:
    void Draw();
    void Clear();

    StandardStream stream_;
    int width_;
    int max_ = 0;
    int position_ = 0;
    int shown_ = -1;  // the percentage on screen, -1 when nothing is shown
};

}  // namespace kirafu::cli

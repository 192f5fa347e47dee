#include "cli/TerminalOutput.h"

#include <algorithm>
#include <string>

#include "cli/StandardOutput.h"
#include "cli/Wording.h"
#include "platform/NameCodec.h"
#include "platform/Terminal.h"
#include "present/MarkColor.h"

namespace kirafu::cli {
namespace {

const char* AnsiColor(uint32_t color) {
    switch (color) {
        case kRed:
            return "\x1b[31m";
        case kBlue:
            return "\x1b[34m";
        case kMaroon:
            return "\x1b[38;5;88m";
        case kGreen:
            return "\x1b[32m";
        default:
            return nullptr;
    }
}

}  // namespace

void PrintLine(std::FILE* out, std::string_view sjis, bool color) {
    std::string text = TextToDisplayUtf8(sjis);
    const char* ansi = color ? AnsiColor(MarkColor(sjis)) : nullptr;
    if (ansi) text = ansi + text + "\x1b[0m";
    text += '\n';
    Put(out, text);
}

namespace {

// The columns the character at i of a UTF-8 text takes, its length in bytes in `length`. A byte
// that is no well-formed UTF-8 takes one column, as the replacement character a terminal shows
// for it.
int ColumnsAt(std::string_view s, size_t i, size_t& length) {
    char32_t cp = 0;
    length = DecodeUtf8(s, i, cp);
    if (length == 0) {
        length = 1;
        return 1;
    }
    // Hangul Jamo, CJK, kana, Hangul syllables, compatibility forms, full-width forms.
    const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                      (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                      (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                      (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
    return wide ? 2 : 1;
}

}  // namespace

int TerminalWidth(std::string_view utf8) {
    int width = 0;
    for (size_t i = 0, n = 0; i < utf8.size(); i += n) width += ColumnsAt(utf8, i, n);
    return width;
}

std::string KeepTheEnd(std::string_view utf8, int columns) {
    if (TerminalWidth(utf8) <= columns) return std::string(utf8);
    // Drop characters from the front until "…" and the rest fit.
    int width = TerminalWidth(utf8) + 1;
    size_t i = 0;
    for (size_t n = 0; i < utf8.size() && width > columns; i += n) width -= ColumnsAt(utf8, i, n);
    return "…" + std::string(utf8.substr(i));
}

std::string SurveyProgressLine(std::string_view folderUtf8, int64_t files, int width,
                               const Wording& words, int percent) {
    // The last column stays free: a line that reaches it makes some terminals wrap.
    const int room = width - 1;
    if (width < kNarrowestProgress) return {};
    const std::string count = std::to_string(files);
    const std::string counted = std::string(words.surveying) + " " + FileCount(files, words);
    const std::string shared =
        percent >= 0 ? counted + " " + std::to_string(percent) + "%" : counted;
    const std::string head = shared + "  ";
    // The folder, shortened at its front, while at least "…" and a few characters of it fit.
    constexpr int kFolderAtLeast = 4;
    if (room - TerminalWidth(head) >= kFolderAtLeast)
        return head + KeepTheEnd(folderUtf8, room - TerminalWidth(head));
    for (std::string shorter : {shared, counted, std::string(words.surveying) + " " + count, count})
        if (TerminalWidth(shorter) <= room) return shorter;
    return {};
}

namespace {

// Draws `line` over the progress line on the stream's terminal; from now on an interrupt clears it.
void ShowProgressLine(StandardStream stream, std::string_view line) {
    ClearLineOnInterrupt(stream);
    std::string bytes(kClearLine);
    bytes += line;
    WriteStream(stream, bytes);
    FlushStream(stream);
}

// Clears the progress line on the stream's terminal.
void ClearProgressLine(StandardStream stream) {
    WriteStream(stream, kClearLine);
    FlushStream(stream);
    StopClearingOnInterrupt();
}

}  // namespace

TerminalSurveyProgress::TerminalSurveyProgress(StandardStream stream)
    : stream_(stream), width_(TerminalColumns(stream)) {}

std::string ComparisonProgressLine(int percent, int width, const Wording& words) {
    const int room = width - 1;  // the last column stays free, as for the survey's line
    char figure[8];
    std::snprintf(figure, sizeof figure, "%3d%%", percent);
    const std::string head = std::string(words.comparing) + " [";
    const std::string tail = std::string("] ") + figure;
    constexpr int kWidest = 40, kNarrowest = 5;
    const int cells = std::min(kWidest, room - TerminalWidth(head) - TerminalWidth(tail));
    if (cells >= kNarrowest) {
        std::string bar(static_cast<size_t>(percent * cells / 100), '#');
        bar.resize(static_cast<size_t>(cells), '.');
        return head + bar + tail;
    }
    for (std::string shorter : {std::string(words.comparing) + " " + figure, std::string(figure)})
        if (TerminalWidth(shorter) <= room) return shorter;
    return {};
}

TerminalProgressBar::TerminalProgressBar(StandardStream stream)
    : stream_(stream), width_(TerminalColumns(stream)) {}

void TerminalSurveyProgress::Listing(std::string_view folder, int64_t files) {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    next_ = now + std::chrono::milliseconds(100);
    const std::string line =
        SurveyProgressLine(TextToUtf8(folder), files, width_, Words(), percent_);
    if (line.empty()) return;
    ShowProgressLine(stream_, line);
    shown_ = true;
}

void TerminalSurveyProgress::Clear() {
    if (!shown_) return;
    ClearProgressLine(stream_);
    shown_ = false;
}

void TerminalProgressBar::SetMax(int max) {
    max_ = max;
    Draw();
}

void TerminalProgressBar::SetPosition(int position) {
    if (position == 0 && shown_ >= 0) {
        position_ = 0;
        Clear();
        return;
    }
    position_ = position;
    Draw();
}

void TerminalProgressBar::Draw() {
    if (max_ <= 0) return;
    int percent = static_cast<int>(static_cast<long long>(position_) * 100 / max_);
    if (percent > 100) percent = 100;
    if (percent == shown_) return;
    shown_ = percent;
    const std::string line = ComparisonProgressLine(percent, width_);
    if (line.empty()) return;
    ShowProgressLine(stream_, line);
}

void TerminalProgressBar::Clear() {
    if (shown_ < 0) return;
    ClearProgressLine(stream_);
    shown_ = -1;
}

}  // namespace kirafu::cli

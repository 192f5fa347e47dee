#include "cli/TerminalOutput.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "cli/InterruptedLine.h"
#include "cli/StandardOutput.h"
#include "platform/NameCodec.h"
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

// The code point of the UTF-8 character at i, and its length.
char32_t CodePointAt(std::string_view s, size_t i, size_t& length) {
    const auto b = static_cast<unsigned char>(s[i]);
    length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (i + length > s.size()) length = 1;
    if (length == 1) return b;
    char32_t cp = b & (0x3F >> (length - 1));
    for (size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

int Columns(char32_t cp) {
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
    for (size_t i = 0, n = 0; i < utf8.size(); i += n) width += Columns(CodePointAt(utf8, i, n));
    return width;
}

std::string KeepTheEnd(std::string_view utf8, int columns) {
    if (TerminalWidth(utf8) <= columns) return std::string(utf8);
    // Drop characters from the front until "…" and the rest fit.
    int width = TerminalWidth(utf8) + 1;
    size_t i = 0;
    for (size_t n = 0; i < utf8.size() && width > columns; i += n)
        width -= Columns(CodePointAt(utf8, i, n));
    return "…" + std::string(utf8.substr(i));
}

std::string SurveyProgressLine(std::string_view folderUtf8, int64_t files, int width) {
    // The last column stays free: a line that reaches it makes some terminals wrap.
    const int room = width - 1;
    if (width < kNarrowestProgress) return {};
    const std::string count = std::to_string(files);
    const std::string head = "調査中 " + count + " ファイル  ";
    // The folder, shortened at its front, while at least "…" and a few characters of it fit.
    constexpr int kFolderAtLeast = 4;
    if (room - TerminalWidth(head) >= kFolderAtLeast)
        return head + KeepTheEnd(folderUtf8, room - TerminalWidth(head));
    for (std::string shorter : {"調査中 " + count + " ファイル", "調査中 " + count, count})
        if (TerminalWidth(shorter) <= room) return shorter;
    return {};
}

namespace {

// The terminal's width in columns, 80 when it does not say.
int TerminalColumns(std::FILE* out) {
    struct winsize size {};
    if (ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

}  // namespace

TerminalSurveyProgress::TerminalSurveyProgress(std::FILE* out)
    : out_(out), width_(TerminalColumns(out)) {}

std::string ComparisonProgressLine(int percent, int width) {
    const int room = width - 1;  // the last column stays free, as for the survey's line
    char figure[8];
    std::snprintf(figure, sizeof figure, "%3d%%", percent);
    const std::string head = "比較中 [";
    const std::string tail = std::string("] ") + figure;
    constexpr int kWidest = 40, kNarrowest = 5;
    const int cells = std::min(kWidest, room - TerminalWidth(head) - TerminalWidth(tail));
    if (cells >= kNarrowest) {
        std::string bar(static_cast<size_t>(percent * cells / 100), '#');
        bar.resize(static_cast<size_t>(cells), '.');
        return head + bar + tail;
    }
    for (std::string shorter : {"比較中 " + std::string(figure), std::string(figure)})
        if (TerminalWidth(shorter) <= room) return shorter;
    return {};
}

TerminalProgressBar::TerminalProgressBar(std::FILE* out)
    : out_(out), width_(TerminalColumns(out)) {}

void TerminalSurveyProgress::Listing(std::string_view folder, int64_t files) {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    next_ = now + std::chrono::milliseconds(100);
    const std::string line = SurveyProgressLine(TextToUtf8(folder), files, width_);
    if (line.empty()) return;
    LineShown(fileno(out_));
    std::fprintf(out_, "\r\x1b[K%s", line.c_str());
    std::fflush(out_);
    shown_ = true;
}

void TerminalSurveyProgress::Clear() {
    if (!shown_) return;
    std::fputs("\r\x1b[K", out_);
    std::fflush(out_);
    LineEnded();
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
    LineShown(fileno(out_));
    std::fprintf(out_, "\r\x1b[K%s", line.c_str());
    std::fflush(out_);
}

void TerminalProgressBar::Clear() {
    if (shown_ < 0) return;
    std::fputs("\r\x1b[K", out_);
    std::fflush(out_);
    LineEnded();
    shown_ = -1;
}

}  // namespace kirafu::cli

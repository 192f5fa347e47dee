#include "survey/LineSharing.h"

#include <algorithm>
#include <utility>

namespace kirafu {
namespace {

// The baseline lines tried from the one after the last shared: a file added, deleted or
// overwritten between them puts the next line one further.
constexpr size_t kLinesTried = 8;
constexpr size_t kLinesTriedAfterAMiss = 64;

}  // namespace

LineSharing::LineSharing(const BaselineReadAhead& baseline, Find find)
    : baseline_(baseline), find_(std::move(find)) {}

void LineSharing::Put(LineTable& list, size_t slot, std::string_view text) {
    if (!block_.bytes && baseline_.LinesRead() > 0) {
        block_ = baseline_.LinesBlock();
        list.Keep(block_);
    }
    std::string_view line;
    if (block_.bytes) {
        line = EqualLine(text);
    } else {
        ++unchecked_;  // nothing read yet
    }
    if (!line.empty() && block_.Holds(line)) {
        list.SetView(slot, line);
        ++shared_;
    } else {
        list.Set(slot, text);
    }
}

std::string_view LineSharing::EqualLine(std::string_view text) {
    // After lines put while the baseline was not read as far, the line is looked for around the
    // place it would have if those lines had been the baseline's next ones. Until the look-up is
    // ready, a line missed right after another is looked for further on: files deleted together.
    const size_t expected = next_ + unchecked_;
    const size_t first = std::max(next_, expected - std::min(expected, kLinesTried));
    const size_t end = expected + (!done_ && missed_ ? kLinesTriedAfterAMiss : kLinesTried);
    if (!whole_ && read_ < end) {
        read_ = baseline_.LinesRead();
        // The reading ends with the end marker.
        whole_ = read_ > 0 && baseline_.Line(read_ - 1) == "*";
    }
    if (!whole_ && read_ < expected + kLinesTried) {
        ++unchecked_;
        return {};
    }
    for (size_t n = first; n < std::min(end, read_); ++n) {
        const std::string_view line = baseline_.Line(n);
        if (line == text) {
            next_ = n + 1;
            unchecked_ = 0;
            missed_ = false;
            return line;
        }
    }
    missed_ = true;
    if (!done_) {
        // Whether the reading is done is asked first: the lines read are then all there are.
        done_ = baseline_.AfterReadingDone();
        if (!done_) return {};
        read_ = baseline_.LinesRead();
        whole_ = true;
    }
    const int64_t found = find_(text);
    if (found < 0 || static_cast<size_t>(found) >= read_) return {};
    next_ = static_cast<size_t>(found) + 1;
    unchecked_ = 0;
    missed_ = false;
    return baseline_.Line(next_ - 1);
}

}  // namespace kirafu

// The survey's lines share the bytes of equal lines of the baseline being read beside the walk
// (BaselineReadAhead), so that a drive that changed little costs the memory of one list of texts,
// not two.
//
// Both lists come from walks of the same drive, in the same order, so the line that follows the
// last one shared is most often the next one of the walk: the few baseline lines after it are
// tried first. A line not among them is looked up with `find` once the reading is done, and
// copied when the baseline does not hold it (or holds it outside the block shared, or has not
// been read that far yet). Sharing never changes a text, only where its bytes lie.
//
// Call order: made after the BaselineReadAhead, before the survey; Put for every file line of
// the walk, into the list the walk writes between its BeginRewrite and EndRewrite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "survey/BaselineFile.h"
#include "tables/LineTable.h"

namespace kirafu {

class LineSharing {
  public:
    // The position of the baseline's first line that equals the text, or -1; called only once
    // the baseline's AfterReadingDone, on the walk's thread.
    using Find = std::function<int64_t(std::string_view)>;

    LineSharing(const BaselineReadAhead& baseline, Find find);

    // Slot `slot` of `list` holds `text`: as a view of the baseline's equal line, or a copy.
    void Put(LineTable& list, size_t slot, std::string_view text);

    // The lines Put shared so far.
    int64_t shared() const { return shared_; }

  private:
    // The baseline's line equal to text, or an empty view.
    std::string_view EqualLine(std::string_view text);

    const BaselineReadAhead& baseline_;
    Find find_;
    LineTable::Block block_;  // once kept by the list written
    size_t read_ = 0;         // the lines known to be read
    size_t next_ = 0;         // the baseline line after the last one shared
    size_t unchecked_ = 0;    // lines put since then before the baseline was read as far
    bool missed_ = false;     // the last line was not found
    bool whole_ = false;      // every line is read
    bool done_ = false;       // and `find` may be called
    int64_t shared_ = 0;
};

}  // namespace kirafu

// Identities of entry texts, so that the comparison matches numbers instead of texts.
//
// A previous entry's identity is the position of the first entry of PreviousList that holds the
// same text; a current entry's is the identity of the previous text it equals, or kNoIdentity
// when the baseline has no such text. Two entries hold equal texts exactly when their
// identities are equal (and not kNoIdentity), so every text is hashed and compared once.
//
// Call order (Start): Build after the baseline is read (it may run on a thread of its own while
// the survey walks the drive, as nothing else touches PreviousList then), LookUpCurrent after
// the survey; ClassifyChanges does both itself when it is given no identities.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tables/LineTable.h"

namespace kirafu {

constexpr int32_t kNoIdentity = -1;

class EntryIdentities {
  public:
    // The identities of previous[0 .. count-1], count being the position of its end marker.
    void Build(const LineTable& previous);
    // The identities of current[0 .. count-1], looked up among those of Build's list, whose
    // texts `previous` holds in the same slots (the very list, or the one it was moved into).
    // Frees what the look-ups needed.
    void LookUpCurrent(const LineTable& previous, const LineTable& current, int32_t count);

    // The first position of Build's list that holds text, or kNoIdentity. Only reads, so that
    // other threads may look texts up once Build is done.
    int32_t Find(const LineTable& previous, std::string_view text) const {
        return table_.empty() ? kNoIdentity : table_[Probe(previous, text)];
    }

    bool built() const { return built_; }
    // The number of previous entries Build went through.
    int32_t previousCount() const { return static_cast<int32_t>(previous_.size()); }

    std::vector<int32_t>& previous() { return previous_; }
    std::vector<int32_t>& current() { return current_; }

  private:
    // The slot of the table that holds the first position of text, or the empty slot where it
    // would go.
    size_t Probe(const LineTable& previous, std::string_view text) const;
    void LookUp(const LineTable& previous, const LineTable& current, int32_t from, int32_t to);

    bool built_ = false;
    std::vector<int32_t> table_;  // open addressing: first positions of the texts, or kNoIdentity
    std::vector<int32_t> previous_;
    std::vector<int32_t> current_;
};

}  // namespace kirafu

// Start's progress on one bar, from empty to full through the whole command.
//
// The bar runs from 0 to kProgressScale. The walk takes the first kWalkShare of it, by the files
// surveyed against the files the baseline holds (the baseline is read on another thread while
// the walk runs, and Expect is told its count as soon as it is read); the matching takes the
// rest, its windowed pass first and the left-overs after. The position never goes back and is
// passed on only when it moves, so that a bar is told at most kProgressScale positions a Start.
//
// While the walk runs the position goes to the survey's progress (SurveyProgress::Share), since
// the bar of the command line is a comparison line that must not show before the survey line is
// done; from the matching on it goes to the bar (which is given the scale then). Done shows the
// bar full and then empty, as a command leaves it; a command that fails leaves it empty too.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "platform/Controls.h"

namespace kirafu {

constexpr int kProgressScale = 1000;
// The walk's share of the bar: the walk takes most of a Start's time (about three quarters on a
// drive of 300,000 files whose baseline is read beside it).
constexpr int kWalkShare = 750;
// The matching's windowed pass ends here; the left-overs take the rest.
constexpr int kWindowedEnd = 950;

class StartProgress final : public SurveyProgress {
  public:
    // `survey` (may be null) is told of every folder and of the walk's share.
    StartProgress(ProgressBar& bar, SurveyProgress* survey);
    ~StartProgress() override;
    StartProgress(const StartProgress&) = delete;
    StartProgress& operator=(const StartProgress&) = delete;

    // The files the baseline holds, which the walk is measured against. Any thread may tell it.
    void Expect(int64_t files) { expected_.store(files, std::memory_order_relaxed); }

    // The walk: before each folder is listed, with the files recorded so far.
    void Listing(std::string_view folder, int64_t files) override;

    // The bar to hand to the matching (ClassifyChanges), which sets a maximum for each of its
    // passes and positions within it; mapped onto the matching's share of this bar.
    ProgressBar& Matching() { return matching_; }

    // The whole command's work is done: the bar full, then empty.
    void Done();

    // The position shown so far.
    int position() const { return shown_; }

  private:
    class MatchingBar final : public ProgressBar {
      public:
        explicit MatchingBar(StartProgress& owner) : owner_(owner) {}
        void SetMax(int max) override;
        void SetPosition(int position) override;

      private:
        StartProgress& owner_;
        int pass_ = -1;  // 0 the windowed pass, 1 the left-overs
        int max_ = 0;
    };

    void BeginMatching();
    void Show(int position);

    ProgressBar& bar_;
    SurveyProgress* survey_;
    MatchingBar matching_{*this};
    // 0 while the baseline's count is not known (not read yet, or no baseline): the walk then
    // leaves the bar where it is, since nothing tells how far it has come.
    std::atomic<int64_t> expected_{0};
    int shown_ = 0;
    bool matching_started_ = false;
    bool done_ = false;
};

}  // namespace kirafu

#include "commands/StartProgress.h"

#include <algorithm>

namespace kirafu {

namespace {

// `done` of `total` as a position from `from` up to `to`; a total of 0 counts as done.
int Between(int from, int to, int64_t done, int64_t total) {
    if (total <= 0 || done >= total) return to;
    if (done <= 0) return from;
    return from + static_cast<int>(static_cast<int64_t>(to - from) * done / total);
}

}  // namespace

StartProgress::StartProgress(ProgressBar& bar, SurveyProgress* survey)
    : bar_(bar), survey_(survey) {}

StartProgress::~StartProgress() {
    if (done_ || shown_ == 0) return;
    // The command failed on the way: the bar is left empty, as Done leaves it.
    if (matching_started_)
        bar_.SetPosition(0);
    else if (survey_)
        survey_->Share(0);
}

void StartProgress::Listing(std::string_view folder, int64_t files) {
    const int64_t expected = expected_.load(std::memory_order_relaxed);
    if (expected > 0) Show(Between(0, kWalkShare, files, expected));
    if (survey_) survey_->Listing(folder, files);
}

void StartProgress::BeginMatching() {
    if (matching_started_) return;
    matching_started_ = true;
    shown_ = std::max(shown_, kWalkShare);
    // The position before the range: a comparison line is drawn first at its own share, not at 0.
    bar_.SetPosition(shown_);
    bar_.SetMax(kProgressScale);
}

void StartProgress::Show(int position) {
    if (position <= shown_) return;
    shown_ = position;
    if (matching_started_)
        bar_.SetPosition(position);
    else if (survey_)
        survey_->Share(position);
}

void StartProgress::Done() {
    BeginMatching();
    Show(kProgressScale);
    bar_.SetPosition(0);
    done_ = true;
}

void StartProgress::MatchingBar::SetMax(int max) {
    owner_.BeginMatching();
    pass_ = std::min(pass_ + 1, 1);
    max_ = max;
}

void StartProgress::MatchingBar::SetPosition(int position) {
    if (pass_ < 0) return;
    if (pass_ == 0)
        owner_.Show(Between(kWalkShare, kWindowedEnd, position, max_));
    else
        owner_.Show(Between(kWindowedEnd, kProgressScale, position, max_));
}

}  // namespace kirafu

// A progress bar that records every call, as "max N" and "pos N".
#pragma once

#include <string>
#include <vector>

#include "platform/Controls.h"

namespace kirafu::test {

class RecordingProgressBar final : public ProgressBar {
  public:
    void SetMax(int max) override { calls.push_back("max " + std::to_string(max)); }
    void SetPosition(int position) override { calls.push_back("pos " + std::to_string(position)); }
    std::vector<std::string> calls;
};

}  // namespace kirafu::test

// A message box that records the messages it was asked to show (Shift-JIS) and returns at once.
#pragma once

#include <string>
#include <vector>

#include "platform/Controls.h"

namespace kirafu::test {

class RecordingMessageBox final : public MessageBox {
  public:
    void Show(std::string_view message) override { shown.emplace_back(message); }
    void Warn(std::string_view message) override {
        shown.emplace_back(message);
        warnings.emplace_back(message);
    }
    std::vector<std::string> shown;     // every message, in order
    std::vector<std::string> warnings;  // those shown as notices
};

}  // namespace kirafu::test

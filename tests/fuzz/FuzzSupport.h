// What the fuzz targets share: the input split into lines, and a file layer that serves the
// input as the content of whatever file is read, so the readers run on any bytes without disk.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextFile.h"

namespace kirafu::fuzz {

inline std::vector<std::string> Lines(std::string_view input) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        lines.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Reads give the input, in pieces of varying size; the file opened is a real empty one.
class InputAsFile final : public FileIo {
  public:
    explicit InputAsFile(std::string_view input) : input_(input) {}
    int64_t Read(const Handle&, char* data, size_t size, SystemError&) override {
        if (pos_ >= input_.size()) return 0;
        size_t n = std::min(size, std::min<size_t>(input_.size() - pos_, 1 + pos_ % 97));
        std::memcpy(data, input_.data() + pos_, n);
        pos_ += n;
        return static_cast<int64_t>(n);
    }

  private:
    std::string_view input_;
    size_t pos_ = 0;
};

// Whether a text has no byte 0x00-0x20 at either end (what the readers' trimming leaves).
inline bool Trimmed(std::string_view s) {
    return s.empty() || (static_cast<unsigned char>(s.front()) > 0x20 &&
                         static_cast<unsigned char>(s.back()) > 0x20);
}

}  // namespace kirafu::fuzz

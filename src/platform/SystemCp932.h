// The system's own CP932 converter, one character at a time: what the name codec builds its
// tables from, once (NameCodec.cpp). Each backend has its own (glibc's iconv; Windows' code page
// 932), and both agree on every code.
#pragma once

#include <cstdint>

namespace kirafu {

class SystemCp932 {
  public:
    // Says so on standard error and aborts when the system has no CP932 converter.
    SystemCp932();
    ~SystemCp932();
    SystemCp932(const SystemCp932&) = delete;
    SystemCp932& operator=(const SystemCp932&) = delete;

    // The Unicode character of a code (a single byte, or lead << 8 | trail); 0 when the code
    // means nothing.
    char32_t Decode(uint16_t code);
    // The code of a character (single byte, or lead << 8 | trail); 0 when CP932 has none.
    uint16_t Encode(char32_t u);

  private:
    void* toUnicode_;
    void* fromUnicode_;
};

}  // namespace kirafu

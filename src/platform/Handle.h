// An open file or folder of the system, closed when the object goes. Portable code only passes
// handles along; the backend that made one knows what it holds.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/SystemError.h"

namespace kirafu {

class Handle {
  public:
    Handle() = default;
    explicit Handle(intptr_t native) : native_(native) {}
    Handle(Handle&& other) noexcept : native_(other.Release()) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Close();
            native_ = other.Release();
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }

    bool valid() const { return native_ != kNone; }
    intptr_t native() const { return native_; }
    // Gives the handle up without closing it.
    intptr_t Release() { return std::exchange(native_, kNone); }
    // Closes it now (done by the backend) and tells what went wrong, if anything: the last
    // write to a file may fail only here. Harmless when it holds nothing.
    SystemError Close();

    static constexpr intptr_t kNone = -1;

  private:
    intptr_t native_ = kNone;
};

}  // namespace kirafu

// A clock that says what the test tells it.
#pragma once

#include "platform/Clock.h"

namespace kirafu::test {

class MockClock final : public Clock {
  public:
    explicit MockClock(LocalMoment m) : now(m) {}
    LocalMoment Now() const override { return now; }
    LocalMoment now;
};

}  // namespace kirafu::test

// Work split in two halves that run at once, one on a thread of its own, for the steps of a
// command that take long on a large drive. Without a thread to be had (memory, a limit) both
// halves run one after the other on the caller's thread, to the same result.
#pragma once

#include <system_error>
#include <thread>
#include <utility>

namespace kirafu {

// Runs first() here and second() meanwhile on another thread; returns when both are done. The
// two must touch nothing the other writes.
template <class First, class Second>
void OnBothCores(First&& first, Second&& second) {
    std::thread other;
    try {
        other = std::thread(std::forward<Second>(second));
    } catch (const std::system_error&) {
        first();
        second();
        return;
    }
    try {
        first();
    } catch (...) {
        other.join();
        throw;
    }
    other.join();
}

}  // namespace kirafu

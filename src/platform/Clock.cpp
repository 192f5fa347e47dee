/*
 * Formats a local moment as date and time text, each field reduced modulo 100.
 */
#include "platform/Clock.h"

#include <cstdio>

namespace kirafu {

std::string DateText(const LocalMoment& m) {
    char buf[16];
    // Year 2024 gives 24; year -1 gives 99.
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", ((m.year % 100) + 100) % 100, m.month % 100,
                  m.day % 100);
    return buf;
}

std::string TimeText(const LocalMoment& m) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", m.hour % 100, m.minute % 100, m.second % 100);
    return buf;
}

}  // namespace kirafu

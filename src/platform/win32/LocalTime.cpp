#include "platform/win32/LocalTime.h"

#include <mutex>

namespace kirafu {
namespace {

// The zone's rules for one year, the last year asked for kept: a walk meets few years, and
// mostly one after another.
class YearRules {
  public:
    const TIME_ZONE_INFORMATION* For(WORD year) {
        std::lock_guard<std::mutex> hold(mutex_);
        if (!zoneRead_) {
            zoneRead_ = true;
            zoneKnown_ = GetDynamicTimeZoneInformation(&zone_) != TIME_ZONE_ID_INVALID;
        }
        if (!zoneKnown_) return nullptr;
        if (year != year_) {
            known_ = GetTimeZoneInformationForYear(year, &zone_, &rules_) != 0;
            year_ = year;
        }
        return known_ ? &rules_ : nullptr;
    }

  private:
    std::mutex mutex_;
    bool zoneRead_ = false, zoneKnown_ = false, known_ = false;
    DYNAMIC_TIME_ZONE_INFORMATION zone_{};
    TIME_ZONE_INFORMATION rules_{};
    WORD year_ = 0;
};

YearRules& Rules() {
    static YearRules rules;
    return rules;
}

}  // namespace

LocalMoment LocalMomentOfFileTime(int64_t fileTime) {
    FILETIME utc;
    utc.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(fileTime) & 0xFFFFFFFFu);
    utc.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(fileTime) >> 32);
    SYSTEMTIME universal, local;
    if (!FileTimeToSystemTime(&utc, &universal)) return {};
    // Without the year's rules, the zone's present ones.
    const TIME_ZONE_INFORMATION* rules = Rules().For(universal.wYear);
    if (!SystemTimeToTzSpecificLocalTime(rules, &universal, &local)) return {};
    return MomentOf(local);
}

}  // namespace kirafu

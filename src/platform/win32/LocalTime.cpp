#include "platform/win32/LocalTime.h"

#include <map>
#include <mutex>

namespace kirafu {
namespace {

// The zone's rules for each year asked for, kept: a drive's files span some dozens of years in
// any order, and asking Windows for a year's rules reads the registry (a few hundred
// microseconds a time under Wine, every file's worth).
class YearRules {
  public:
    const TIME_ZONE_INFORMATION* For(WORD year) {
        std::lock_guard<std::mutex> hold(mutex_);
        if (!zoneRead_) {
            zoneRead_ = true;
            zoneKnown_ = GetDynamicTimeZoneInformation(&zone_) != TIME_ZONE_ID_INVALID;
        }
        if (!zoneKnown_) return nullptr;
        auto [kept, isNew] = years_.try_emplace(year);
        if (isNew)
            kept->second.known =
                GetTimeZoneInformationForYear(year, &zone_, &kept->second.rules) != 0;
        return kept->second.known ? &kept->second.rules : nullptr;
    }

  private:
    std::mutex mutex_;
    struct Year {
        bool known = false;
        TIME_ZONE_INFORMATION rules{};
    };
    bool zoneRead_ = false, zoneKnown_ = false;
    DYNAMIC_TIME_ZONE_INFORMATION zone_{};
    // Map nodes stay where they are, so the rules handed out stay valid as years are added.
    std::map<WORD, Year> years_;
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

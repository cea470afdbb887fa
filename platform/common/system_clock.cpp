/*
 * Splits the current time into local calendar fields; localtime_r fills the caller's own struct,
 * not a shared one.
 */
#include "platform/common/system_clock.hpp"

#include <ctime>

namespace qv {

LocalDateTime SystemClock::now() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    LocalDateTime out;
    // tm counts years from 1900 and months from 0.
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as its minute's end
    out.weekday = local.tm_wday;
    return out;
}

}  // namespace qv

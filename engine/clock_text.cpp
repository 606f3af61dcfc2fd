/*
 * Formats a time_t as local date text and 12-hour time text; both formatters take their calendar
 * fields from one localtime_r helper.
 */
#include "engine/clock_text.h"

#include <cstdio>

namespace mandibax {
namespace {

std::tm local(std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    return t;
}

}  // namespace

std::string dateText(std::time_t when) {
    std::tm t = local(when);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%d/%d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
    return buf;
}

std::string timeText(std::time_t when) {
    std::tm t = local(when);
    // Hours 0 and 12 both show as 12, so midnight reads 12 AM, noon reads 12 PM and 13:05 reads 1
    // PM.
    int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", hour, t.tm_min, t.tm_sec,
                  t.tm_hour < 12 ? "AM" : "PM");
    return buf;
}

}  // namespace mandibax

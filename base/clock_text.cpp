#include "base/clock_text.h"

namespace mandibax {

namespace {

// Formats in the current locale, so the desktop shows the user's own formats.
std::string formatted(std::time_t when, const char* format) {
    std::tm parts{};
    localtime_r(&when, &parts);
    char text[64];
    size_t n = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, n);
}

}  // namespace

std::string short_date_text(std::time_t when) { return formatted(when, "%x"); }
std::string short_time_text(std::time_t when) { return formatted(when, "%X"); }

}  // namespace mandibax

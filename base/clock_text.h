// Dates and times as the system writes them in its short formats, for the
// headers of printouts and of the tournament file.
#pragma once

#include <ctime>
#include <string>

namespace mandibax {

std::string short_date_text(std::time_t when);
std::string short_time_text(std::time_t when);

}  // namespace mandibax

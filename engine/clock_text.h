// Date and time as the game writes them into its files.
#pragma once

#include <ctime>
#include <string>

namespace mandibax {

// Short date, month/day/year without leading zeros ("12/3/2026").
std::string dateText(std::time_t when);
// Long time, 12-hour clock ("1:07:05 PM").
std::string timeText(std::time_t when);

}  // namespace mandibax

/*
 * Builds a unit's trimmed name, its fixed-column figures and its name label from its fields.
 */
#include "base/unit_text.h"

#include "base/text_format.h"

namespace mandibax {

std::string trimmed_name(const Unit& u) { return std::string(trim_blanks(u.name)); }

// Six fields of widths 10, 5, 7, 5, 7 and 5 with a blank between each, 44 characters in all.
std::string follow_cam_line(const Unit& u) {
    return number_field(u.score, 10) + " " + number_field(u.damage, 5) + " " + number_field(u.fuel, 7) +
           " " + number_field(u.ammo, 5) + " " + number_field(u.burnRate, 7) + " " +
           number_field(u.heat, 5);
}

std::string statistics_line(const Unit& u) { return fit_field(u.name, 15) + " " + follow_cam_line(u); }

// Unlike the columns, the figures here are plain to_string with no sign blank or padding.
std::string name_label_text(const Unit& u) {
    return trimmed_name(u) + " (" + std::to_string(u.ammo) + "," + std::to_string(u.damage) +
           "," + std::to_string(u.fuel) + "," + std::to_string(u.heat) + ")";
}

}  // namespace mandibax

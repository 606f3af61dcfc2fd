// Texts about a unit shown beside the arena: its name label, its follow cam
// figures and its statistics row. The click loop, the interpreter and the
// battle view all show them, so they are made in one place.
#pragma once

#include <string>

#include "base/battle_records.h"

namespace mandibax {

// The unit's name without the blanks around it, as battle notes show it.
std::string trimmed_name(const Unit& u);

// Score, damage, fuel, ammunition, burn rate and heat in fixed columns.
std::string follow_cam_line(const Unit& u);
// The name in 15 columns, then the follow cam figures.
std::string statistics_line(const Unit& u);
// "name (ammunition,damage,fuel,heat)".
std::string name_label_text(const Unit& u);

}  // namespace mandibax

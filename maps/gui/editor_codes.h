// The codes the map editor paints, their palette names and pictures.
#pragma once

#include <QtCore/QString>
#include <span>

namespace mandibax {

// The palette in its order: blank, the ten objects, flag, mine, unit start.
std::span<const char> palette_codes();
// "Blank", "Object", "Flag", "Mine" or "Unit Start" (numbered starts too).
QString palette_name(char code);
// The picture (640x480 set) a code is painted with; blank floor shows the
// grid-lines picture when grid lines are on.
int editor_picture(char code, bool gridLines);
// A file's code as the editor keeps it: codes no palette entry paints ("S"
// and anything unknown) become blank floor.
char editor_code(char fileCode);
// The start code of unit 1..10: "I".."R".
char unit_start_code(int unit);

}  // namespace mandibax

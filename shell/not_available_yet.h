// Buttons of parts whose windows are not in this program yet say so in
// their tool tips. The parts are listed in one place, not_available_yet.cpp:
// drop a part's line there when its window arrives.
#pragma once

#include <QtCore/QStringList>

class QWidget;

namespace mandibax {

// What such a tool tip gets added.
extern const char* const kNotAvailableYetNote;

// The tool tips of the buttons whose windows are not here yet.
QStringList parts_not_available_yet();

// Adds the note to the tool tip of every such button in `window`.
void note_parts_not_available_yet(QWidget& window);

}  // namespace mandibax

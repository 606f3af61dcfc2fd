// Which picture set and cell size the map editor paints with.
#pragma once

#include <QtCore/QSize>
#include <string>

namespace mandibax {

// The window size (1..3) that settings.dat in `folder` selects; 0 when the
// file is missing or selects none.
int edit_size_from_settings(const std::string& folder);

// The largest window size (1..3) whose window fits in `pixels`; 1 when none does.
int window_size_fitting(QSize pixels);

}  // namespace mandibax

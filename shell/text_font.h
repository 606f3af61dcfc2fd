// The fixed-pitch font of the summary and the log views.
#pragma once

#include <QtGui/QFont>

namespace mandibax {

QFont fixedPitchFont();

}  // namespace mandibax

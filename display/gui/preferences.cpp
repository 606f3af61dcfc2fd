/*
 * Opens the preferences as an ini-format QSettings on mandibax/mandibax.conf under Qt's generic
 * writable config location.
 */
#include "display/gui/preferences.h"

#include <QtCore/QStandardPaths>

namespace mandibax {

std::unique_ptr<QSettings> open_preferences() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(folder + "/mandibax/mandibax.conf", QSettings::IniFormat);
}

}  // namespace mandibax

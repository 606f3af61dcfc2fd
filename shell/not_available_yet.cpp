#include "shell/not_available_yet.h"

#include <QtWidgets/QAbstractButton>

namespace mandibax {

const char* const kNotAvailableYetNote = "\n(Not available in this version yet.)";

QStringList parts_not_available_yet() {
    // By the button's own tool tip, which names the part.
    return {
        "Display the Zibbit viewer.",                                                  // title: unit viewer
        "Launch the Zibbit A.I. editor.",                                              // title: unit editor
        "Open A.I. editor to edit selected Zibbit.",                                   // "&Program A.I."
        "Sends the selected map to the map editor.",                                   // "&Map editor"
        "Mandibax documentation viewer.",                                              // "&Help"
        "Allows you to run a tournament.",                                             // "&Tournament mode"
        "Allows you to edit most battle settings like damage, points, fuel and ammo costs.",  // "&Advanced settin&gs"
        "View battle recordings.",                                                     // "&View recorded battles"
    };
}

void note_parts_not_available_yet(QWidget& window) {
    const QStringList parts = parts_not_available_yet();
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (parts.contains(b->toolTip())) b->setToolTip(b->toolTip() + kNotAvailableYetNote);
}

}  // namespace mandibax

// Screenshots of the windows, taken at each window size by take-screenshots.
// A window's pictures are made by a shot set of its own in a file of this
// folder, registered with MANDIBAX_SHOT_SET; take-screenshots runs every set
// once per window size, after the title, setup, battle and summary screens.
#pragma once

#include <QtCore/QString>
#include <functional>

class QWidget;

namespace mandibax {

class MainWindow;

struct ShotContext {
    MainWindow& window;
    QString out;       // the output folder
    QString size;      // "640x480", "800x600" or "1024x768": the window size in force
    bool ok = true;    // false once any picture could not be taken or saved
};

// Lets the window system finish drawing.
void settle();
// Saves a picture of a top-level window (the X server's pixels under xcb,
// the widget's own rendering otherwise) as OUT/NAME-SIZE.png; false on failure.
bool shoot(ShotContext& shots, QWidget& window, const QString& name);

using ShotSet = std::function<void(ShotContext&)>;
struct ShotSetRegistration {
    ShotSetRegistration(const char* name, ShotSet set);
};

}  // namespace mandibax

#define MANDIBAX_SHOT_SET_CAT2(a, b) a##b
#define MANDIBAX_SHOT_SET_CAT(a, b) MANDIBAX_SHOT_SET_CAT2(a, b)
// MANDIBAX_SHOT_SET("replay viewer", [](mandibax::ShotContext& shots) { ... });
#define MANDIBAX_SHOT_SET(name, ...)                                                              \
    static ::mandibax::ShotSetRegistration MANDIBAX_SHOT_SET_CAT(shotSet, __LINE__)(name, __VA_ARGS__)

// Two small sliders for the volume of the sound effects and of the music,
// kept in the preferences.
#pragma once

#include <QtWidgets/QWidget>

class QSlider;

namespace mandibax {

class GameAudio;

class VolumeSliders : public QWidget {
    Q_OBJECT
public:
    explicit VolumeSliders(GameAudio& audio, QWidget* parent = nullptr);

    QSlider* effects() const { return effects_; }
    QSlider* music() const { return music_; }

private:
    GameAudio& audio_;
    QSlider* effects_;
    QSlider* music_;
};

}  // namespace mandibax

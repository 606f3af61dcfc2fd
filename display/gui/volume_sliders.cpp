/*
 * Builds a row of two labelled sliders, each 0..100 and started from GameAudio's current volumes.
 * Any change of either slider sends both values back through setVolumes.
 */
#include "display/gui/volume_sliders.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

#include "display/gui/game_audio.h"

namespace mandibax {
namespace {

QSlider* volume_slider(int value, const QString& toolTip, QWidget* parent) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setRange(0, 100);
    s->setPageStep(10);
    s->setValue(value);
    s->setToolTip(toolTip);
    s->setAccessibleName(toolTip);
    // Saved when the player lets go, not at every step of a drag.
    s->setTracking(false);
    return s;
}

}  // namespace

VolumeSliders::VolumeSliders(GameAudio& audio, QWidget* parent) : QWidget(parent), audio_(audio) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    effects_ = volume_slider(audio.effectsVolume(), "Volume of the sound effects", this);
    music_ = volume_slider(audio.musicVolume(), "Volume of the music", this);
    row->addWidget(new QLabel("Effects", this));
    row->addWidget(effects_, 1);
    row->addWidget(new QLabel("Music", this));
    row->addWidget(music_, 1);
    // Both values go together, so a change to one slider passes the other on unchanged.
    auto changed = [this] { audio_.setVolumes(effects_->value(), music_->value()); };
    connect(effects_, &QSlider::valueChanged, this, changed);
    connect(music_, &QSlider::valueChanged, this, changed);
}

}  // namespace mandibax

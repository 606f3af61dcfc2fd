#include "shell/battle_view_panel.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include "display/gui/battle_frame.h"
#include "settings/settings_file.h"
#include "shell/main_window.h"

namespace mandibax {

BattleViewPanel::BattleViewPanel(MainWindow& window) : window_(window) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    frame_ = new BattleFrame(window_.context(), this);
    outer->addWidget(frame_);

    sound_ = new QPushButton("&Sound on", frame_);
    sound_->setFocusPolicy(Qt::NoFocus);   // keys belong to the view
    frame_->buttonRow()->insertWidget(2, sound_);
    connect(sound_, &QPushButton::clicked, this, [this] {
        BattleSettings& s = window_.context().settings;
        s.soundEffects = !s.soundEffects;
        sound_->setText(s.soundEffects ? "&Sound off" : "&Sound on");
        savesettings(window_.context());
    });

    debugDelay_ = new QSlider(Qt::Horizontal, frame_);
    debugDelay_->setRange(0, 10);
    debugDelay_->setFixedWidth(80);
    debugDelay_->setFocusPolicy(Qt::NoFocus);
    debugDelay_->setToolTip("Debug delay");
    debugDelay_->hide();   // shown for battles in debug mode
    frame_->buttonRow()->addWidget(debugDelay_);
}

int BattleViewPanel::debugDelayMs() const { return debugDelay_->value() * 100; }

}  // namespace mandibax

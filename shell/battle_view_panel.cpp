/*
 * Wraps the battle view's BattleFrame and adds the debug delay slider to its button row. The
 * constructor gathers the widgets after the row's stretch as pace controls and adds an empty row
 * beneath the frame. arrangeFor later moves those widgets between the two rows by window size, and
 * paceOnOwnRow_ records which row holds them.
 */
#include "shell/battle_view_panel.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include "display/gui/battle_frame.h"
#include "shell/main_window.h"

namespace mandibax {

BattleViewPanel::BattleViewPanel(MainWindow& window) : window_(window) {
    auto* outer = new QVBoxLayout(this);
    // Thin margins: the largest arena nearly fills its window.
    outer->setContentsMargins(0, 0, 0, 0);
    frame_ = new BattleFrame(window_.context(), this);
    outer->addWidget(frame_);
    // The frame's layout is cast to a box layout here so its margins and spacing can be set.
    auto* frameLayout = static_cast<QBoxLayout*>(frame_->layout());
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->setSpacing(2);

    debugDelay_ = new QSlider(Qt::Horizontal, frame_);
    debugDelay_->setRange(0, 10);
    debugDelay_->setFixedWidth(80);
    debugDelay_->setFocusPolicy(Qt::NoFocus);
    debugDelay_->setToolTip("Debug delay");
    debugDelay_->hide();   // shown for battles in debug mode
    // Appended before the scan below, so once the row has a stretch the slider counts among the
    // pace widgets and moves with them.
    frame_->buttonRow()->addWidget(debugDelay_);

    // The pace controls are what follows the row's stretch.
    QHBoxLayout* row = frame_->buttonRow();
    bool pastStretch = false;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem* item = row->itemAt(i);
        if (item->spacerItem()) pastStretch = true;
        else if (pastStretch && item->widget()) paceWidgets_.push_back(item->widget());
    }
    paceRow_ = new QHBoxLayout;
    // The leading stretch keeps the moved controls at the row's right end, as they sit in the
    // button row.
    paceRow_->addStretch();
    frameLayout->addLayout(paceRow_);
}

void BattleViewPanel::arrangeFor(int windowSize) {
    bool ownRow = windowSize < 3;
    // Does nothing when the controls already sit in the wanted row, so repeated calls with one
    // size move no widget.
    if (ownRow == paceOnOwnRow_) return;
    QHBoxLayout* from = ownRow ? frame_->buttonRow() : paceRow_;
    QHBoxLayout* to = ownRow ? paceRow_ : frame_->buttonRow();
    for (QWidget* w : paceWidgets_) {
        from->removeWidget(w);
        // Widgets move in their gathered order, so the controls keep their left-to-right order in
        // either row.
        to->addWidget(w);
    }
    paceOnOwnRow_ = ownRow;
}

QPushButton* BattleViewPanel::soundButton() const { return frame_->soundButton(); }

// The slider runs 0 to 10, giving 0 to 1000 milliseconds.
int BattleViewPanel::debugDelayMs() const { return debugDelay_->value() * 100; }

}  // namespace mandibax

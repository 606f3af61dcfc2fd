/*
 * Builds a raised panel where a scroll bar picks a unit from 1 to 10, a bold label echoes the
 * choice, and Continue closes the panel. Each scroll change emits codeChosen with that unit's
 * start code, and so does the Continue click, so listeners follow the bar even before Continue is
 * pressed.
 */
#include "maps/gui/unit_number_panel.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include "maps/gui/editor_codes.h"

namespace mandibax {

UnitNumberPanel::UnitNumberPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Select Zibbit # you want placed?"));
    auto* row = new QHBoxLayout;
    scroll_ = new QScrollBar(Qt::Horizontal);
    // A page step of 1 makes a click in the trough move one unit at a time.
    scroll_->setRange(1, 10);
    scroll_->setPageStep(1);
    scroll_->setMinimumWidth(140);
    number_ = new QLabel("1");
    number_->setMinimumWidth(24);
    number_->setAlignment(Qt::AlignCenter);
    QFont big = number_->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    number_->setFont(big);
    row->addWidget(scroll_, 1);
    row->addWidget(number_);
    layout->addLayout(row);
    continue_ = new QPushButton("Continue");
    layout->addWidget(continue_);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int unit) {
        number_->setText(QString::number(unit));
        emit codeChosen(unit_start_code(unit));
    });
    connect(continue_, &QPushButton::clicked, this, [this] {
        emit codeChosen(unit_start_code(unit()));
        hide();
    });
}

void UnitNumberPanel::start() {
    // setValue(1) emits nothing when the bar already reads 1, so the label is reset by hand as
    // well.
    scroll_->setValue(1);
    number_->setText("1");
    show();
    // raise() lifts the panel above its sibling widgets.
    raise();
}

int UnitNumberPanel::unit() const { return scroll_->value(); }

}  // namespace mandibax

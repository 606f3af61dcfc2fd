/*
 * Binds one numeric setup field to a line edit and a vertical scroll bar, and passes every change
 * through set_setup_field on the window's context. Typing (when editing finishes) and scrolling
 * both end in setText, which shows whatever value the rule settles on and emits changed. show
 * writes that value back into both widgets with their signals blocked, so the write does not loop
 * back into setText. refresh only reads the stored value and never changes it.
 */
#include "shell/setup_field_edit.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>

#include "shell/main_window.h"
#include "display/gui/qt_text.h"

namespace mandibax {

SetupFieldEdit::SetupFieldEdit(MainWindow& window, SetupField field, const QString& toolTip, QWidget* parent)
    : QWidget(parent), window_(window), field_(field) {
    const SetupFieldRule& rule = setup_field_rule(field);
    edit_ = new QLineEdit;
    edit_->setFixedWidth(44);
    edit_->setToolTip(toolTip);
    scroll_ = new QScrollBar(Qt::Vertical);
    scroll_->setRange(rule.scrollMin, rule.scrollMax);
    // Up raises the value, as the game's spinners do.
    scroll_->setInvertedAppearance(true);
    scroll_->setFixedHeight(edit_->sizeHint().height());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(scroll_);
    layout->addStretch();
    connect(edit_, &QLineEdit::editingFinished, this, [this] { setText(edit_->text()); });
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) { setText(QString::number(v)); });
    refresh();
}

int SetupFieldEdit::setText(const QString& text) {
    int value = set_setup_field(window_.context(), field_, from_qt(text.trimmed()));
    show(value);
    emit changed(value);
    return value;
}

void SetupFieldEdit::refresh() { show(setup_field_value(window_.context().settings, field_)); }

void SetupFieldEdit::show(int value) {
    QSignalBlocker a(edit_), b(scroll_);
    edit_->setText(QString::number(value));
    // The bar only follows values inside its range. A value above scrollMax, for example, leaves
    // the bar where it was while the edit shows the number.
    if (value >= scroll_->minimum() && value <= scroll_->maximum()) scroll_->setValue(value);
}

}  // namespace mandibax

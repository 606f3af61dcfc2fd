#include "shell/battle_view_panel.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include "engine/click_loop.h"
#include "shell/main_window.h"
#include "shell/qt_text.h"
#include "shell/text_font.h"

namespace mandibax {

BattleViewPanel::BattleViewPanel(MainWindow& window) : window_(window) {
    frame_ = new QGroupBox("Processing battle simulation", this);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame_);
    log_ = new QPlainTextEdit;
    log_->setReadOnly(true);
    useSummaryFont(log_);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    cancel_ = new QPushButton("&Cancel battle");
    summaryButton_ = new QPushButton("Battle complete, click here to see summary");
    summaryButton_->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summaryButton_, 1);
    buttons->addStretch();
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(frame_);
    layout->addWidget(log_, 1);
    layout->addLayout(buttons);

    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (window_.context().state.running) cancel_battle(window_.context());
    });
    connect(summaryButton_, &QPushButton::clicked, this, [this] { window_.showSummaryScreen(); });
}

void BattleViewPanel::startBattle(bool) {
    shown_.clear();
    log_->clear();
    summaryButton_->hide();
}

void BattleViewPanel::setFrameCaption(const QString& text) { frame_->setTitle(text); }

void BattleViewPanel::showLog(const std::string& summary) {
    if (summary.size() >= shown_.size() && summary.compare(0, shown_.size(), shown_) == 0) {
        if (summary.size() == shown_.size()) return;
        QTextCursor end(log_->document());
        end.movePosition(QTextCursor::End);
        end.insertText(toQt(summary.substr(shown_.size())).remove('\r'));
    } else {
        log_->setPlainText(toQt(summary).remove('\r'));
    }
    shown_ = summary;
    log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
}

void BattleViewPanel::setSummaryButtonText(const QString& text) { summaryButton_->setText(text); }

void BattleViewPanel::showSummaryButton() {
    summaryButton_->show();
    summaryButton_->setFocus();
}

}  // namespace mandibax

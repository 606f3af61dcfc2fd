/*
 * Shows the opponent chosen for a trial battle and what that battle reported. setOpponents refills
 * the opponent list, and opponent reads the choice back. showTrial fills the read-only summary box
 * and the status line from a finished TrialBattle.
 */
#include "editor/gui/trial_pane.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

#include "display/gui/qt_text.h"
#include "display/gui/text_font.h"
#include "editor/gui/program_text.h"
#include "engine/trial_battle.h"

namespace mandibax {

TrialPane::TrialPane(QWidget* parent) : QWidget(parent) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Opponent:"));
    opponents_ = new QComboBox;
    opponents_->setToolTip("The program \"&Try it\" fights against.");
    opponents_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(opponents_);
    row->addStretch(1);
    v->addLayout(row);
    status_ = new QLabel;
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    v->addWidget(status_);
    summary_ = new QPlainTextEdit;
    summary_->setReadOnly(true);
    use_summary_font(summary_);
    summary_->setLineWrapMode(QPlainTextEdit::NoWrap);
    v->addWidget(summary_, 1);
}

void TrialPane::setOpponents(const QStringList& programs, const QString& preferred) {
    // The current choice survives a refill; the preferred name is used only when nothing was
    // chosen yet.
    const QString kept = opponents_->currentText();
    opponents_->clear();
    opponents_->addItems(programs);
    const QString wanted = kept.isEmpty() ? preferred : kept;
    const int at = opponents_->findText(wanted);
    // A name that is not in the new list falls back to the first entry.
    opponents_->setCurrentIndex(at >= 0 ? at : 0);
}

QString TrialPane::opponent() const { return opponents_->currentText(); }

void TrialPane::showTrial(const TrialBattle& trial, const QString& opponent, qint64 milliseconds) {
    // What the player looks for first: the places; then how it went.
    QString text;
    // Core messages go through message_text, so UTF-8 file names in them show correctly.
    for (const std::string& m : trial.messages) text += message_text(m) + "\n";
    if (!trial.messages.empty()) text += "\n";
    // Results are trimmed so that exactly one blank line, not stray line ends, separates them from
    // the summary.
    text += program_text_to_qt(trial.results).trimmed() + "\n\n";
    text += program_text_to_qt(trial.summary);
    summary_->setPlainText(text);
    const QString status =
        QString("%1 clicks, %2 ms, seed %3; nothing saved.").arg(trial.clicks).arg(milliseconds).arg(kTrialSeed);
    status_->setText(status);
    // The tooltip repeats the status with the opponent's name, which the status line leaves out.
    status_->setToolTip(QString("Trial battle against %1: ").arg(opponent) + status);
}

}  // namespace mandibax

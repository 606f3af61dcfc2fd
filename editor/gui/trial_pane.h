// The pane "&Try it" fills: the opponent to fight and the summary of the
// trial battle.
#pragma once

#include <QtWidgets/QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace mandibax {

struct TrialBattle;

class TrialPane : public QWidget {
    Q_OBJECT
public:
    explicit TrialPane(QWidget* parent = nullptr);

    // The programs of the game folder to choose from; `preferred` is chosen
    // when it is among them.
    void setOpponents(const QStringList& programs, const QString& preferred);
    QString opponent() const;
    QComboBox* opponentList() const { return opponents_; }
    QPlainTextEdit* summaryBox() const { return summary_; }
    void showTrial(const TrialBattle& trial, const QString& opponent, qint64 milliseconds);

private:
    QComboBox* opponents_;
    QLabel* status_;
    QPlainTextEdit* summary_;
};

}  // namespace mandibax

// The summary screen: the battle summary, "&Close", "&Print", "&Save to file"
// and "&Debug watch".
#pragma once

#include <QtWidgets/QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QPrinter;
class QStackedWidget;

namespace mandibax {

class MainWindow;
class BattleChartsView;

class SummaryScreen : public QWidget {
    Q_OBJECT
public:
    explicit SummaryScreen(MainWindow& window);

    // Shows the summary as it stands in the battle state.
    void showSummary();
    // Prints the summary's printout onto `printer`; false when there is none.
    bool printTo(QPrinter& printer);

    QPlainTextEdit* text() const { return text_; }
    QLineEdit* fileName() const { return fileName_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* debugWatchButton() const { return debugWatch_; }
    // "C&harts" shows the run's charts in place of the text, and "Summar&y" the text again.
    QPushButton* chartsButton() const { return charts_; }
    BattleChartsView* chartsView() const { return chartsView_; }
    bool showingCharts() const;

private:
    void save();
    void print();
    // Scrolls the results into view.
    void showResults();
    // The debug watch window with the battle's debug buffer.
    void showDebugWatch();

    MainWindow& window_;
    QPlainTextEdit* text_;
    QLineEdit* fileName_;
    QPushButton* close_;
    QPushButton* print_;
    QPushButton* save_;
    QPushButton* debugWatch_;
    QPushButton* charts_;
    QStackedWidget* pages_;
    BattleChartsView* chartsView_;
};

}  // namespace mandibax

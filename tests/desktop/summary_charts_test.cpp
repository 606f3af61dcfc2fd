// The summary screen's charts: the figures of every battle of the run, one
// line per unit and figure in the unit's colour, in place of the text.
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>

#include "desktop_fixture.h"
#include "display/gui/battle_charts_view.h"
#include "shell/setup_field_edit.h"
#include "shell/setup_screen.h"
#include "shell/summary_screen.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

class SummaryChartsTest : public QObject {
    Q_OBJECT
private slots:
    void chartsShowEveryBattleOfTheRun() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        SetupScreen* setup = f.window().setupScreen();
        setup->field(SetupField::BattleCount)->setText("2");
        for (const char* p : {"guard.ai", "raider.ai", "hunter.ai"}) f.doubleClickProgram(p);
        setup->optionButton("Text Mode")->click();
        QTest::mouseClick(setup->startButton(), Qt::LeftButton);
        SummaryScreen* summary = f.window().summaryScreen();
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(summary));
        QVERIFY(!summary->showingCharts());   // the screen opens on the text

        QTest::mouseClick(summary->chartsButton(), Qt::LeftButton);
        QVERIFY(summary->showingCharts());
        QVERIFY(summary->chartsView()->isVisible());
        QCOMPARE(summary->chartsButton()->text(), QString("Summar&y"));
        const ChartPicture& p = summary->chartsView()->picture();
        const RunFigures& figures = f.ctx().figures;
        QCOMPARE(int(figures.battles.size()), 2);
        for (int slot = 1; slot <= 3; ++slot) {
            long lines = std::count_if(p.lines.begin(), p.lines.end(),
                                       [&](const ChartLine& l) { return l.colour == unit_chart_colour(slot); });
            QCOMPARE(lines, 2L * 3L);   // two battles, three figures each
        }
        // Laid out for the width the view has.
        QCOMPARE(int(p.width), summary->chartsView()->viewport()->width());
        for (const ChartText& t : p.texts) QVERIFY(t.at.x <= p.width);

        QTest::mouseClick(summary->chartsButton(), Qt::LeftButton);
        QVERIFY(!summary->showingCharts());
        QVERIFY(summary->text()->isVisible());
    }
};

QTEST_MAIN(SummaryChartsTest)
#include "summary_charts_test.moc"

// The battle screen of the desktop program: a drawn battle started from the
// setup screen, and the shell's own buttons on the battle frame.
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <functional>
#include <set>

#include "desktop_fixture.h"
#include "display/gui/battle_frame.h"
#include "settings/settings_file.h"
#include "shell/battle_view_panel.h"
#include "display/gui/qt_text.h"
#include "shell/setup_screen.h"
#include "shell/summary_screen.h"
#include "display/gui/sprite_store.h"
#include "maps/map_codes.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

namespace {

int count_different(const QImage& a, const QImage& b, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

// Starts a battle of `programs` from the setup screen in the view `view`,
// the battle frame's pace at its fastest.
void battle_from_screen(DesktopFixture& f, std::initializer_list<const char*> programs, const char* view) {
    f.window().openSetupScreen();
    SetupScreen* setup = f.window().setupScreen();
    for (const char* p : programs) f.doubleClickProgram(p);
    setup->optionButton(view)->click();
    QSlider* speed = f.window().battleView()->frame().speedSlider();
    speed->setValue(speed->maximum());
    QTest::mouseClick(setup->startButton(), Qt::LeftButton);
}

// Clicks the scenario list's entry `title` on the setup screen.
void load_scenario(DesktopFixture& f, const QString& title) {
    QListWidget* list = f.window().setupScreen()->scenarioList();
    auto found = list->findItems(title, Qt::MatchExactly);
    if (found.isEmpty()) qFatal("no scenario %s", qPrintable(title));
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
}

}  // namespace

class BattleScreenTest : public QObject {
    Q_OBJECT
private slots:
    void birdsEyeBattleDrawsTheArenaAndEndsWithTheHeadlessSummary() {
        DesktopFixture f;
        f.start();
        BattleFrame& frame = f.window().battleView()->frame();
        QSignalSpy painted(&frame.view(), &BattleView::spritePainted);
        battle_from_screen(f, {"hunter.ai", "wanderer.ai", "guard.ai"}, "Birds Eye");

        // The finished battle waits on the battle screen, its arena still drawn.
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().battleView()));
        QVERIFY(f.ctx().state.summary.find("Battle Results:") != std::string::npos);
        QVERIFY(frame.summaryButton()->isVisible());
        QVERIFY(painted.count() > 0);
        const QImage& view = frame.view().view();
        const QImage& background = frame.view().background();
        QCOMPARE(view.width(), 45 * f.ctx().state.cellWidth);
        QCOMPARE(view.height(), 32 * f.ctx().state.cellHeight);
        // The surface shows a picture, not one flat colour.
        std::set<QRgb> colours;
        for (int y = 0; y < view.height(); y += 3)
            for (int x = 0; x < view.width(); x += 3) colours.insert(view.pixel(x, y));
        QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
        // Every unit still standing is painted over the floor where it stands.
        int standing = 0;
        for (int s = 1; s <= f.ctx().state.unitCount; ++s) {
            const Unit& u = f.ctx().units[s];
            if (u.damage >= f.ctx().settings.maxDamage) continue;
            ++standing;
            QRect cell(u.x, u.y, f.ctx().state.spriteWidth, f.ctx().state.spriteHeight);
            QVERIFY2(count_different(view, background, cell) > 0, qPrintable(QString("unit %1").arg(s)));
        }
        QVERIFY(standing > 0);
        // The widget on screen shows the surface too (labels and the summary
        // button cover a little of it).
        QImage shown = frame.view().grab().toImage();
        QPoint origin = frame.view().arenaOrigin();
        int samples = 0, same = 0;
        for (int y = 5; y < view.height(); y += view.height() / 10)
            for (int x = 5; x < view.width(); x += view.width() / 10, ++samples)
                same += shown.pixel(origin + QPoint(x, y)) == view.pixel(x, y);
        QVERIFY2(same * 10 >= samples * 9, qPrintable(QString("%1 of %2").arg(same).arg(samples)));

        // Cancelling is over with the battle: the summary keeps its end.
        const std::string finished = f.ctx().state.summary;
        QTest::mouseClick(frame.cancelButton(), Qt::LeftButton);
        QCOMPARE(f.ctx().state.summary, finished);

        // Its summary button leads to the same summary the command line makes.
        QTest::mouseClick(frame.summaryButton(), Qt::LeftButton);
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().summaryScreen()));
        std::string expected = f.runCli({"battle", "hunter.ai", "wanderer.ai", "guard.ai"});
        QVERIFY(expected.find("Battle Results:") != std::string::npos);
        QCOMPARE(f.ctx().state.summary, expected);
        QCOMPARE(f.window().summaryScreen()->text()->toPlainText(), to_qt(expected).remove('\r'));
    }

    void theFirstBattleDrawsTheStrategyNode() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        load_scenario(f, "Node battle in the fortress");
        f.window().setupScreen()->optionButton("Birds Eye")->click();
        BattleFrame& frame = f.window().battleView()->frame();
        frame.speedSlider()->setValue(frame.speedSlider()->maximum());
        // Looks at the arena once the first click is over, then ends the battle.
        bool looked = false;
        int nodePixels = 0, drawn = 0, shown = 0, shownDrawn = 0;
        std::function<void()> look = [&] {
            const BattleContext& ctx = f.ctx();
            if (ctx.state.running != 1 || ctx.state.clicks < 1) {
                QTimer::singleShot(0, &f.window(), look);
                return;
            }
            looked = true;
            const BattleState& st = ctx.state;
            const QImage node = resource_picture(resource_number(kPictureNode, st.windowSize));
            const QImage& background = frame.view().background();
            const QImage& view = frame.view().view();
            const QRgb key = frame.view().transparentColor();
            const int left = (st.nodeX - 1) * st.cellWidth, top = (st.nodeY - 1) * st.cellHeight;
            for (int y = 0; y < node.height(); ++y)
                for (int x = 0; x < node.width(); ++x) {
                    if (node.pixel(x, y) == key) continue;
                    ++nodePixels;
                    drawn += background.pixel(left + x, top + y) == node.pixel(x, y);
                    // Cells with a unit, flag or mine on them show that instead.
                    if (st.grid[st.nodeY - 1 + y / st.cellHeight][st.nodeX - 1 + x / st.cellWidth] != 0) continue;
                    ++shown;
                    shownDrawn += view.pixel(left + x, top + y) == node.pixel(x, y);
                }
            frame.cancel();
        };
        QTimer::singleShot(0, &f.window(), look);
        QTest::mouseClick(f.window().setupScreen()->startButton(), Qt::LeftButton);
        QVERIFY(looked);
        QCOMPARE(f.ctx().state.nodeX, int16_t(22));
        QVERIFY(nodePixels > 0 && shown > 0);
        QCOMPARE(drawn, nodePixels);
        QCOMPARE(shownDrawn, shown);
    }

    void theEndOfABattleLeavesTheSummaryButtonInReach() {
        DesktopFixture f;
        f.start();
        BattleFrame& frame = f.window().battleView()->frame();
        QPushButton* pause = frame.pauseButton();
        QString paused, resumed;
        bool looked = false, coveredAtFirst = false;
        // A few clicks in: the Statistics window opened, and a pause.
        std::function<void()> during = [&] {
            if (f.ctx().state.running != 1 || f.ctx().state.clicks < 5) {
                QTimer::singleShot(0, &f.window(), during);
                return;
            }
            looked = true;
            frame.statisticsButton()->click();
            // Where it opens depends on the screen; here it stands over the
            // middle of the arena, where the summary button will come.
            const QImage& arena = frame.view().view();
            QPoint middle = frame.view().mapToGlobal(frame.view().arenaOrigin() + QPoint(arena.width(), arena.height()) / 2);
            frame.statistics().move(middle - frame.statistics().rect().center());
            coveredAtFirst = frame.statistics().frameGeometry().contains(middle);
            pause->click();
            paused = pause->text();
            pause->click();
            resumed = pause->text();
        };
        QTimer::singleShot(0, &f.window(), during);
        battle_from_screen(f, {"hunter.ai", "wanderer.ai"}, "Birds Eye");
        QVERIFY(looked);
        QCOMPARE(paused, QString("Resume"));
        QCOMPARE(resumed, QString("Pause"));
        // The battle is over: nothing to pause or step.
        QVERIFY(frame.summaryButton()->isVisible());
        QVERIFY(!pause->isEnabled());
        QVERIFY(!pause->isChecked());
        QCOMPARE(pause->text(), QString("Pause"));
        QVERIFY(!frame.stepButton()->isEnabled());
        // The Statistics window stays open beside the summary button, not over it.
        QVERIFY(coveredAtFirst);
        QVERIFY(frame.statistics().isVisible());
        QRect button(frame.summaryButton()->mapToGlobal(QPoint(0, 0)), frame.summaryButton()->size());
        QVERIFY(!frame.statistics().frameGeometry().intersects(button));
        // Enter presses the summary button.
        QTest::keyClick(frame.summaryButton(), Qt::Key_Return);
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().summaryScreen()));
        QVERIFY(!frame.statistics().isVisible());
        // The next battle can be paused again.
        f.window().frontEnd().vidset(1);
        QVERIFY(pause->isEnabled() && frame.stepButton()->isEnabled());
    }

    void followCamBattleWatchesFromItsWindowAndEndsOnTheSummary() {
        DesktopFixture f;
        f.start();
        BattleFrame& frame = f.window().battleView()->frame();
        bool camSeen = false, mainMinimised = false;
        std::function<void()> watch = [&] {
            if (f.ctx().state.running && f.ctx().state.clicks >= 5 && !camSeen) {
                camSeen = frame.followCam().isVisible();
                mainMinimised = f.window().isMinimized();
            } else if (!camSeen) {
                QTimer::singleShot(0, &f.window(), watch);
            }
        };
        QTimer::singleShot(0, &f.window(), watch);
        battle_from_screen(f, {"hunter.ai", "wanderer.ai"}, "Follow Cam");
        QVERIFY(camSeen);
        QVERIFY(mainMinimised);
        // The window closes with the battle; the player is back on the summary.
        QVERIFY(!frame.followCam().isVisible());
        QVERIFY(!f.window().isMinimized());
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().summaryScreen()));
        QVERIFY(f.ctx().state.summary.find("Battle Results:") != std::string::npos);
        QCOMPARE(f.ctx().state.summary, f.runCli({"battle", "hunter.ai", "wanderer.ai"}));
    }

    void textModeRunsUnpacedAndDebugModeOffersTheDelay() {
        DesktopFixture f;
        f.start();
        BattleFrame& frame = f.window().battleView()->frame();
        QSlider* speed = frame.speedSlider();
        speed->setValue(2);
        f.window().openSetupScreen();
        f.doubleClickProgram("guard.ai");
        f.doubleClickProgram("raider.ai");
        f.window().setupScreen()->optionButton("Text Mode")->click();
        f.window().setupScreen()->optionBox("Debug mode on for marked Zibbit")->setChecked(true);
        QVERIFY(f.window().battleView()->debugDelay()->isHidden());
        QTest::mouseClick(f.window().setupScreen()->startButton(), Qt::LeftButton);
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().summaryScreen()));
        QCOMPARE(frame.pace().clicksPerSecond(), 0);
        // A battle in debug mode offers the debug delay.
        QVERIFY(f.ctx().settings.debugMarked);
        QVERIFY(!f.window().battleView()->debugDelay()->isHidden());
        // The next drawn battle starts at the speed chosen before.
        f.window().frontEnd().showBattleView(false);
        QCOMPARE(speed->value(), 2);
    }

    void theChosenSpeedIsKeptForTheNextRun() {
        DesktopFixture f;
        f.start();
        QSlider* speed = f.window().battleView()->frame().speedSlider();
        QCOMPARE(speed->value(), kDefaultPaceStep);   // nothing chosen yet
        const std::string settings = f.readFile("settings.dat");
        // The player's choice is kept; the program's own changes (Text Mode
        // and unattended runs go at full speed) are not.
        speed->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        speed->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(speed->value(), kDefaultPaceStep + 2);
        f.window().battleView()->frame().setSpeedStep(speed->maximum());
        f.start();   // the program's next run
        QCOMPARE(f.window().battleView()->frame().speedSlider()->value(), kDefaultPaceStep + 2);
        QCOMPARE(f.window().battleView()->frame().pace().clicksPerSecond(), kPaceSteps[kDefaultPaceStep + 2]);
        // In the config folder, apart from the game's own settings file.
        QVERIFY(QFile::exists(QString::fromStdString(f.folder()) + "/config/mandibax/mandibax.conf"));
        QCOMPARE(f.readFile("settings.dat"), settings);
    }

    void soundButtonTogglesTheOptionAndNamesTheNextAction() {
        DesktopFixture f;
        f.start();
        QPushButton* sound = f.window().battleView()->soundButton();
        f.ctx().settings.soundEffects = false;
        // The battle start names the button from the option.
        f.window().frontEnd().setLabel(LabelId::SoundButton, "&Sound on");
        QCOMPARE(sound->text(), QString("&Sound on"));
        struct Press {
            bool on;
            const char* caption;
        };
        for (Press p : {Press{true, "&Sound off"}, Press{false, "&Sound on"}}) {
            sound->click();
            QCOMPARE(f.ctx().settings.soundEffects, p.on);
            QCOMPARE(sound->text(), QString(p.caption));
            // The option is saved as it changes.
            BattleContext reread;
            reread.path = f.ctx().path;
            loadsettings(reread);
            QCOMPARE(reread.settings.soundEffects, p.on);
        }
    }
};

QTEST_MAIN(BattleScreenTest)
#include "battle_screen_test.moc"

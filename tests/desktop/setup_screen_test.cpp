// The setup screen on a real game folder: its lists, the battle list and its
// marking, and options written to settings.dat as they are clicked.
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>

#include "desktop_fixture.h"
#include "settings/setup_fields.h"
#include "shell/setup_field_edit.h"
#include "shell/column_caption.h"
#include "shell/setup_screen.h"
#include "shell/credits_window.h"
#include "shell/title_screen.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

namespace {

QStringList texts(QListWidget* list) {
    QStringList out;
    for (int k = 0; k < list->count(); ++k) out << list->item(k)->text();
    return out;
}

// Reads the settings file as a row of one-character flags counted from 1, so position 9 gives
// settingsFile[8]. A position past the end gives '?', so a short file fails a comparison with '0'
// or '1' instead of reading past the string.
char digit(const std::string& settingsFile, int position) {
    return static_cast<size_t>(position) <= settingsFile.size() ? settingsFile[position - 1] : '?';
}

// What of `screen` (its visible part) is cut: buttons, options and labels
// narrower than their captions, list entries wider than their list.
QStringList cut_off(QWidget* screen) {
    // Collects the text of each cut item. An empty result means nothing is cut; otherwise the test
    // prints the joined list, which names every item that failed.
    QStringList cut;
    // findChildren searches the whole tree, so buttons in nested panels are checked too.
    // isVisibleTo(screen) skips those on the options panel not currently shown, and buttons
    // without text are skipped.
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(screen) || b->text().isEmpty()) continue;
        // An '&' marks a mnemonic and is not drawn, so it is removed before measuring: "&Clear
        // battle list" is measured as "Clear battle list".
        int text = b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&'));
        // Push buttons need their text and a little room; check boxes and
        // option buttons their indicator and text, which their size hint is.
        int needed = qobject_cast<QPushButton*>(b) ? text + 6 : b->sizeHint().width();
        // With the six-pixel margin, a push button whose text measures 100 must be at least 106
        // wide. A check box or option button is compared with its own size hint instead.
        if (b->width() < needed) cut << b->text();
    }
    // Word-wrapped labels can take extra lines rather than lose text, so they are not measured.
    for (QLabel* l : screen->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(screen) || l->text().isEmpty() || l->wordWrap()) continue;
        // A ColumnCaption draws several parts, each at its own x position. Each part is therefore
        // checked against the caption's width and against the start of the next part, not as one
        // whole text.
        if (auto* c = qobject_cast<ColumnCaption*>(l)) {
            std::vector<int> at = c->partPositions();
            for (int i = 0; i < c->parts().size(); ++i) {
                int end = at[i] + c->fontMetrics().horizontalAdvance(c->parts()[i]);
                // For example, with parts at 0 and 80 and the first measuring 90 wide, its end 90
                // passes 80, so the first part is reported. The last part has no next one and is
                // checked only against the width.
                bool overlaps = i + 1 < c->parts().size() && end > at[i + 1];
                if (end > c->width() || overlaps) cut << c->parts()[i];
            }
        } else if (l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width()) {
            cut << l->text();
        }
    }
    // The report gives the first entry, the entry count and both widths, because the widest entry
    // itself is not identified.
    for (QListWidget* list : screen->findChildren<QListWidget*>()) {
        // The widest entry as the list draws it, against the room it has.
        if (list->isVisibleTo(screen) && list->sizeHintForColumn(0) > list->viewport()->width())
            cut << list->item(0)->text() + QString(" ... (%1 entries, %2 > %3)").arg(list->count()).arg(list->sizeHintForColumn(0)).arg(list->viewport()->width());
    }
    return cut;
}

// The rows of `list` its viewport shows.
int rows_shown(QListWidget* list) {
    // Integer division counts only whole rows, so a viewport 130 high with rows 16 high shows 8.
    // Every row is taken to be as tall as row 0.
    return list->viewport()->height() / list->sizeHintForRow(0);
}

}  // namespace

// Each slot builds its own DesktopFixture, so no test sees another's files or settings. Files a
// test adds are written before start(), so that start-up finds them.
class SetupScreenTest : public QObject {
    Q_OBJECT
private slots:
    void startUpFillsTheListsFromTheFolder() {
        DesktopFixture f;
        // The upper-case MyBug.AI must be listed as "mybug.ai", so the extension match ignores
        // case and names are listed in lower case. notes.txt must not be listed at all.
        f.writeFile("MyBug.AI", "");
        f.writeFile("notes.txt", "");
        f.start();
        SetupScreen* setup = f.window().setupScreen();
        QStringList programs = texts(setup->programList());
        QVERIFY(programs.contains("mybug.ai"));
        QVERIFY(programs.contains("hunter.ai"));
        QVERIFY(!programs.contains("notes.txt"));
        QStringList sorted = programs;
        sorted.sort();
        QCOMPARE(programs, sorted);
        // The count of 13 includes mybug.ai along with the programs already in the folder.
        QCOMPARE(programs.size(), 13);
        QVERIFY(texts(setup->mapList()).contains("open.map"));
        QVERIFY(texts(setup->scenarioList()).contains("Free-for-all of ten"));
        QVERIFY(setup->backgroundList()->count() > 0);
        // The background list must open on the title saved in settings.
        QCOMPARE(setup->backgroundList()->currentText().toStdString(), f.ctx().settings.backgroundTitle);
        // Start-up ends on the title screen with the battle start disabled.
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().titleScreen()));
        // The title is compared exactly, including the double space and the trailing space.
        QCOMPARE(f.window().windowTitle(), QString("Mandibax  (Chitinox) "));
        QVERIFY(!setup->startButton()->isEnabled());
        QCOMPARE(f.ctx().state.maxLines, 2002);
    }

    void titleButtonsOpenTheSetupScreenAndSinkWhilePressed() {
        DesktopFixture f;
        f.start();
        // Each title button is paired with its exact tool tip, so a button assigned the wrong tip
        // fails.
        const struct {
            TitleScreen::Button button;
            const char* toolTip;
        } buttons[] = {{TitleScreen::Viewer, "Display the Zibbit viewer."},
                       {TitleScreen::Setup, "Battle simulation setup screen."},
                       {TitleScreen::Editor, "Launch the Zibbit A.I. editor."},
                       {TitleScreen::Exit, "Exit Mandibax."},
                       {TitleScreen::Credits, "Display credits."}};
        for (const auto& b : buttons)
            QCOMPARE(f.window().titleScreen()->button(b.button)->toolTip(),
                     QString(b.toolTip));
        // The outer two stand 840 twips above the middle three, which are 1440 twips apart.
        auto at = [&](TitleScreen::Button b) { return f.window().titleScreen()->button(b)->pos(); };
        // At 15 twips per pixel, 1440 twips is 96 pixels and 840 is 56. Setup therefore sits 96 to
        // the right of Viewer and 56 below it.
        QCOMPARE(at(TitleScreen::Setup) - at(TitleScreen::Viewer), QPoint(96, 56));
        // Credits, the other outer button, is on Viewer's row.
        QCOMPARE(at(TitleScreen::Credits).y(), at(TitleScreen::Viewer).y());
        // Editor and Exit are both in the middle row, 96 pixels apart.
        QCOMPARE(at(TitleScreen::Exit) - at(TitleScreen::Editor), QPoint(96, 0));
        PictureButton* setupButton = f.window().titleScreen()->button(TitleScreen::Setup);
        QPoint resting = setupButton->pos();
        // While it is held, the button moves one pixel down and right; on release it returns, and
        // the release opens the setup screen.
        QTest::mousePress(setupButton, Qt::LeftButton);
        QCOMPARE(setupButton->pos(), resting + QPoint(1, 1));
        QTest::mouseRelease(setupButton, Qt::LeftButton);
        QCOMPARE(setupButton->pos(), resting);
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().setupScreen()));
        // Once the setup screen shows, the title loses the suffix it had on the title screen.
        QCOMPARE(f.window().windowTitle(), QString("Mandibax"));
    }

    void creditsCloseOnlyFromTheirBottomStrip() {
        // The credits window is built alone, with no fixture or parent. A click in its middle
        // leaves it open, while a click 5 pixels above the bottom edge closes it as accepted.
        CreditsWindow credits(nullptr);
        credits.show();
        QTest::mouseClick(&credits, Qt::LeftButton, {}, QPoint(credits.width() / 2, credits.height() / 2));
        QVERIFY(credits.isVisible());
        QTest::mouseClick(&credits, Qt::LeftButton, {}, QPoint(credits.width() / 2, credits.height() - 5));
        QVERIFY(!credits.isVisible());
        QCOMPARE(credits.result(), int(QDialog::Accepted));
    }

    void tenUnitsAreListedAndAnEleventhIsRefused() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        SetupScreen* setup = f.window().setupScreen();
        const QStringList programs = texts(setup->programList());
        // The eleventh double click goes past the limit of ten and is ignored. The count stays at
        // 10, and battleList[9] holds the tenth program.
        for (int k = 0; k < 11; ++k) f.doubleClickProgram(programs[k]);
        QCOMPARE(f.ctx().state.unitCount, int16_t(10));
        QCOMPARE(f.ctx().state.battleList[9], programs[9].toStdString());
        QCOMPARE(setup->compactList()->count(), 10);
        // Numbers are padded so names line up: "9" is followed by two spaces and "10" by one.
        QCOMPARE(setup->compactList()->item(8)->text(), "9  " + programs[8]);
        QCOMPARE(setup->compactList()->item(9)->text(), "10 " + programs[9]);
        QCOMPARE(setup->rowLabel(10)->text(), "10 " + programs[9]);
        // In these tests a row light reads 83 for the marked unit, 81 for any other listed unit,
        // and 80 for an empty row.
        QCOMPARE(setup->rowLight(1), 83);   // unit 1 is marked
        for (int row = 2; row <= 10; ++row) QCOMPARE(setup->rowLight(row), 81);
        QVERIFY(setup->startButton()->isEnabled());

        // Clearing empties the count and the list and leaves each row label with only its number.
        // Start is disabled again.
        QTest::mouseClick(setup->button("&Clear battle list"), Qt::LeftButton);
        QCOMPARE(f.ctx().state.unitCount, int16_t(0));
        QCOMPARE(setup->rowLabel(10)->text(), QString("10 "));
        QVERIFY(f.ctx().state.battleList[0].empty());
        QVERIFY(!setup->startButton()->isEnabled());
    }

    void clickingRowSevenMarksUnitSevenWithThreeListed() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        SetupScreen* setup = f.window().setupScreen();
        for (const char* p : {"guard.ai", "hunter.ai", "queen.ai"}) f.doubleClickProgram(p);
        // Row 7 can be marked even though only three units are listed, and the marked-unit field
        // shows 7 too.
        QTest::mouseClick(setup->rowLabel(7), Qt::LeftButton);
        QCOMPARE(f.ctx().settings.markedUnit, 7);
        QCOMPARE(setup->field(SetupField::MarkedUnit)->edit()->text(), QString("7"));
        // Rows 1 to 3 hold units (81) and rows 4 to 10 are empty (80), except row 7, where the
        // mark (83) replaces the empty value.
        const int lights[10] = {81, 81, 81, 80, 80, 80, 83, 80, 80, 80};
        for (int row = 1; row <= 10; ++row) QCOMPARE(setup->rowLight(row), lights[row - 1]);
        // A compact-list line marks by its position.
        QListWidget* compact = setup->compactList();
        // item(1) is the second line, so unit 2 is marked and row 7 returns to the empty value,
        // 80.
        QTest::mouseClick(compact->viewport(), Qt::LeftButton, {}, compact->visualItemRect(compact->item(1)).center());
        QCOMPARE(f.ctx().settings.markedUnit, 2);
        QCOMPARE(setup->rowLight(2), 83);
        QCOMPARE(setup->rowLight(7), 80);
    }

    // One unit enables start while the screen is open, but reopening the screen with that one unit
    // leaves start disabled.
    void opening_with_one_unit_disables_start() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        f.doubleClickProgram("guard.ai");
        QVERIFY(f.window().setupScreen()->startButton()->isEnabled());
        f.window().showTitleScreen();
        f.window().openSetupScreen();
        QVERIFY(!f.window().setupScreen()->startButton()->isEnabled());
    }

    // Each row gives the option's caption, whether it is a check box or an option button, and its
    // 1-based digit in settings.dat.
    void optionClicksWriteSettingsFile_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("checkBox");
        QTest::addColumn<int>("position");   // the option's digit in settings.dat
        QTest::newRow("blood mode") << "Blood mode (no health points)" << true << 9;
        QTest::newRow("queen") << "Battle ends on Queens death" << true << 10;
        QTest::newRow("roaming") << "End battle if Zibbits stop roaming" << true << 24;
        QTest::newRow("text mode") << "Text Mode" << false << 12;
        QTest::newRow("birds eye") << "Birds Eye" << false << 23;
        QTest::newRow("music none") << "None" << false << 19;
    }
    void optionClicksWriteSettingsFile() {
        QFETCH(QString, caption);
        QFETCH(bool, checkBox);
        QFETCH(int, position);
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        SetupScreen* setup = f.window().setupScreen();
        // Check boxes come from optionBox and option buttons from optionButton. Both are cast to
        // their common base so that one path clicks either.
        QAbstractButton* option = checkBox ? static_cast<QAbstractButton*>(setup->optionBox(caption))
                                           : static_cast<QAbstractButton*>(setup->optionButton(caption));
        QVERIFY(option);
        const bool before = option->isChecked();
        // A check box must start unchecked so that the first click writes '1'. An option button
        // may already be checked, and clicking it keeps it checked, so only '1' is expected for
        // it.
        QVERIFY(!checkBox || !before);
        // settings.dat is read again after each click, so every click must write the file at once.
        option->click();
        QCOMPARE(digit(f.readFile("settings.dat"), position), '1');
        // Only a check box turns off on a second click, which writes '0' at the same position.
        if (checkBox) {
            option->click();
            QCOMPARE(digit(f.readFile("settings.dat"), position), '0');
        }
    }

    void strategyNodeOptionsExcludeEachOther() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        SetupScreen* setup = f.window().setupScreen();
        QCheckBox* disable = setup->optionBox("Disable strategy node");
        QCheckBox* position = setup->optionBox("Position strategy node");
        // The disable box is checked directly so that the click on the position box has something
        // to clear.
        disable->setChecked(true);
        position->click();
        QVERIFY(!disable->isChecked());
        QVERIFY(setup->field(SetupField::PositionNodeX)->isEnabled());
        std::string saved = f.readFile("settings.dat");
        // Digit 7 holds the disable option and digit 11 the position option. Checking the position
        // box turns the disable digit off.
        QCOMPARE(digit(saved, 7), '0');
        QCOMPARE(digit(saved, 11), '1');
        // The exclusion works in both directions: checking disable clears position, disables the Y
        // field and writes '0' at digit 11.
        disable->click();
        QVERIFY(!position->isChecked());
        QVERIFY(!setup->field(SetupField::PositionNodeY)->isEnabled());
        QCOMPARE(digit(f.readFile("settings.dat"), 11), '0');
    }

    void windowSizeOptionSizesTheWindowInTwips() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        SetupScreen* setup = f.window().setupScreen();
        setup->optionButton("800x600")->click();
        // 12120 by 8700 twips at 15 per pixel gives 808 by 580 pixels.
        QCOMPARE(f.window().size(), QSize(12120 / 15, 8700 / 15));
        QCOMPARE(digit(f.readFile("settings.dat"), 21), '1');
        setup->optionButton("1024x768")->click();
        // 15135 and 11075 twips give 1009 and 738 pixels, since integer division drops the
        // fraction of 11075/15.
        QCOMPARE(f.window().size(), QSize(15135 / 15, 11075 / 15));
        // A resize to 100 by 100 is held at 633 by 481 (9495 and 7215 twips), so the window does
        // not get smaller than that.
        f.window().resize(100, 100);
        QCOMPARE(f.window().size(), QSize(9495 / 15, 7215 / 15));
    }

    void screenFillsEachWindowSizeWithNothingCut_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("mapRows");
        // mapRows is the fewest map rows that must show at each size; the smallest window needs
        // only 4.
        QTest::newRow("640x480") << "640x480" << 4;
        QTest::newRow("800x600") << "800x600" << 8;
        QTest::newRow("1024x768") << "1024x768" << 8;
    }

    void screenFillsEachWindowSizeWithNothingCut() {
        QFETCH(QString, size);
        QFETCH(int, mapRows);
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        SetupScreen* setup = f.window().setupScreen();
        // The longest supplied programs in the battle list, and a scenario
        // list holding every supplied title.
        for (const char* p : {"pack_leader.ai", "nodeholder.ai", "pack_scout.ai", "grenadier.ai", "minelayer.ai",
                              "wanderer.ai", "pack_leader.ai", "pack_leader.ai", "nodeholder.ai", "pack_leader.ai"})
            setup->addUnit(p, true);
        QCOMPARE(setup->scenarioList()->count(), 5);
        setup->optionButton(size)->click();
        // Processing events lets the layout settle at the new size before anything is measured.
        QApplication::processEvents();

        // Both option panels in turn: nothing of either is cut.
        QStringList cut = cut_off(setup);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" | ")));
        // The second options panel replaces the first, so it is checked separately, and OK then
        // returns to the first.
        setup->button("Music, video and other settings")->click();
        QApplication::processEvents();
        cut = cut_off(setup);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" | ")));
        setup->button("OK")->click();

        // The screen reaches the window's edges: the lists on the left, the
        // options on the right, the scenario list down to the bottom.
        auto edges = [setup](QWidget* w) { return QRect(w->mapTo(setup, QPoint(0, 0)), w->size()); };
        // The program list must start within 8 pixels of the left edge. The start button and
        // scenario list must end within 16 pixels of the right and bottom edges.
        QVERIFY(edges(setup->programList()).left() <= 8);
        QVERIFY(setup->width() - edges(setup->startButton()).right() <= 16);
        QVERIFY(setup->height() - edges(setup->scenarioList()).bottom() <= 16);
        // All the supplied maps show once the window is taller than the smallest.
        QVERIFY2(rows_shown(setup->mapList()) >= mapRows, qPrintable(QString::number(rows_shown(setup->mapList()))));
        QVERIFY(rows_shown(setup->programList()) >= 4);
        QVERIFY(rows_shown(setup->scenarioList()) >= 3);
    }

    void listsGrowWithTheWindow() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        SetupScreen* setup = f.window().setupScreen();
        QList<QListWidget*> lists = {setup->programList(), setup->mapList(), setup->scenarioList()};
        QList<QSize> before;
        setup->optionButton("640x480")->click();
        QApplication::processEvents();
        // Sizes are taken at 640x480, after the layout settles, as the baseline.
        for (QListWidget* l : lists) before << l->size();
        setup->optionButton("1024x768")->click();
        QApplication::processEvents();
        // Each list must get both wider and taller at 1024x768, not just keep its size.
        for (int k = 0; k < lists.size(); ++k) {
            QVERIFY(lists[k]->width() > before[k].width());
            QVERIFY(lists[k]->height() > before[k].height());
        }
    }

    void everyPartsButtonIsThereAndEnabled() {
        DesktopFixture f;
        f.start();
        // By the button's own tool tip, which names the part; each is one
        // button of the program, enabled, its tip as the game words it.
        const QStringList parts = {
            "Display the Zibbit viewer.",
            "Launch the Zibbit A.I. editor.",
            "Open A.I. editor to edit selected Zibbit.",
            "Sends the selected map to the map editor.",
            "Mandibax documentation viewer.",
            "Allows you to run a tournament.",
            "Allows you to edit most battle settings like damage, points, fuel and ammo costs.",
            "View battle recordings.",
        };
        // The search covers the whole window, not only the setup screen, so buttons on every panel
        // count.
        const QList<QAbstractButton*> buttons = f.window().findChildren<QAbstractButton*>();
        for (const QString& tip : parts) {
            int found = 0;
            for (QAbstractButton* b : buttons) {
                if (b->toolTip() != tip) continue;
                ++found;
                QVERIFY2(b->isEnabled(), qPrintable(tip));
            }
            // Exactly one match is required, so a missing button and a duplicate both fail.
            QVERIFY2(found == 1, qPrintable(tip + " found " + QString::number(found) + " times"));
        }
    }

    void fieldsApplyTheCoresRules() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        SetupScreen* setup = f.window().setupScreen();
        // The same rule applied to a spare record gives the value the field must show.
        for (SetupField field : {SetupField::StartAmmo, SetupField::ClickLimit, SetupField::MarkedUnit,
                                 SetupField::OverheatLimit}) {
            for (const char* typed : {"-5", "99999", "7"}) {
                // A spare context copies the current settings, so set_setup_field gives the
                // expected value without touching the fixture's own context. The three typed
                // values are negative, too large and in range.
                BattleContext spare;
                spare.settings = f.ctx().settings;
                int expected = set_setup_field(spare, field, typed);
                QLineEdit* edit = setup->field(field)->edit();
                edit->setText(typed);
                // editingFinished is emitted as leaving the field would emit it, and that is when
                // the field applies the rule.
                emit edit->editingFinished();
                QCOMPARE(edit->text(), QString::number(expected));
                // The rule's result must appear both in the edit and in the settings.
                QCOMPARE(setup_field_value(f.ctx().settings, field), expected);
            }
        }
    }

    void createScenarioWritesAFileTheListShows() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        for (const char* p : {"guard.ai", "hunter.ai"}) f.doubleClickProgram(p);
        // Answers are used in order: the first is the scenario title, the second the file name.
        f.window().frontEnd().answers = {std::string("Guard duty"), std::string("guardduty")};
        QTest::mouseClick(f.window().setupScreen()->button("Create &scenario"), Qt::LeftButton);
        std::string written = f.readFile("guardduty.scn");
        QVERIFY(written.find("unit=hunter.ai") != std::string::npos);
        QVERIFY(texts(f.window().setupScreen()->scenarioList()).contains("Guard duty"));
        // Cancelling the file name writes nothing.
        f.window().frontEnd().answers = {std::string("Other"), std::nullopt};
        QTest::mouseClick(f.window().setupScreen()->button("Create &scenario"), Qt::LeftButton);
        QVERIFY(!texts(f.window().setupScreen()->scenarioList()).contains("Other"));
    }

    void renamingAProgram_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("listedAfter");   // the name the list shows afterwards
        QTest::addColumn<QString>("message");
        // Only a new name ending in .ai renames the program. A wrong extension shows a message,
        // and a name already in use or a blank answer leaves guard.ai listed.
        QTest::newRow("renamed") << "scout.ai" << "scout.ai" << "";
        QTest::newRow("no .ai") << "scout.txt" << "guard.ai" << "Sorry the file must end with the .ai extension";
        QTest::newRow("name in use") << "hunter.ai" << "guard.ai" << "";
        QTest::newRow("cancelled") << "" << "guard.ai" << "";
    }
    void renamingAProgram() {
        QFETCH(QString, answer);
        QFETCH(QString, listedAfter);
        QFETCH(QString, message);
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        SetupScreen* setup = f.window().setupScreen();
        // One unit is listed first, so the unit count shows whether the rename emptied the battle
        // list.
        f.doubleClickProgram("wanderer.ai");
        // hunter.ai is read first, so the test can confirm that renaming onto that name leaves its
        // contents unchanged.
        const std::string hunter = f.readFile("hunter.ai");
        QListWidget* list = setup->programList();
        list->setCurrentItem(list->findItems("guard.ai", Qt::MatchExactly).front());
        f.window().frontEnd().answers = {answer.toStdString()};
        // The question comes while the right button is held and the mouse moves.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), list->viewport()->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
        QVERIFY(texts(list).contains(listedAfter));
        QCOMPARE(texts(list).contains("guard.ai"), listedAfter == "guard.ai");
        QCOMPARE(f.readFile("hunter.ai"), hunter);
        const auto& messages = f.window().frontEnd().messages;
        QCOMPARE(QString::fromStdString(messages.empty() ? std::string() : messages.back()), message);
        // A rename empties the battle list.
        QCOMPARE(f.ctx().state.unitCount, int16_t(answer.isEmpty() || !message.isEmpty() ? 1 : 0));
    }

    void clickingAScenarioLoadsItsUnits() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        SetupScreen* setup = f.window().setupScreen();
        QListWidget* list = setup->scenarioList();
        auto found = list->findItems("Free-for-all of ten", Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        // The click lands on the centre of the entry's rectangle, so it hits that entry. The
        // scenario loads ten units, fills the compact list and enables start.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
        QCOMPARE(f.ctx().state.unitCount, int16_t(10));
        QCOMPARE(setup->compactList()->count(), 10);
        QVERIFY(setup->startButton()->isEnabled());
    }
};

// QTEST_MAIN supplies main() with an application object. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(SetupScreenTest)
#include "setup_screen_test.moc"

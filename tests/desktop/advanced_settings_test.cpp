// The advanced settings editor on the game folder's blob.dat: the value check
// of each type, the locked group rows, factory values, the filter, and
// "&Restore defaults" reaching the setup screen through blob.dat.
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include "base/file_io.h"
#include "desktop_fixture.h"
#include "settings/gui/advanced_settings_window.h"
#include "settings/settings_edit.h"
#include "settings/settings_table.h"
#include "shell/setup_field_edit.h"
#include "shell/setup_screen.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

namespace {

// Clicks the node of `key` and types `text` over the value box's text
// (empty text: deletes it).
void type_value(AdvancedSettingsWindow& w, const char* key, const QString& text) {
    // Finds the node first; QVERIFY only returns from this helper, so a missing key records a
    // failure while the calling test goes on with an unchanged box.
    QTreeWidgetItem* node = w.node(key);
    QVERIFY(node);
    w.tree()->setCurrentItem(node);
    // Selecting the whole text first makes the typed keys replace the value rather than add to it.
    // For empty text, one Backspace deletes that selection and leaves the box empty. keyClicks
    // sends one key per character, so the value check runs on "1", then "15", then "150".
    w.valueBox()->selectAll();
    if (text.isEmpty()) QTest::keyClick(w.valueBox(), Qt::Key_Backspace);
    else QTest::keyClicks(w.valueBox(), text);
}

// Linear search of the window's table by key. qFatal ends the test program, so a wrong key stops
// the run instead of returning a bad reference.
const SettingsRow& row(const AdvancedSettingsWindow& w, const char* key) {
    for (const SettingsRow& r : w.table())
        if (r.key == key) return r;
    qFatal("no row %s", key);
}

// Clicks "&Advanced settin&gs" and runs `edit` on the editor it shows; the
// editor is closed afterwards.
void edit_from_setup_screen(DesktopFixture& f, std::function<void(AdvancedSettingsWindow&)> edit) {
    // The zero timer is queued before the click so that it fires from the event loop running while
    // the modal editor is up. It then finds the editor, runs `edit` and closes it, which lets the
    // click below return.
    f.window().openSetupScreen();
    QTimer::singleShot(0, [edit] {
        auto* w = qobject_cast<AdvancedSettingsWindow*>(QApplication::activeModalWidget());
        // activeModalWidget is null or some other window if the button did not open the editor
        // modally; the cast then yields null.
        if (!w) qFatal("the editor is not shown modally");
        edit(*w);
        w->close();
    });
    QTest::mouseClick(f.window().setupScreen()->button("&Advanced settin&gs"), Qt::LeftButton);
}

// Walks the tree depth first in display order, so a group's label comes before its rows and the
// root comes first. Items that are themselves hidden are skipped.
QStringList visible_labels(const AdvancedSettingsWindow& w) {
    QStringList shown;
    for (QTreeWidgetItemIterator it(w.tree(), QTreeWidgetItemIterator::NotHidden); *it; ++it) shown << (*it)->text(0);
    return shown;
}

}  // namespace

// Every slot builds its own DesktopFixture and window, so no edits, messages or files carry from
// one slot to the next.
class AdvancedSettingsTest : public QObject {
    Q_OBJECT
private slots:
    // Typed key by key, as the player types: the message and the put-back
    // value when a value falls outside its type's range.
    void valueCheckOfEachType() {
        // Each case gives a key, the characters typed, the one message expected (if any), and the
        // text the value box and the table row hold afterwards.
        const struct {
            const char* key;
            const char* typed;
            const char* message;   // null: accepted
            const char* box;       // what the box and the row end with
        } cases[] = {
            {"d2", "150", "This number cannot be below 0 or above 100.", "100"},                 // "Max damage", pcnt
            {"m2", "-5", nullptr, "-5"},                                                        // "Stop battle at click", int0
            {"m2", "40000", "This number cannot be below -32767 or above 32767.", "0"},
            {"m3", "", "This number cannot be below 1 or above 32767.", "1"},                   // int1 emptied
            {"s17", "12abc", nullptr, "12abc"},                                                  // stored as typed
        };
        for (const auto& c : cases) {
            DesktopFixture f;
            f.start();
            AdvancedSettingsWindow w(f.ctx());
            type_value(w, c.key, c.typed);
            const std::vector<std::string>& messages = f.window().frontEnd().messages;
            if (c.message) QCOMPARE(messages, std::vector<std::string>{c.message});
            else QVERIFY2(messages.empty(), c.key);
            // The value box, the table row and the tree node's value column must all agree after
            // the check. An accepted value such as "-5" shows in all three, and so does the
            // put-back value.
            QCOMPARE(w.valueBox()->text(), QString(c.box));
            QCOMPARE(row(w, c.key).value, std::string(c.box));
            QCOMPARE(w.node(c.key)->text(AdvancedSettingsWindow::ValueColumn), QString(c.box));
        }
    }

    // The tree has a single root, "Defaults", whose children are the groups in table order. Only
    // the root starts expanded.
    void treeHoldsTheGroupsInRowOrderAndGroupRowsLockTheBox() {
        DesktopFixture f;
        f.start();
        AdvancedSettingsWindow w(f.ctx());
        QCOMPARE(w.windowTitle(), QString("Advanced Settings"));
        QCOMPARE(w.valueLabel()->text(), QString("Value"));
        QCOMPARE(w.tree()->topLevelItemCount(), 1);
        QTreeWidgetItem* root = w.tree()->topLevelItem(0);
        QCOMPARE(root->text(0), QString("Defaults"));
        QStringList groups;
        for (int k = 0; k < root->childCount(); ++k) groups << root->child(k)->text(0);
        QCOMPARE(groups, QStringList({"Battle", "Scoring", "Burn rates", "Damage", "Fuel", "Ammo"}));
        // Child 1 is "Scoring", which holds 22 rows.
        QCOMPARE(root->child(1)->childCount(), 22);
        QVERIFY(root->isExpanded());
        QVERIFY(!root->child(1)->isExpanded());

        // The label names the row and its range in the form its type uses: "max" for s17, "a - b"
        // for d2 and m3.
        w.tree()->setCurrentItem(w.node("s17"));
        QCOMPARE(w.valueLabel()->text(), QString("Gather Flag (32767 max)"));
        QVERIFY(!w.valueBox()->isReadOnly());
        QCOMPARE(w.valueBox()->text(), QString("0"));
        // s1 is a group row, so the label is empty and the box cannot be edited.
        w.tree()->setCurrentItem(w.node("s1"));
        QCOMPARE(w.valueLabel()->text(), QString());
        QVERIFY(w.valueBox()->isReadOnly());
        w.tree()->setCurrentItem(w.node("d2"));
        QCOMPARE(w.valueLabel()->text(), QString("Max damage (0 - 100)"));
        w.tree()->setCurrentItem(w.node("m3"));
        QCOMPARE(w.valueLabel()->text(), QString("Number of battles (1 - 32767)"));
    }

    // differs() compares with the factory column by number, not by text: "030" counts as equal to
    // the factory 30.
    void changedRowsAreMarkedAgainstTheFactoryValue() {
        DesktopFixture f;
        f.start();
        AdvancedSettingsWindow w(f.ctx());
        QTreeWidgetItem* ammo = w.node("a2");   // "Start", int0, 30
        QCOMPARE(ammo->text(AdvancedSettingsWindow::FactoryColumn), QString("30"));
        QCOMPARE(w.node("f2")->text(AdvancedSettingsWindow::FactoryColumn), QString("2500"));
        QVERIFY(!w.differs(ammo));
        type_value(w, "a2", "45");
        QVERIFY(w.differs(ammo));
        // A changed row is bolded in its value column, and its group row (a1) in column 0. The
        // other groups, such as f1, stay plain.
        QVERIFY(ammo->font(AdvancedSettingsWindow::ValueColumn).bold());
        QVERIFY(w.node("a1")->font(0).bold());      // its group too
        QVERIFY(!w.node("f1")->font(0).bold());
        type_value(w, "a2", "030");                 // the same number
        QVERIFY(!w.differs(ammo));
        QVERIFY(!w.node("a1")->font(0).bold());
    }

    // The filter ignores case, so "GRENADE DIRECT" matches "Grenade direct…". A matching row shows
    // under every group that holds it, together with that group and the root.
    void filterNarrowsTheTreeToMatchingLabels() {
        DesktopFixture f;
        f.start();
        AdvancedSettingsWindow w(f.ctx());
        QTest::keyClicks(w.filterBox(), "GRENADE DIRECT");
        QCOMPARE(visible_labels(w), QStringList({"Defaults", "Scoring", "Grenade direct shield up", "Grenade direct shield down",
                                     "Burn rates", "Grenade direct shield up", "Grenade direct shield down",
                                     "Damage", "Grenade direct shield up %", "Grenade direct shield down %"}));
        // A group with a match is expanded, so its matching rows can be seen.
        QVERIFY(w.node("s1")->isExpanded());
        // A group's name shows the whole group.
        w.filterBox()->setText("ammo");
        // "ammo" matches the group name "Ammo", so all its rows show, including ones such as
        // "Start" whose label lacks the word.
        QCOMPARE(visible_labels(w), QStringList({"Defaults", "Ammo", "Start", "Missile cost", "Grenade cost",
                                                 "Mine cost", "Shell cost", "Strategy node ammo per click",
                                                 "Flag ammo granted", "Cloak ammo per click cost"}));
        w.filterBox()->clear();
        // After the filter is cleared, an iterator over hidden items must begin at the end: no
        // item is left hidden.
        QTreeWidgetItemIterator hidden(w.tree(), QTreeWidgetItemIterator::Hidden);
        QVERIFY(!*hidden);
    }

    // Restore defaults, then close: blob.dat holds the factory values in
    // 70-character rows and the setup screen shows the start fuel of 2500.
    void restoreDefaultsThenCloseReachesTheSetupScreen() {
        // First pass: 1234 typed into f2 reaches the setup screen's Start fuel field and ctx
        // settings once the editor closes.
        DesktopFixture f;
        f.start();
        edit_from_setup_screen(f, [](AdvancedSettingsWindow& w) { type_value(w, "f2", "1234"); });
        SetupFieldEdit* startFuel = f.window().setupScreen()->field(SetupField::StartFuel);
        QCOMPARE(startFuel->edit()->text(), QString("1234"));
        QCOMPARE(f.ctx().settings.startFuel, 1234);

        // Second pass: restore with f2 selected puts its factory 2500 back into the box before the
        // editor closes.
        edit_from_setup_screen(f, [](AdvancedSettingsWindow& w) {
            w.tree()->setCurrentItem(w.node("f2"));
            w.restoreAction()->trigger();
            QCOMPARE(w.valueBox()->text(), QString("2500"));
        });
        QCOMPARE(startFuel->edit()->text(), QString("2500"));
        QCOMPARE(f.ctx().settings.startFuel, 2500);
        // The supplied defaults.dat holds the built-in table.
        QCOMPARE(f.readFile("defaults.dat"), builtin_table_text());
        std::vector<std::string> lines = split_lines(f.readFile("blob.dat"));
        // blob.dat has exactly 100 lines. The first builtin.size() lines are the formatted factory
        // rows, and every line after them is 70 spaces.
        QCOMPARE(lines.size(), size_t(100));
        const std::vector<SettingsRow>& builtin = builtin_table();
        for (size_t n = 0; n < lines.size(); ++n)
            QCOMPARE(lines[n], n < builtin.size() ? format_edit_line(builtin[n]) : std::string(70, ' '));
    }
};

QTEST_MAIN(AdvancedSettingsTest)
#include "advanced_settings_test.moc"

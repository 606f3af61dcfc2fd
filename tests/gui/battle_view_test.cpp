// The battle view's drawing: colour-key transparency, erasing from the
// background buffer, the 3x3 effect pattern, the sprite sets and the key.
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

#include "display/gui/battle_view.h"
#include "display/gui/sprite_store.h"

using namespace mandibax;

namespace {

// Opaque floor colour in ARGB form, compared directly with QImage::pixel results.
constexpr QRgb kFloor = 0xFF204060;

// A view at a window size with a plain floor as its background picture.
void set_up_arena(BattleView& view, int windowSize) {
    QTemporaryDir dir;
    QString file = dir.filePath("floor.bmp");
    QImage floor(arena_size(windowSize), QImage::Format_RGB32);
    floor.fill(kFloor);
    floor.save(file);
    view.loadArenaBackground(file.toStdString());
    view.loadMapPictures(windowSize);
    view.keepArenaAsBackground();
    view.vidset(windowSize);
}

// Counts differing pixels in r; QRect's right() and bottom() are inclusive, so the loops include
// the last row and column.
int count_different(const QImage& a, const QImage& b, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

}  // namespace

class BattleViewTest : public QObject {
    Q_OBJECT
private slots:
    void spriteSizesPerSet_data();
    void spriteSizesPerSet();
    void colourKeyComesFromFirstUnitSprite();
    void keyedPixelsLeaveTheViewUnchanged();
    void drawitRestoresTheBackground();
    void effectPatternRestoresTheView();
    void drawingIsClippedAtTheArenaEdge();
    void textModeDrawsNothing();
    void debugOverlayKeepsTheRoutineUntilTheNextLabel();
    void nameLabelsStayInsideTheArena_data();
    void nameLabelsStayInsideTheArena();
    void debugOverlayIsWholeInsideTheBorder_data();
    void debugOverlayIsWholeInsideTheBorder();
    void keysBeepAndEscapeStops_data();
    void keysBeepAndEscapeStops();
};

// Cell sizes of the three sprite sets: 13 x 12, 17 x 15 and 22 x 21.
void BattleViewTest::spriteSizesPerSet_data() {
    QTest::addColumn<int>("windowSize");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("640x480") << 1 << 13 << 12;
    QTest::newRow("800x600") << 2 << 17 << 15;
    QTest::newRow("1024x768") << 3 << 22 << 21;
}

// Every catalogue and map picture of a set is one cell in size, or three cells each way for 3x3
// roles; for set 2 that is 51 x 45. The unit sprite scaled down from set 3 must differ from the
// set's own, a check skipped for set 3, which would be compared with itself.
void BattleViewTest::spriteSizesPerSet() {
    QFETCH(int, windowSize);
    QFETCH(int, width);
    QFETCH(int, height);
    auto check = [&](int role) {
        QImage s = resource_picture(resource_number(role, windowSize));
        QVERIFY2(!s.isNull(), qPrintable(QString("picture %1 missing").arg(resource_number(role, windowSize))));
        int factor = is_three_by_three(role) ? 3 : 1;
        QCOMPARE(s.size(), QSize(factor * width, factor * height));
    };
    for (int role : catalogue_roles()) check(role);
    for (int role : map_picture_roles()) check(role);
    // The sets are drawn each at its size, not scaled from one another.
    QImage own = resource_picture(resource_number(kFirstUnitSprite, windowSize));
    QImage scaled = resource_picture(resource_number(kFirstUnitSprite, 3)).scaled(own.size());
    if (windowSize != 3) QVERIFY(own != scaled);
}

// For each set the colour key is pixel (1, 1) of the first unit sprite. The blank floor must share
// it, and the sprite must have both keyed and unkeyed pixels, or the transparency test would prove
// nothing.
void BattleViewTest::colourKeyComesFromFirstUnitSprite() {
    for (int windowSize = 1; windowSize <= 3; ++windowSize) {
        BattleView view;
        set_up_arena(view, windowSize);
        QRgb expected = resource_picture(resource_number(kFirstUnitSprite, windowSize)).pixel(1, 1);
        QCOMPARE(view.transparentColor(), expected);
        // The blank floor, which arena setup reads the key from, agrees.
        QCOMPARE(resource_picture(resource_number(kBlankFloorPicture, windowSize)).pixel(1, 1), expected);
        // Every unit sprite has transparent and opaque pixels.
        QImage unit = resource_picture(resource_number(kFirstUnitSprite, windowSize));
        int keyed = 0;
        for (int y = 0; y < unit.height(); ++y)
            for (int x = 0; x < unit.width(); ++x) keyed += unit.pixel(x, y) == expected;
        QVERIFY(keyed > 0 && keyed < unit.width() * unit.height());
    }
}

// Paints the first unit sprite at cell (5, 7), pixel (65, 84). Keyed pixels must show the floor
// and the rest the sprite.
void BattleViewTest::keyedPixelsLeaveTheViewUnchanged() {
    BattleView view;
    set_up_arena(view, 1);
    QImage sprite = resource_picture(kFirstUnitSprite);
    const int x = 5 * 13, y = 7 * 12;
    view.paintit(kFirstUnitSprite, x, y, 13, 12);
    const QImage& v = view.view();
    for (int sy = 0; sy < 12; ++sy)
        for (int sx = 0; sx < 13; ++sx) {
            QRgb s = sprite.pixel(sx, sy);
            QRgb expected = s == view.transparentColor() ? kFloor : s;
            QCOMPARE(v.pixel(x + sx, y + sy), expected);
        }
    // Nothing outside the cell changed, and the background buffer is clean.
    QCOMPARE(count_different(v, view.background(), v.rect()), count_different(v, view.background(), QRect(x, y, 13, 12)));
    // Column x + 3 of the background buffer is all floor, so paintit drew only into the view.
    for (int yy = 0; yy < v.height(); ++yy) QCOMPARE(view.background().pixel(x + 3, yy), kFloor);
}

// paintNodeTarget writes into the background buffer as well as the view, since the view equals the
// buffer afterwards. Two pictures painted at cell (11, 11) are then erased by drawit, which copies
// the buffer back over the cell.
void BattleViewTest::drawitRestoresTheBackground() {
    BattleView view;
    set_up_arena(view, 2);
    // A picture in the background buffer (the node target) survives erasing.
    view.paintNodeTarget(10 * 17, 10 * 15, 3 * 17, 3 * 15);
    QImage clean = view.background();
    QCOMPARE(view.view(), clean);
    const int x = 11 * 17, y = 11 * 15;
    view.paintit(kFirstUnitSprite, x, y, 17, 15);
    view.paintit(98, x, y, 17, 15);
    QVERIFY(count_different(view.view(), clean, QRect(x, y, 17, 15)) > 0);
    view.drawit(x, y, 17, 15);
    QCOMPARE(view.view(), clean);
}

// With 22 x 21 cells the unit sits at (440, 315). The 3x3 area around it, 66 x 63 from (418, 294),
// is saved from the view, overdrawn and restored. The units exist only in the view, so the restore
// must bring back the view, not the background.
void BattleViewTest::effectPatternRestoresTheView() {
    BattleView view;
    set_up_arena(view, 3);
    const int w = 22, h = 21;
    const int x = 20 * w, y = 15 * h;
    // Units around the blast are on the view, not in the background buffer.
    view.paintit(kFirstUnitSprite, x, y, w, h);
    view.paintit(29, x + w, y, w, h);
    QImage before = view.view();
    const int left = x - w, top = y - h;
    view.saveScratch(left, top, 3 * w, 3 * h);
    view.paintit(89, left, top, 3 * w, 3 * h);
    // More than 66 changed pixels show the pattern really covered the area.
    QVERIFY(count_different(view.view(), before, QRect(left, top, 3 * w, 3 * h)) > 3 * w);
    view.restoreScratch(left, top, 3 * w, 3 * h);
    QCOMPARE(view.view(), before);
}

// A 3x3 area at (-13, -12) overlaps the arena only in 26 x 24 at the corner. Saving, painting and
// restoring it must stay inside the arena and put the view back.
void BattleViewTest::drawingIsClippedAtTheArenaEdge() {
    BattleView view;
    set_up_arena(view, 1);
    QImage before = view.view();
    // A blast at the top-left corner reaches beyond the arena on two sides.
    view.saveScratch(-13, -12, 39, 36);
    view.paintit(89, -13, -12, 39, 36);
    QVERIFY(count_different(view.view(), before, QRect(0, 0, 26, 24)) > 0);
    view.restoreScratch(-13, -12, 39, 36);
    QCOMPARE(view.view(), before);
    // Only 5 x 5 pixels of this sprite fall inside the bottom-right corner; drawit must erase them
    // without reaching past the edge.
    view.paintit(kFirstUnitSprite, view.view().width() - 5, view.view().height() - 5, 13, 12);
    view.drawit(view.view().width() - 5, view.view().height() - 5, 13, 12);
    QCOMPARE(view.view(), before);
}

// In Text Mode neither painting call may change the view or the background buffer.
void BattleViewTest::textModeDrawsNothing() {
    BattleView view;
    set_up_arena(view, 1);
    QImage before = view.view();
    view.setTextMode(true);
    view.paintit(kFirstUnitSprite, 26, 24, 13, 12);
    view.paintNodeTarget(26, 24, 39, 36);
    QCOMPARE(view.view(), before);
    QCOMPARE(view.background(), before);
}

// Debug slots 0 to 4 show routine, command, random, shield and scan. An empty routine keeps
// showing the last non-empty one, as the second step shows.
void BattleViewTest::debugOverlayKeepsTheRoutineUntilTheNextLabel() {
    BattleView view;
    struct Step {
        const char* command;
        const char* routine;
        int random;
        const char* shield;
        const char* scan;
        const char* shownRoutine;
    };
    const Step steps[] = {
        {"start: move", "start: move", 7, "off", "nothing", "start: move"},
        {"turn left", "", 7, "on", "wall", "start: move"},
        {"loop: scan", "loop: scan", -3, "on", "enemy", "loop: scan"},
    };
    for (const Step& s : steps) {
        view.setDebugValues({s.command, s.routine, s.random, s.shield, s.scan});
        QCOMPARE(view.debugValue(0), QString(s.shownRoutine));
        QCOMPARE(view.debugValue(1), QString(s.command));
        QCOMPARE(view.debugValue(2), QString::number(s.random));
        QCOMPARE(view.debugValue(3), QString(s.shield));
        QCOMPARE(view.debugValue(4), QString(s.scan));
    }
}

// The wanted position is ((column + 1) * 13, (row - 1) * 12): row 0 gives y = -12, above the
// arena, and column 43 gives x = 572, where the long text cannot fit in the 585-pixel arena.
void BattleViewTest::nameLabelsStayInsideTheArena_data() {
    // A unit's label goes one cell right of it and one cell up (13 x 12 cells).
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("moved");
    QTest::newRow("middle") << 20 << 15 << false;
    QTest::newRow("right edge") << 43 << 15 << true;
    QTest::newRow("top right corner") << 43 << 0 << true;
    QTest::newRow("top edge") << 10 << 0 << true;
    QTest::newRow("bottom left") << 1 << 31 << false;
}

void BattleViewTest::nameLabelsStayInsideTheArena() {
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(bool, moved);
    BattleView view;
    set_up_arena(view, 1);
    // 623 is the view width the overlay test uses for the 640x480 set.
    view.resize(623, view.minimumHeight());
    view.show();
    const QString text = "#10 Pack leader (30,0,2500,0)";
    const QPoint wanted((column + 1) * 13, (row - 1) * 12);
    view.setNameLabel(10, text, wanted.x(), wanted.y(), true);
    const QLabel* label = view.nameLabel(10);
    QCOMPARE(label->text(), text);
    const QRect arena(view.arenaOrigin(), view.view().size());
    QVERIFY(arena.contains(label->geometry()));
    // The label must lie inside the arena, and its position differs from the wanted one exactly
    // when the row expects a move.
    QCOMPARE(label->pos() != arena.topLeft() + wanted, moved);
}

// View width for each window size.
void BattleViewTest::debugOverlayIsWholeInsideTheBorder_data() {
    QTest::addColumn<int>("windowSize");
    QTest::addColumn<int>("viewWidth");
    QTest::newRow("640x480") << 1 << 623;
    QTest::newRow("800x600") << 2 << 798;
    QTest::newRow("1024x768") << 3 << 999;
}

// Feeds an over-long command into the overlay and checks every label in the panel: wide enough for
// its text and inside the panel. The long line is shown elided while debugValue(1) keeps all of
// it.
void BattleViewTest::debugOverlayIsWholeInsideTheBorder() {
    QFETCH(int, windowSize);
    QFETCH(int, viewWidth);
    BattleView view;
    set_up_arena(view, windowSize);
    view.resize(viewWidth, view.minimumHeight());
    view.show();
    view.showDebugOverlay(true);
    const QString longLine = "if value 0 = -1 then gosub pick_a_target_far_away_from_the_node_and_the_flags";
    view.setDebugValues({longLine.toStdString(), "hunt:", -12345, "off", "nothing"});
    QCoreApplication::processEvents();
    const QWidget* panel = view.debugPanel();
    QVERIFY(panel->isVisible());
    // Every caption and value shows whole; a line too long for the panel
    // ends in an ellipsis, while the overlay still holds all of it.
    for (const QLabel* l : panel->findChildren<QLabel*>()) {
        QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()), qPrintable(l->text()));
        QVERIFY2(QRect(QPoint(0, 0), panel->size()).contains(l->geometry()), qPrintable(l->text()));
    }
    QCOMPARE(view.debugValue(1), longLine);
    const QStringList shown = [&] {
        QStringList out;
        for (const QLabel* l : panel->findChildren<QLabel*>()) out << l->text();
        return out;
    }();
    for (const char* caption : {"Debug Data", "Routine", "Command", "Random", "Shield", "Scan", "hunt:", "-12345"})
        QVERIFY2(shown.contains(caption), caption);
    QVERIFY(!shown.contains(longLine));
    // Inside the arena, right of its border column and under the click label.
    const int cellWidth = view.view().width() / 45;
    const QRect arena(view.arenaOrigin(), view.view().size());
    QVERIFY(arena.contains(panel->geometry()));
    QVERIFY(panel->x() >= arena.left() + cellWidth);
    // The panel must start no higher than the bottom of the click label.
    QVERIFY(panel->y() >= view.clickLabel()->geometry().bottom());
}

// Each row sends one key with its text and expects the given number of beeps and of calls to
// escapePressed; only Escape stops.
void BattleViewTest::keysBeepAndEscapeStops_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("stops");
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << 2 << 0;
    QTest::newRow("shift") << int(Qt::Key_Shift) << "" << 1 << 0;
    QTest::newRow("arrow") << int(Qt::Key_Left) << "" << 1 << 0;
    QTest::newRow("escape") << int(Qt::Key_Escape) << "\x1b" << 3 << 1;
}

// Sends one key press straight to the view, with no release, and counts calls to the two hooks.
void BattleViewTest::keysBeepAndEscapeStops() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    QFETCH(int, stops);
    BattleView view;
    int beeped = 0, stopped = 0;
    view.beep = [&] { ++beeped; };
    view.escapePressed = [&] { ++stopped; };
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&view, &press);
    QCOMPARE(beeped, beeps);
    QCOMPARE(stopped, stops);
}

QTEST_MAIN(BattleViewTest)
#include "battle_view_test.moc"

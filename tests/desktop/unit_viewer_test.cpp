// The unit viewer: paging with its buttons and the arrow keys, wrapping at
// both ends, and what each page draws.
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include "desktop_fixture.h"
#include "shell/title_screen.h"
#include "shell/unit_viewer.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

namespace {

bool is_red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
bool is_green(QRgb c) { return qGreen(c) > 150 && qRed(c) < 100 && qBlue(c) < 100; }

// How many pixels of a rectangle of the picture are neither black nor grid red.
int drawn_pixels(const QImage& picture, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            QRgb c = picture.pixel(x, y);
            if ((c & 0xFFFFFF) != 0 && !is_red(c)) ++n;
        }
    return n;
}

// The inside of grid cell (x, y), without its red lines.
QRect cell(int x, int y) { return QRect(23 * x, 22 * y, 22, 21); }

int green_pixels(const QImage& picture, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += is_green(picture.pixel(x, y)) ? 1 : 0;
    return n;
}

}  // namespace

class UnitViewerTest : public QObject {
    Q_OBJECT
private slots:
    void pagesWrapAtBothEnds() {
        UnitViewer viewer;
        QCOMPARE(viewer.page(), 0);
        viewer.previousButton()->click();   // "<" right after opening
        QCOMPARE(viewer.page(), 32);
        viewer.nextButton()->click();       // ">" from 32
        QCOMPARE(viewer.page(), 1);
        viewer.previousButton()->click();   // "<" from 1
        QCOMPARE(viewer.page(), 32);
        UnitViewer fresh;
        fresh.nextButton()->click();
        QCOMPARE(fresh.page(), 1);
        for (int k = 2; k <= 32; ++k) fresh.next();
        QCOMPARE(fresh.page(), 32);
    }

    void arrowKeysStepThePages() {
        UnitViewer viewer;
        viewer.show();
        QTest::keyClick(&viewer, Qt::Key_Right);
        QTest::keyClick(&viewer, Qt::Key_Right);
        QCOMPARE(viewer.page(), 2);
        QTest::keyClick(&viewer, Qt::Key_Left);
        QCOMPARE(viewer.page(), 1);
        QTest::keyClick(&viewer, Qt::Key_Left);
        QCOMPARE(viewer.page(), 32);
    }

    void theWindow() {
        UnitViewer viewer;
        QCOMPARE(viewer.windowTitle(), QString("Zibbit Viewer"));
        QCOMPARE(viewer.size(), QSize(345, 287));   // 5175 x 4305 twips
        QVERIFY(viewer.windowFlags() & Qt::Tool);
        QCOMPARE(viewer.minimumSize(), viewer.maximumSize());
        QCOMPARE(viewer.previousButton()->text(), QString("<"));
        QCOMPARE(viewer.nextButton()->text(), QString(">"));
        // The opening picture with its two lines of green text from (1, 200).
        const QImage& p = viewer.picture();
        QVERIFY(drawn_pixels(p, QRect(0, 0, p.width(), 190)) > 500);
        QVERIFY(green_pixels(p, QRect(1, 200, 220, 30)) > 100);
    }

    void captions() {
        QCOMPARE(UnitViewer::caption(1), QStringList{"Zibbit landing pod."});
        QCOMPARE(UnitViewer::caption(3), (QStringList{"Marked Zibbit is carries", "a red banner."}));
        QCOMPARE(UnitViewer::caption(8),
                 (QStringList{"Zibbit executing a 'scan forward' command", "Note that it scans 5 spaces out."}));
        QCOMPARE(UnitViewer::caption(14), (QStringList{"Zibbit executing a 'scan position 1'", "command."}));
        QCOMPARE(UnitViewer::caption(21), (QStringList{"Zibbit executing a 'scan position 8'", "command."}));
        QCOMPARE(UnitViewer::caption(27), (QStringList{"Zibbit firing its primary weapon.", "Range shown in red."}));
        QCOMPARE(UnitViewer::caption(32),
                 (QStringList{"Splash damage from a missile or grenade", "hitting a Zibbit."}));
        for (int page = 1; page <= UnitViewer::kPageCount; ++page) QVERIFY(!UnitViewer::caption(page).isEmpty());
    }

    // Every page: its caption in green at the top left, the red grid, and
    // sprites on it.
    void everyPageDrawsCaptionGridAndSprites() {
        UnitViewer viewer;
        for (int page = 1; page <= UnitViewer::kPageCount; ++page) {
            viewer.next();
            const QImage& p = viewer.picture();
            const int lines = static_cast<int>(UnitViewer::caption(page).size());
            QVERIFY2(green_pixels(p, QRect(1, 1, 330, 15)) > 60, qPrintable(QString::number(page)));
            QCOMPARE(green_pixels(p, QRect(1, 17, 330, 14)) > 30, lines == 2);
            for (int i = 1; i <= 14; ++i) QVERIFY(is_red(p.pixel(23 * i - 1, 100)));
            for (int i = 2; i <= 10; ++i) QVERIFY(is_red(p.pixel(100, 22 * i - 1)));
            QVERIFY(!is_red(p.pixel(23 * 14 - 1, 230)));   // the lines stop at 219
            QVERIFY2(drawn_pixels(p, QRect(0, 44, p.width(), 176)) > 60, qPrintable(QString::number(page)));
        }
    }

    // Pages arranged to show what they say.
    void pagesShowWhatTheirCaptionsSay() {
        UnitViewer viewer;
        auto go = [&](int page) {
            while (viewer.page() != page) viewer.next();
            return viewer.picture();
        };
        // The scan beams run over five cells from the Zibbit at (7, 7).
        QImage forward = go(8);
        for (int y = 2; y <= 6; ++y) QVERIFY(drawn_pixels(forward, cell(7, y)) > 10);
        QCOMPARE(drawn_pixels(forward, cell(7, 8)), 0);
        QImage left = go(9);
        for (int x = 2; x <= 6; ++x) QVERIFY(drawn_pixels(left, cell(x, 7)) > 10);
        QCOMPARE(drawn_pixels(left, cell(8, 7)), 0);
        QImage right = go(10);
        for (int x = 8; x <= 12; ++x) QVERIFY(drawn_pixels(right, cell(x, 7)) > 10);
        // "scan position N" marks compass position N around the Zibbit.
        const QPoint compass[] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
        for (int n = 1; n <= 8; ++n) {
            QImage position = go(13 + n);
            for (int k = 0; k < 8; ++k) {
                const QRect c = cell(7 + compass[k].x(), 7 + compass[k].y());
                QCOMPARE(drawn_pixels(position, c) > 10, k == n - 1);
            }
        }
        // The shell's range in red: a line five cells up from the Zibbit.
        QImage range = go(27);
        int red = 0;
        for (int y = 50; y < 150; ++y) red += is_red(range.pixel(172, y)) || is_red(range.pixel(173, y)) ? 1 : 0;
        QVERIFY(red > 80);
    }

    void theTitleScreensViewerButtonOpensIt() {
        DesktopFixture f;
        f.start();
        f.window().titleScreen()->button(TitleScreen::Viewer)->click();
        UnitViewer* viewer = f.window().findChild<UnitViewer*>();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->page(), 0);
        // Pressed again, it brings the same window forward.
        f.window().titleScreen()->button(TitleScreen::Viewer)->click();
        QCOMPARE(f.window().findChildren<UnitViewer*>().size(), 1);
    }
};

QTEST_MAIN(UnitViewerTest)
#include "unit_viewer_test.moc"

// Printouts on the page: the fixed-pitch font at the size that fits the
// widest line, the page turned when an upright one would need too small a
// font, tabs expanded as the summary box shows them, and lines too wide for
// any size carried on over further lines.
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetricsF>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>

#include "display/gui/printout.h"
#include "engine/summary_file.h"

using namespace mandibax;

namespace {

// A PDF printer on A4 paper, upright, as the print dialog starts it.
void set_up(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

double page_width(QPrinter& printer) {
    return printer.pageLayout().paintRectPixels(printer.resolution()).width();
}

}  // namespace

class PrintoutTest : public QObject {
    Q_OBJECT
private slots:
    void tabsStopEveryEightColumns_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("none") << "Battle Results:" << "Battle Results:";
        QTest::newRow("leading") << "\tx" << "        x";
        QTest::newRow("inside") << "Ammo\treq." << "Ammo    req.";
        QTest::newRow("at a stop") << "12345678\tx" << "12345678        x";
        QTest::newRow("two") << "a\t\tb" << "a               b";
    }

    void tabsStopEveryEightColumns() {
        QFETCH(QString, line);
        QFETCH(QString, expanded);
        QCOMPARE(expand_tabs(line), expanded);
    }

    void widestLineFitsThePage_data() {
        QTest::addColumn<int>("widest");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("largest");
        // A short printout keeps the summary's 9 points; the summary's rules
        // of 116 underscores fit an upright page in a smaller size; wider
        // lines turn the page.
        QTest::newRow("short") << 60 << false << true;
        QTest::newRow("summary rule") << 116 << false << false;
        QTest::newRow("wide") << 180 << true << false;
    }

    void widestLineFitsThePage() {
        QFETCH(int, widest);
        QFETCH(bool, landscape);
        QFETCH(bool, largest);
        QTemporaryDir dir;
        QPrinter printer;
        set_up(printer, dir.filePath("p.pdf"));
        Printout p{"Battle Summary Printout 01/02/03 04:05:06",
                   {"Weapon\tAmmo\tEnemy", std::string(widest, '_'), "Battle Results:"}};
        PrintoutLayout layout = lay_out_printout(printer, p);
        QCOMPARE(layout.orientation == QPageLayout::Landscape, landscape);
        QCOMPARE(printer.pageLayout().orientation(), layout.orientation);
        QVERIFY(QFontInfo(layout.font).fixedPitch());
        QVERIFY(layout.font.pointSizeF() <= 9);
        QCOMPARE(layout.font.pointSizeF() == 9, largest);
        QVERIFY(layout.font.pointSizeF() >= 7);
        // Every line whole on the page, and the lines as given, tabs expanded.
        const QFontMetricsF metrics(layout.font, &printer);
        for (const QString& l : layout.lines) QVERIFY2(metrics.horizontalAdvance(l) <= page_width(printer), qPrintable(l));
        QCOMPARE(layout.lines, QStringList({QString::fromStdString(p.header), "", "Weapon  Ammo    Enemy",
                                            QString(widest, '_'), "Battle Results:"}));
        // A fixed pitch: columns line up across lines.
        QCOMPARE(metrics.horizontalAdvance("Weapon  "), metrics.horizontalAdvance("________"));
        QVERIFY(print_printout(printer, p));
    }

    void lineTooWideForAnySizeGoesOnOverFurtherLines() {
        QTemporaryDir dir;
        QPrinter printer;
        set_up(printer, dir.filePath("p.pdf"));
        std::string wide;
        for (int i = 0; i < 600; ++i) wide += static_cast<char>('a' + i % 26);
        PrintoutLayout layout = lay_out_printout(printer, Printout{"Header", {"before", wide, "after"}});
        QCOMPARE(layout.orientation, QPageLayout::Landscape);
        QCOMPARE(layout.font.pointSizeF(), 6.0);
        const QFontMetricsF metrics(layout.font, &printer);
        QCOMPARE(layout.lines.first(), QString("Header"));
        QCOMPARE(layout.lines.at(2), QString("before"));
        QCOMPARE(layout.lines.last(), QString("after"));
        QStringList pieces = layout.lines.mid(3, layout.lines.size() - 4);
        QVERIFY(pieces.size() >= 2);
        QCOMPARE(pieces.join(QString()), QString::fromStdString(wide));
        for (const QString& piece : pieces) QVERIFY(metrics.horizontalAdvance(piece) <= page_width(printer));
    }
};

QTEST_MAIN(PrintoutTest)
#include "printout_test.moc"

// The debug watch window of the summary screen: the battle's debug buffer,
// "&Close" and its printout.
#include <QtCore/QFile>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include "desktop_fixture.h"
#include "display/gui/debug_watch_window.h"
#include "shell/summary_screen.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

class DebugWatchTest : public QObject {
    Q_OBJECT
private slots:
    void printsTheBufferToAPdf() {
        DesktopFixture f;
        f.start();
        const std::string buffer = "CLICK  SC LINE COMMAND\r\n12     3   7  >>> scan identified: enemy\r\n";
        f.ctx().debugBuffer = buffer;
        f.window().showSummaryScreen();
        QTest::mouseClick(f.window().summaryScreen()->debugWatchButton(), Qt::LeftButton);
        auto* watch = f.window().summaryScreen()->findChild<DebugWatchWindow*>();
        QVERIFY(watch && watch->isVisible());
        QCOMPARE(watch->printButton()->text(), QString("&Print"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        QString pdf = QString::fromStdString(f.folder() + "/watch.pdf");
        printer.setOutputFileName(pdf);
        QVERIFY(watch->printTo(printer));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(4) == "%PDF");
        // The printout is what print.txt holds: the buffer as it stands.
        QCOMPARE(f.readFile("print.txt"), buffer);
        QTest::mouseClick(watch->closeButton(), Qt::LeftButton);
        QVERIFY(!watch->isVisible());
        // Shown again, it has the buffer of the battle since.
        f.ctx().debugBuffer = "CLICK  SC LINE COMMAND\r\n";
        QTest::mouseClick(f.window().summaryScreen()->debugWatchButton(), Qt::LeftButton);
        QCOMPARE(watch->text()->toPlainText(), QString("CLICK  SC LINE COMMAND\n"));
        QCOMPARE(f.window().summaryScreen()->findChildren<DebugWatchWindow*>().size(), qsizetype(1));
    }

    // A printer that cannot be started gives no printout and no message.
    void unusablePrinterFailsQuietly() {
        DesktopFixture f;
        f.start();
        f.ctx().debugBuffer = "CLICK  SC LINE COMMAND\r\n";
        DebugWatchWindow watch(f.ctx());
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(f.folder() + "/no/such/folder/watch.pdf"));
        QVERIFY(!watch.printTo(printer));
        QVERIFY(f.window().frontEnd().messages.empty());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }
};

QTEST_MAIN(DebugWatchTest)
#include "debug_watch_test.moc"

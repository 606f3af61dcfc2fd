// The battle summary printed to a PDF file (OUT/summary-print.pdf), once:
// the page does not depend on the window size. Turn it into pictures with
// pdftoppm -png OUT/summary-print.pdf OUT/summary-print to look at it.
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cstdio>

#include "shell/main_window.h"
#include "shell/setup_screen.h"
#include "shell/summary_screen.h"
#include "tools/screenshots/shots.h"

using namespace mandibax;

MANDIBAX_SHOT_SET("summary printout", [](ShotContext& shots) {
    if (shots.size != "640x480") return;
    MainWindow& window = shots.window;
    SetupScreen* setup = window.setupScreen();
    window.openSetupScreen();
    setup->clearBattleList();
    for (const char* p : {"hunter.ai", "wanderer.ai", "guard.ai", "pack_leader.ai"}) setup->addUnit(p, true);
    window.context().settings.settingsInSummary = true;
    window.context().settings.mapSnapshot = true;
    setup->optionButton("Text Mode")->click();
    setup->startButton()->click();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QString pdf = shots.out + "/summary-print.pdf";
    printer.setOutputFileName(pdf);
    bool ok = window.summaryScreen()->printTo(printer);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(pdf));
    shots.ok &= ok;
});

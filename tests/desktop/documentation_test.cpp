// The documentation viewers on a real game folder: every contents title
// opens its section, "&Find" steps through a title's occurrences and starts
// again from the top, "&Close" lets the large document go, and printing
// offers the selection.
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextBlock>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include "desktop_fixture.h"
#include "shell/document_view.h"
#include "shell/documentation_contents.h"
#include "shell/help_panel.h"
#include "shell/language_window.h"
#include "shell/setup_screen.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

namespace {

QStringList items(QComboBox* list) {
    QStringList out;
    for (int k = 0; k < list->count(); ++k) out << list->itemText(k);
    return out;
}

// Every place `text` occurs in the view's plain text, 1-based.
QList<int> occurrences(DocumentView* view, const QString& text) {
    QList<int> found;
    for (int at = view->find(text); at != 0; at = view->find(text, at + 1)) found << at;
    return found;
}

// The caret stands at the start of the section `title` opens: the first
// place the title occurs is a paragraph of its own, and that paragraph is at
// the top of the view unless the view cannot scroll further.
void verify_opens_its_section(DocumentView* view, const QString& title) {
    const int at = view->find(title);
    QVERIFY2(at > 0, qPrintable(title));
    QCOMPARE(view->textCursor().position(), at - 1);
    QCOMPARE(view->textCursor().block().text(), title);
    QCOMPARE(view->textCursor().block().position(), at - 1);
    QCoreApplication::processEvents();   // the scroll bar learns the document's final size
    QScrollBar* bar = view->verticalScrollBar();
    const QString state = QString("%1: caret at %2, scrolled %3 of %4, viewport %5x%6, document %7")
                              .arg(title)
                              .arg(view->cursorRect().top())
                              .arg(bar->value())
                              .arg(bar->maximum())
                              .arg(view->viewport()->width())
                              .arg(view->viewport()->height())
                              .arg(view->document()->size().height());
    // Near the end the view stops where the last line shows (the document's
    // own margin below it may stay hidden).
    QVERIFY2(view->cursorRect().top() < 12 || bar->maximum() - bar->value() < 12, qPrintable(state));
}

int pdf_pages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = file.readAll();
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page>>") +
                            pdf.count("/Type /Page /"));
}

}  // namespace

class DocumentationTest : public QObject {
    Q_OBJECT
private slots:
    void helpOpensFromTheSetupScreen() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        QPushButton* help = f.window().setupScreen()->button("&Help");
        QVERIFY(help->isEnabled());
        help->click();
        HelpPanel* panel = f.window().helpPanel();
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(panel));
        QCOMPARE(panel->title(), QString("How to play Mandibax"));
        QCOMPARE(panel->button("&How to play")->toolTip(), QString("How to play Mandibax."));
        QCOMPARE(panel->button("Z&AICL")->toolTip(), QString("Zibbit A.I. Command Language."));
        QCOMPARE(panel->contents()->toolTip(), QString("Select section to view in the documentation."));
        QCOMPARE(items(panel->contents()), QStringList{kTableOfContents} + how_to_play_titles());
        QVERIFY(panel->document()->find("Our Future...") > 0);
        // The document below the list is the panel less 250 twips wide.
        QCOMPARE(panel->document()->width(), panel->width() - 16);
    }

    void everyContentsTitleOpensItsSection_data() {
        QTest::addColumn<bool>("language");
        QTest::newRow("how to play") << false;
        QTest::newRow("ZAICL") << true;
    }
    void everyContentsTitleOpensItsSection() {
        QFETCH(bool, language);
        DesktopFixture f;
        f.start();
        HelpPanel* panel = f.window().helpPanel();
        panel->open();
        if (language) panel->button("Z&AICL")->click();
        else panel->button("&How to play")->click();
        const QStringList titles = language ? language_titles() : how_to_play_titles();
        QCOMPARE(items(panel->contents()), QStringList{kTableOfContents} + titles);
        for (int k = 1; k < panel->contents()->count(); ++k) {
            panel->chooseContents(k);
            verify_opens_its_section(panel->document(), titles[k - 1]);
            QCOMPARE(f.window().focusWidget(), static_cast<QWidget*>(panel->document()));
        }
        // "Table of Contents" goes back to the top, where the document says how to use it.
        panel->chooseContents(0);
        const int top = panel->document()->find(kTableOfContents);
        QVERIFY(top > 0 && top < 300);
        QCOMPARE(panel->document()->textCursor().position(), top - 1);
        QVERIFY(panel->document()->cursorRect().top() < 12);
    }

    void theLanguageWindowOpensEverySection() {
        DesktopFixture f;
        f.start();
        LanguageWindow window(QString::fromStdString(f.folder()));
        window.show();
        QCOMPARE(window.windowTitle(), QString("Zibbit A.I. Command Language"));
        QCOMPARE(window.size(), QSize(312, 376));
        QCOMPARE(window.contents()->placeholderText(), QString(kLanguageListPrompt));
        QCOMPARE(window.contents()->currentIndex(), -1);
        QCOMPARE(items(window.contents()), language_titles());
        for (int k = 0; k < window.contents()->count(); ++k) {
            window.chooseContents(k);
            verify_opens_its_section(window.document(), language_titles()[k]);
            QCOMPARE(window.findPosition(), window.document()->find(language_titles()[k]));
        }
        // The list and the document are the window less 125 twips wide.
        QCOMPARE(window.document()->width(), 312 - 8);
        QCOMPARE(window.contents()->width(), 312 - 8);
    }

    void findStepsThroughEveryOccurrenceAndStartsAgain() {
        DesktopFixture f;
        f.start();
        LanguageWindow window(QString::fromStdString(f.folder()));
        window.show();
        const QString title = "2.1 Command Language Syntax";
        const QList<int> all = occurrences(window.document(), title);
        QVERIFY2(all.size() >= 2, "the title is referred to again later in the reference");
        // Nothing chosen yet: nothing to find.
        QTest::mouseClick(window.findButton(), Qt::LeftButton);
        QVERIFY(!window.document()->textCursor().hasSelection());
        window.chooseContents(window.contents()->findText(title));
        auto press = [&] {
            QTest::mouseClick(window.findButton(), Qt::LeftButton);
            return window.findPosition();
        };
        auto selected = [&] { return window.document()->textCursor().selectedText(); };
        for (int k = 1; k < all.size(); ++k) {
            QCOMPARE(press(), all[k]);
            QCOMPARE(selected(), title);
            QCOMPARE(window.document()->textCursor().selectionStart(), all[k] - 1);
        }
        // Past the last one the search misses once, then begins at the top.
        QCOMPARE(press(), 0);
        QCOMPARE(press(), all[0]);
        QCOMPARE(selected(), title);
        QCOMPARE(press(), all[1]);
    }

    void openingTheLanguageWindowTwiceRaisesTheSameOne() {
        DesktopFixture f;
        f.start();
        QWidget owner;
        LanguageWindow* first = open_language_window(QString::fromStdString(f.folder()), &owner);
        LanguageWindow* second = open_language_window(QString::fromStdString(f.folder()), &owner);
        QCOMPARE(second, first);
        QVERIFY(first->isVisible());
        QVERIFY(first->document()->find("1.1 Quick Reference") > 0);
    }

    void closeLetsTheDocumentGoAndHelpKeepsTheList() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        HelpPanel* panel = f.window().helpPanel();
        panel->open();
        panel->button("Z&AICL")->click();
        QVERIFY(panel->document()->find("3.5 High level if statements") > 0);
        panel->button("&Close")->click();
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().setupScreen()));
        QString hold = QString::fromStdString(f.readFile("hold.txt"));
        hold.remove('\r');
        QCOMPARE(panel->document()->toPlainText(), hold);
        // "&Help" again: help2.rtf, but the list still holds the language titles.
        f.window().setupScreen()->button("&Help")->click();
        QCOMPARE(items(panel->contents()), QStringList{kTableOfContents} + language_titles());
        QVERIFY(panel->document()->find("Our Future...") > 0);
        QTextCursor c = panel->document()->textCursor();
        c.setPosition(1000);
        panel->document()->setTextCursor(c);
        for (int k = 1; k < panel->contents()->count(); ++k) {
            // None of the language titles occurs in how to play: nothing moves.
            QCOMPARE(panel->document()->find(panel->contents()->itemText(k)), 0);
            panel->chooseContents(k);
            QCOMPARE(panel->document()->textCursor().position(), 1000);
        }
    }

    void printingOffersAndPrintsTheSelection() {
        DesktopFixture f;
        f.start();
        LanguageWindow window(QString::fromStdString(f.folder()));
        window.show();
        DocumentView* view = window.document();
        {
            QPrinter printer;
            QPrintDialog dialog(&printer);
            view->setUpPrintDialog(dialog);
            QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintPageRange));
            QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintSelection));
            QCOMPARE(dialog.printRange(), QAbstractPrintDialog::AllPages);
        }
        window.chooseContents(window.contents()->findText("2.7 Randomizing Units AI"));
        view->selectAt(window.findPosition(), 200);
        QPrinter printer;
        QPrintDialog dialog(&printer);
        view->setUpPrintDialog(dialog);
        QVERIFY(dialog.testOption(QAbstractPrintDialog::PrintSelection));
        QCOMPARE(dialog.printRange(), QAbstractPrintDialog::Selection);
        // What the dialog leaves the printer with: the selection alone, or all.
        QTemporaryDir out;
        auto printed = [&](QPrinter::PrintRange range, const QString& name) {
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(out.filePath(name));
            pdf.setPrintRange(range);
            view->printTo(pdf);
            return pdf_pages(out.filePath(name));
        };
        const int selection = printed(QPrinter::Selection, "selection.pdf");
        const int whole = printed(QPrinter::AllPages, "all.pdf");
        QCOMPARE(selection, 1);
        QVERIFY2(whole > 10, qPrintable(QString::number(whole)));
    }
};

QTEST_MAIN(DocumentationTest)
#include "documentation_test.moc"

/*
 * A window, standalone or inside an MDI area, over help.rtf, with a contents combo that starts
 * with nothing chosen, a Find button and printing. chooseContents and findNext share
 * findPosition_, the 1-based place of the last hit, so Find goes on from the title last shown or
 * found. open_language_window reuses an existing LanguageWindow under the parent rather than
 * making a second one.
 */
#include "shell/language_window.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

#include "base/game_folder.h"
#include "display/gui/window_placement.h"
#include "shell/document_view.h"
#include "shell/documentation_contents.h"
#include "display/gui/twips.h"

namespace mandibax {

LanguageWindow::LanguageWindow(const QString& gameFolder, QWidget* parent) : QWidget(parent) {
    setWindowTitle("Zibbit A.I. Command Language");
    resize(px(4680), px(5640));
    print_ = new QPushButton("&Print", this);
    find_ = new QPushButton("&Find", this);
    contents_ = new QComboBox(this);
    QFont bold = contents_->font();
    bold.setBold(true);
    contents_->setFont(bold);
    contents_->setStyleSheet("QComboBox { background: #00ffff; color: black; }");
    contents_->setPlaceholderText(kLanguageListPrompt);
    contents_->addItems(language_titles());
    // Index -1 keeps the kLanguageListPrompt placeholder showing. Until a title is activated, Find
    // searches for empty text, which find answers with 0.
    contents_->setCurrentIndex(-1);
    contents_->setMaxVisibleItems(20);
    document_ = new DocumentView(this);
    document_->loadFile(QString::fromStdString(find_in_folder(gameFolder.toStdString(), kLanguageFile)));
    connect(contents_, &QComboBox::activated, this, &LanguageWindow::chooseContents);
    connect(find_, &QPushButton::clicked, this, &LanguageWindow::findNext);
    connect(print_, &QPushButton::clicked, document_, &DocumentView::print);
}

void LanguageWindow::chooseContents(int index) {
    if (index < 0 || index >= contents_->count()) return;
    contents_->setCurrentIndex(index);
    if (int at = document_->find(contents_->currentText())) {
        document_->showAt(at);
        document_->setFocus();
        findPosition_ = at;
    }
}

void LanguageWindow::findNext() {
    const QString title = contents_->currentText();
    // Searching from one past the last hit skips it. With the title at 120 and again at 900, Find
    // selects 900. The next press finds nothing and resets to 0, and the press after that starts
    // over from 120.
    if (int at = document_->find(title, findPosition_ + 1)) {
        findPosition_ = at;
        document_->selectAt(at, static_cast<int>(title.size()));
        document_->setFocus();
    } else {
        findPosition_ = 0;
    }
}

void LanguageWindow::resizeEvent(QResizeEvent*) {
    // The list and the document are the window less 125 twips wide; the
    // document is the window less 675 twips and the list high.
    const int margin = px(125) / 2;
    const int buttonHeight = print_->sizeHint().height();
    int x = margin;
    for (QPushButton* b : {print_, find_}) {
        b->setGeometry(x, 2, b->sizeHint().width(), buttonHeight);
        x += b->sizeHint().width() + 4;
    }
    const int listHeight = contents_->sizeHint().height();
    const int listTop = 2 + buttonHeight + 2;
    contents_->setGeometry(margin, listTop, width() - px(125), listHeight);
    document_->setGeometry(margin, listTop + listHeight + 2, width() - px(125),
                           std::max(40, height() - px(675) - listHeight));
}

LanguageWindow* open_language_window(const QString& gameFolder, QWidget* parent) {
    // findChild searches all descendants, so a window already under the parent is shown again even
    // inside an MDI frame. With no parent, each call makes a new window.
    LanguageWindow* window = parent ? parent->findChild<LanguageWindow*>() : nullptr;
    if (!window) {
        window = new LanguageWindow(gameFolder, parent);
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        centerOnWorkArea(*window);
    }
    window->show();
    window->raise();
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()); frame && frame->mdiArea())
        frame->mdiArea()->setActiveSubWindow(frame);
    else
        window->activateWindow();
    return window;
}

}  // namespace mandibax

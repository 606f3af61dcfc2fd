/*
 * A group box whose buttons switch the document between the how-to-play file and the language
 * file. Its contents combo scrolls the document to a chosen title, and Close returns to the setup
 * screen. showHowToPlay and showLanguage always change the list and the loaded file together.
 * open() reloads only help2.rtf and leaves the list as it was last filled. resizeEvent lays the
 * children out by hand, working in from the right edge.
 */
#include "shell/help_panel.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionGroupBox>

#include "base/game_folder.h"
#include "shell/document_view.h"
#include "shell/documentation_contents.h"
#include "shell/main_window.h"
#include "shell/setup_screen.h"
#include "display/gui/twips.h"

namespace mandibax {

namespace {

// The contents lists of both viewers: cyan and bold.
void style_contents_list(QComboBox* list) {
    QFont bold = list->font();
    bold.setBold(true);
    list->setFont(bold);
    list->setStyleSheet("QComboBox { background: #00ffff; color: black; }");
}

}  // namespace

HelpPanel::HelpPanel(MainWindow& window) : QGroupBox("How to play Mandibax"), window_(window) {
    struct ButtonDef {
        const char* caption;
        const char* toolTip;
        void (HelpPanel::*action)();
    };
    // The order here is the order in buttons_. resizeEvent places them from the last one leftward,
    // so Z&AICL sits at the right edge and &Close is leftmost.
    const ButtonDef defs[] = {
        {"&Close", nullptr, &HelpPanel::closePanel},
        {"&Print", nullptr, nullptr},
        {"&How to play", "How to play Mandibax.", &HelpPanel::showHowToPlay},
        {"Z&AICL", "Zibbit A.I. Command Language.", &HelpPanel::showLanguage},
    };
    for (const ButtonDef& d : defs) {
        auto* b = new QPushButton(d.caption, this);
        if (d.toolTip) b->setToolTip(d.toolTip);
        if (d.action) connect(b, &QPushButton::clicked, this, d.action);
        buttons_ << b;
    }
    contents_ = new QComboBox(this);
    contents_->setToolTip("Select section to view in the documentation.");
    contents_->setMaxVisibleItems(27);
    style_contents_list(contents_);
    document_ = new DocumentView(this);
    // &Print is connected here because its slot belongs to document_, which does not exist yet
    // when the buttons are made. button() finds it by its caption, mnemonic included.
    connect(button("&Print"), &QPushButton::clicked, document_, &DocumentView::print);
    connect(contents_, &QComboBox::activated, this, &HelpPanel::chooseContents);
    fillContents(how_to_play_titles());
}

// Matches the exact caption including the '&', so button("Print") returns null.
QPushButton* HelpPanel::button(const QString& caption) const {
    for (QPushButton* b : buttons_)
        if (b->text() == caption) return b;
    return nullptr;
}

void HelpPanel::fillContents(const QStringList& titles) {
    contents_->clear();
    contents_->addItem(kTableOfContents);
    contents_->addItems(titles);
    contents_->setCurrentIndex(0);
}

void HelpPanel::load(const char* name) {
    document_->loadFile(QString::fromStdString(find_in_folder(window_.context().path, name)));
}

void HelpPanel::open() {
    load(kHowToPlayFile);
    window_.showPanel(this);
}

void HelpPanel::showHowToPlay() {
    fillContents(how_to_play_titles());
    load(kHowToPlayFile);
}

void HelpPanel::showLanguage() {
    fillContents(language_titles());
    load(kLanguageFile);
}

void HelpPanel::closePanel() {
    window_.showPanel(window_.setupScreen());
    load(kHoldFile);
}

void HelpPanel::chooseContents(int index) {
    // An index outside the list is ignored. Entry 0, the kTableOfContents heading, is searched
    // like any other title.
    if (index < 0 || index >= contents_->count()) return;
    contents_->setCurrentIndex(index);
    // find returns 0 when the title does not occur, so the view and focus stay put. Otherwise the
    // first occurrence from the start of the text is shown.
    if (int at = document_->find(contents_->itemText(index))) {
        document_->showAt(at);
        document_->setFocus();
    }
}

void HelpPanel::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    // The document is the panel less 250 twips wide and less 730 twips and
    // the contents list high; the list and the buttons share the row above it.
    QStyleOptionGroupBox frame;
    initStyleOption(&frame);
    const QRect inside = style()->subControlRect(QStyle::CC_GroupBox, &frame, QStyle::SC_GroupBoxContents, this);
    // A 125-twip margin on each side makes up the 250 twips the document loses in width.
    const int margin = px(125);
    const int top = inside.top() + 2;
    const int listHeight = contents_->sizeHint().height();
    int x = width() - margin;
    // Buttons are laid from the right margin leftward, 4 pixels apart. After the loop, x is the
    // left edge of the leftmost button less 4.
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        QPushButton* b = *it;
        const int w = b->sizeHint().width();
        x -= w;
        b->setGeometry(x, top, w, listHeight);
        x -= 4;
    }
    // The list takes the space left between the margin and the buttons, but never less than 80
    // pixels, so on a narrow panel it overlaps them.
    contents_->setGeometry(margin, top, std::max(80, x - margin - 4), listHeight);
    document_->setGeometry(margin, top + listHeight + 4, width() - px(250),
                           std::max(40, height() - px(730) - listHeight));
}

}  // namespace mandibax

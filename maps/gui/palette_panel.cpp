/*
 * Builds the editor's palette frame. It has a row of object buttons that emit entryClicked with
 * their code, a box showing the selected object and the map name, and five file buttons whose
 * clicks emit matching signals. setPictures fills the icons from a MapView's tiles, so it must run
 * after the view's own pictures are set. Right-button input on the 'Z' entry is caught by the
 * event filter and emitted as unitStartRightButton.
 */
#include "maps/gui/palette_panel.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "maps/gui/editor_codes.h"
#include "maps/gui/map_view.h"

namespace mandibax {

namespace {

// Pictures are a dozen pixels; the palette shows them twice as large.
QPixmap enlarged(const QImage& picture) {
    // Nearest-neighbour scaling keeps the pixels sharp; for example, a 13×12 tile becomes 26×24.
    return QPixmap::fromImage(picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

}  // namespace

PalettePanel::PalettePanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("Choose object & file options");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    auto* palette = new QHBoxLayout;
    palette->setSpacing(2);
    for (char code : palette_codes()) {
        auto* b = new QToolButton;
        b->setToolTip(palette_name(code));
        b->setAutoRaise(false);
        // The object name carries the code, so each entry can be found by name.
        b->setObjectName(QString("entry ") + code);
        entries_.emplace_back(code, b);
        palette->addWidget(b);
        // The code is captured by value, so each button emits its own code.
        connect(b, &QToolButton::clicked, this, [this, code] { emit entryClicked(code); });
    }
    // Only the 'Z' entry is watched, and only for right-button input.
    entry('Z')->installEventFilter(this);
    palette->addStretch();
    layout->addLayout(palette);

    auto* middle = new QHBoxLayout;
    auto* selected = new QGroupBox("Selected object");
    auto* sv = new QVBoxLayout(selected);
    selectedPicture_ = new QLabel;
    selectedPicture_->setAlignment(Qt::AlignCenter);
    selectedName_ = new QLabel;
    selectedName_->setAlignment(Qt::AlignCenter);
    sv->addWidget(selectedPicture_);
    sv->addWidget(selectedName_);
    middle->addWidget(selected);
    auto* right = new QVBoxLayout;
    mapName_ = new QLabel;
    mapName_->setStyleSheet("color: red; font-weight: bold;");
    right->addWidget(mapName_);
    right->addWidget(new QLabel("Right click on start for advanced"));
    right->addStretch();
    middle->addLayout(right, 1);
    layout->addLayout(middle);

    auto* buttons = new QGridLayout;
    const struct {
        const char* caption;
        void (PalettePanel::*signal)();
    } kButtons[] = {
        {"Create a &new map file", &PalettePanel::newMapClicked}, {"Clear &map", &PalettePanel::clearMapClicked},
        {"&Save changes", &PalettePanel::saveClicked},           {"&Return to map", &PalettePanel::returnClicked},
        {"&Close map editor", &PalettePanel::closeClicked},
    };
    int k = 0;
    for (const auto& b : kButtons) {
        auto* button = new QPushButton(b.caption);
        // The object name is the caption, ampersand included, so button() must be given the
        // caption exactly as written here.
        button->setObjectName(b.caption);
        // Three buttons go in each row. With five buttons, k=3 and k=4 fall in row 1 at columns 0
        // and 1.
        buttons->addWidget(button, k / 3, k % 3);
        // Each click is connected straight to a signal of the panel, so the signal is emitted with
        // no slot in between.
        connect(button, &QPushButton::clicked, this, b.signal);
        ++k;
    }
    layout->addLayout(buttons);
}

void PalettePanel::setPictures(const MapView& view) {
    for (auto& [code, button] : entries_) {
        // Each icon shows the tile for the code's role, using the view's current grid-line choice.
        QPixmap p = enlarged(view.tile(editor_picture(code, view.gridLines())));
        button->setIcon(p);
        button->setIconSize(p.size());
    }
}

void PalettePanel::showSelected(const QImage& picture, const QString& name) {
    QPixmap shown = enlarged(picture);
    selectedPicture_->setPixmap(shown);
    // The minimum size keeps the label from shrinking below the enlarged picture.
    selectedPicture_->setMinimumSize(shown.size());
    selectedName_->setText(name);
}

void PalettePanel::setMapName(const QString& name) { mapName_->setText(name); }

QToolButton* PalettePanel::entry(char code) const {
    // Searched in palette order; returns null for a code that has no entry.
    for (const auto& [c, button] : entries_)
        if (c == code) return button;
    return nullptr;
}

QPushButton* PalettePanel::button(const QString& caption) const { return findChild<QPushButton*>(caption); }

QString PalettePanel::selectedName() const { return selectedName_->text(); }

QString PalettePanel::mapName() const { return mapName_->text(); }

bool PalettePanel::eventFilter(QObject* watched, QEvent* event) {
    // Pressing the right button on the entry, or moving over it with the
    // right button held, asks for a unit's start.
    if (watched == entry('Z') && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // buttons() lists every held button, so this catches both a right press and a move with
        // the right button down.
        if (mouse->buttons() & Qt::RightButton) {
            emit unitStartRightButton();
            // Returning true consumes the event, so the tool button never sees it.
            return true;
        }
    }
    // All other events and objects take the frame's usual handling.
    return QFrame::eventFilter(watched, event);
}

}  // namespace mandibax

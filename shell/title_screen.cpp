/*
 * Draws the title screen: a scaled title picture above five picture buttons whose clicks open the
 * setup screen, the unit viewer, the program editor or the credits, or close the main window. Each
 * PictureButton paints only its pixmap, with a dotted inset rectangle while it has focus. It moves
 * itself one pixel right and down on press and back on release, relative to a resting point.
 * TitleScreen's resizeEvent sets that point through place, so layout and the pressed offset never
 * fight.
 */
#include "shell/title_screen.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

#include "shell/credits_window.h"
#include "shell/editor_launch.h"
#include "shell/main_window.h"
#include "display/gui/twips.h"
#include "shell/unit_viewer.h"

namespace mandibax {

PictureButton::PictureButton(const QString& picture, const QString& toolTip, QWidget* parent)
    : QAbstractButton(parent), picture_(picture) {
    setToolTip(toolTip);
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
    // Both moves are relative to resting_, which stays (0, 0) until place is first called.
    connect(this, &QAbstractButton::pressed, this, [this] { move(resting_ + QPoint(1, 1)); });
    connect(this, &QAbstractButton::released, this, [this] { move(resting_); });
}

QSize PictureButton::sizeHint() const { return picture_.size(); }

void PictureButton::place(QPoint restingPosition) {
    resting_ = restingPosition;
    // A resize while the button is held keeps it sunk, so the release lambda still returns it to
    // the new resting point.
    move(isDown() ? resting_ + QPoint(1, 1) : resting_);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
    if (hasFocus()) {
        p.setPen(QPen(QColor(255, 220, 140), 1, Qt::DotLine));
        // Inset three pixels from the top-left and four from the bottom-right, the outline lies
        // fully inside the widget.
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

TitleScreen::TitleScreen(MainWindow& window) : window_(window) {
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, Qt::black);
    setPalette(dark);
    picture_ = new QLabel(this);
    picture_->setPixmap(QPixmap(":/pictures/title_400.png"));
    picture_->setScaledContents(true);
    struct ButtonDef {
        const char* picture;
        const char* toolTip;
    };
    // Indexed by the Button enum, so the order here must match Viewer, Setup, Editor, Exit,
    // Credits.
    const ButtonDef buttonDefs[ButtonCount] = {
        {":/pictures/button_viewer.png", "Display the Zibbit viewer."},
        {":/pictures/button_setup.png", "Battle simulation setup screen."},
        {":/pictures/button_editor.png", "Launch the Zibbit A.I. editor."},
        {":/pictures/button_exit.png", "Exit Mandibax."},
        {":/pictures/button_credits.png", "Display credits."},
    };
    for (int b = 0; b < ButtonCount; ++b) buttons_[b] = new PictureButton(buttonDefs[b].picture, buttonDefs[b].toolTip, this);
    connect(buttons_[Setup], &QAbstractButton::clicked, this, [this] { window_.openSetupScreen(); });
    connect(buttons_[Exit], &QAbstractButton::clicked, this, [this] { window_.close(); });
    connect(buttons_[Credits], &QAbstractButton::clicked, this, [this] {
        // The dialog is modal and lives on the stack, so it is gone when exec returns.
        CreditsWindow credits(this);
        credits.exec();
    });
    connect(buttons_[Editor], &QAbstractButton::clicked, this,
            [this] { open_program_editor(window_, EditorStart::TitleScreen); });
    connect(buttons_[Viewer], &QAbstractButton::clicked, this, [this] { open_unit_viewer(&window_); });
}

void TitleScreen::resizeEvent(QResizeEvent*) {
    // The picture is the panel less 250 twips wide and 370 high; the buttons
    // stand in a row along its bottom, the outer two raised.
    int w = width() - px(250), h = height() - px(370);
    picture_->setGeometry(0, 0, w, h);
    // The row starts 3400 twips left of the picture's centre and the buttons stand 1440 twips
    // apart, so Credits sits at left + px(5760).
    int left = w / 2 - px(3400);
    const int offsets[ButtonCount] = {0, 1440, 2880, 4320, 5760};
    for (int b = 0; b < ButtonCount; ++b) {
        int top = (b == Viewer || b == Credits) ? h - px(1575) : h - px(735);
        buttons_[b]->place(QPoint(left + px(offsets[b]), top));
    }
}

}  // namespace mandibax

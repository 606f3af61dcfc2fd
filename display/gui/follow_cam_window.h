// The FollowCam window: a moving cut-out of the battle view centred on one
// unit, with that unit's figures printed over it, and a button per unit slot.
#pragma once

#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "base/battle_context.h"

namespace mandibax {

constexpr int kFollowCamWidth = 327;
constexpr int kFollowCamHeight = 335;

// Cells left of and above the followed unit's cell that the cut-out shows.
QPoint follow_cam_half_size(int windowSize);

class PictureBox;

class FollowCamWindow : public QWidget {
    Q_OBJECT
public:
    explicit FollowCamWindow(BattleContext& ctx, QWidget* parent = nullptr);

    // Opening: the idle emblem, "Loading Matrix...", the buttons of the units
    // in the battle, the caption and the header row.
    void open();
    // A battle's start: the buttons of its units, "Birds Eye", the followed
    // unit's button focused.
    void prepareForBattle();
    // The update after every sprite draw.
    void followFrom(const QImage& view);

    void setStatus(const QString& text);
    void setClicks(const QString& text);
    void setUnitRow(const QString& text);
    void setHeader(const QString& text);
    void setUnitButton(int slot, bool enabled);
    void setViewButtonText(const QString& text);

    QString status() const { return status_; }
    const QImage& picture() const { return picture_; }
    QPushButton* unitButton(int slot) const { return buttons_[slot - 1]; }
    QPushButton* viewButton() const { return viewButton_; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showEmblem();
    void focusFollowedButton();
    void printLines(bool withFigures);
    void printLine(const QString& text, QPoint at, const QColor& colour, Qt::Alignment align);

    BattleContext& ctx_;
    QImage picture_;
    QImage filler_;
    QImage emblem_;
    bool following_ = false;
    QString status_;
    QString clicks_;
    QString unitRow_;
    QString header_;
    PictureBox* view_;
    std::array<QPushButton*, 10> buttons_{};
    QPushButton* viewButton_;
};

}  // namespace mandibax

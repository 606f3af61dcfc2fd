// The battle view: the arena as a pixel surface that keeps what is drawn on
// it, the clean background buffer the sprites are erased from, and the 3x3
// scratch buffer of the blast and scan effects. Drawing is incremental: each
// call refreshes only the rectangle it changed.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "display/gui/sprite_store.h"
#include "base/front_end.h"

namespace mandibax {

class BattleView : public QWidget {
    Q_OBJECT
public:
    explicit BattleView(QWidget* parent = nullptr);

    // Drawing primitives. Coordinates are pixels of the arena picture.
    void vidset(int windowSize);
    void paintit(int role, int x, int y, int width, int height);
    void paintNodeTarget(int x, int y, int width, int height);
    void drawit(int x, int y, int width, int height);
    void saveScratch(int x, int y, int width, int height);
    void restoreScratch(int x, int y, int width, int height);

    // Arena setup.
    void loadArenaBackground(const std::string& pictureFile);
    uint32_t loadMapPictures(int windowSize);
    void keepArenaAsBackground();
    // The end of a battle: the view and the background buffer lose their pictures.
    void clearArena();

    // Shots, scans and blasts are erased within the command that drew them,
    // before the screen could show them. With an afterglow the widget keeps
    // showing each such flash for that long over the view; the view's pixels
    // are not touched. 0 turns it off.
    void setAfterglow(int milliseconds);

    // Text Mode draws nothing.
    void setTextMode(bool on) { textMode_ = on; }
    bool textMode() const { return textMode_; }

    QRgb transparentColor() const { return key_; }
    const QImage& view() const { return view_; }
    const QImage& background() const { return background_; }
    // Where the arena's top-left pixel sits in the widget.
    QPoint arenaOrigin() const;

    // Overlays.
    void setClickLabel(const QString& text);
    void setNameLabel(int slot, const QString& text, int x, int y, bool visible);
    // The "Names" button: every label of a unit in the battle shown or hidden.
    void showNameLabels(bool visible, int unitCount);
    void showDebugOverlay(bool visible);
    void setDebugValues(const DebugOverlay& values);
    const QLabel* nameLabel(int slot) const { return names_[slot - 1]; }
    const QLabel* clickLabel() const { return clickLabel_; }
    QString debugValue(int row) const { return debugTexts_[row]; }
    const QWidget* debugPanel() const { return debugPanel_; }

    // Hooks of the keyboard: a beep, and Escape's stop of the battle.
    std::function<void()> beep;
    std::function<void()> escapePressed;

    QSize sizeHint() const override;

signals:
    // After every sprite draw: the follow cam takes its cut-out then.
    void spritePainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ensureArena(int windowSize);
    void refresh(const QRect& arenaRect);
    void blitKeyed(QImage& target, const QImage& sprite, int x, int y, int width, int height);
    void addGlow(int role, const QImage& sprite, const QRect& rect);
    void fadeGlows();
    void placeDebugPanel();

    struct Glow {
        int role;
        QRect rect;
        qint64 until;
    };
    int afterglowMs_ = 0;
    std::vector<Glow> glows_;
    std::array<QImage, 100> glowSprites_{};   // sprites with the key made transparent
    QElapsedTimer glowClock_;
    QTimer glowTimer_;

    QImage view_;
    QImage background_;
    QImage scratch_;
    QImage loadedBackground_;
    SpriteStore sprites_;
    QRgb key_ = 0;
    bool textMode_ = false;
    QPoint lastOrigin_;

    QLabel* clickLabel_;
    std::array<QLabel*, 10> names_{};
    QWidget* debugPanel_;
    std::array<QLabel*, 5> debugValues_{};
    std::array<QString, 5> debugTexts_{};   // what the values say, before shortening
};

// Arena picture size for a window size: 45 x 32 cells of the sprite size.
QSize arena_size(int windowSize);

}  // namespace mandibax

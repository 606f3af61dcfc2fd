// The replay arena on screen: the picture drawn at the largest cell size the
// widget holds, with the grid's proportions, centred on black.
#pragma once

#include <QWidget>
#include <memory>

#include "replay/gui/replay_picture.h"

namespace mandibax {

class ReplayArenaView : public QWidget {
    Q_OBJECT
public:
    explicit ReplayArenaView(QWidget* parent = nullptr);
    ~ReplayArenaView() override;

    // The sprite set of a window size (1..3); the arena is black until a scene is shown.
    void useSpriteSet(int windowSize);
    // Follows `scene` (kept by the caller) from now on and shows it, ringing
    // unit `ringedSlot` (0: none).
    void showScene(const ReplayScene& scene, int ringedSlot);
    // Black, following no scene.
    void clearArena();

    const ReplayPicture& picture() const { return *picture_; }
    // Where the picture lies in the widget.
    QRect pictureRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitCells();

    std::unique_ptr<ReplayPicture> picture_;
    const ReplayScene* scene_ = nullptr;
    int ringed_ = 0;
};

}  // namespace mandibax

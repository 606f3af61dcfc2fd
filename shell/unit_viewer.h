// The unit viewer, "Zibbit Viewer": a small gallery of what a Zibbit and its
// actions look like on the battle view, 32 pages stepped through with "<"
// and ">" (or the arrow keys).
#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class QPushButton;

namespace mandibax {

class UnitViewer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageCount = 32;

    explicit UnitViewer(QWidget* parent = nullptr);

    // The page shown: 0 for the opening picture, then 1..32.
    int page() const { return page_; }
    // ">": the next page, 1 after 32. "<": the previous one, 32 before 1 (and
    // from the opening picture).
    void next();
    void previous();
    // The picture area as it is drawn now.
    const QImage& picture() const { return picture_; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }

    // The caption lines of a page (1..32).
    static QStringList caption(int page);

protected:
    void keyPressEvent(QKeyEvent*) override;

private:
    void drawOpening();
    void drawPage();

    int page_ = 0;
    QImage picture_;
    class PictureArea* area_;
    QPushButton* previous_;
    QPushButton* next_;
};

// Shows the viewer that belongs to `parent`, or opens one.
UnitViewer* open_unit_viewer(QWidget* parent);

}  // namespace mandibax

// A box of fixed size that shows a picture its owner draws into: the owner
// keeps the image and calls update() on the box after drawing.
#pragma once

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace mandibax {

class PictureBox : public QWidget {
public:
    PictureBox(const QImage& picture, QSize size, QWidget* parent) : QWidget(parent), picture_(picture) {
        setFixedSize(size);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, picture_);
    }

private:
    const QImage& picture_;
};

}  // namespace mandibax

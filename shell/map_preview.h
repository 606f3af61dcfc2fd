// The setup screen's map preview: the background picture with a box for
// every coloured cell of the selected map.
#pragma once

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>
#include <vector>

#include "maps/map_preview.h"

namespace mandibax {

class MapPreview : public QWidget {
    Q_OBJECT
public:
    explicit MapPreview(QWidget* parent = nullptr);
    void setMap(const std::string& mapPath);
    void setBackground(const QString& picturePath);
    const std::vector<PreviewBox>& boxes() const { return boxes_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<PreviewBox> boxes_;
    QPixmap background_;
};

}  // namespace mandibax

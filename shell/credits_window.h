// The credits: a borderless picture whose bottom strip closes it.
#pragma once

#include <QtWidgets/QDialog>

namespace mandibax {

class CreditsWindow : public QDialog {
    Q_OBJECT
public:
    explicit CreditsWindow(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace mandibax

// A caption over a row of controls: the game writes such captions as one
// text whose runs of blanks line its words up over the controls below
// ("Mark Zibbit     Click limit               Battles"). The text stays as it
// is; each part between runs of blanks is drawn at the left edge of its
// control, wherever the layout puts that control.
#pragma once

#include <QtWidgets/QLabel>
#include <vector>

namespace mandibax {

class ColumnCaption : public QLabel {
    Q_OBJECT
public:
    explicit ColumnCaption(const QString& text, QWidget* parent = nullptr);

    // The controls the parts stand over, first part first. A part without a
    // control, or one whose control lies left of the end of the part before,
    // follows that part after a small gap, so parts never overlap.
    void alignTo(const std::vector<QWidget*>& columns);
    // The parts of the text and where each is drawn (for the program's tests).
    QStringList parts() const { return parts_; }
    std::vector<int> partPositions() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList parts_;
    std::vector<QWidget*> columns_;
};

}  // namespace mandibax

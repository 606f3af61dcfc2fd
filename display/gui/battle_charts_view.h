// The charts of a run's per-click figures, painted from the same layout that
// mandibax-cli writes as SVG, in a scroll area that lays them out anew for
// its width.
#pragma once

#include <QScrollArea>

#include "base/battle_figures.h"
#include "engine/battle_charts.h"

namespace mandibax {

class BattleChartsView : public QScrollArea {
    Q_OBJECT
public:
    explicit BattleChartsView(QWidget* parent = nullptr);

    void showFigures(const RunFigures& figures);
    const ChartPicture& picture() const { return picture_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    RunFigures figures_;
    ChartPicture picture_;
    QWidget* canvas_;
};

}  // namespace mandibax

// The Statistics window: every unit's figures in fixed-width rows over a
// tinted see-through background (the screen behind it ANDed with a colour).
#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <array>
#include <optional>

#include "base/battle_context.h"

namespace mandibax {

// Tint colours by index: 0 black, 1 yellow ... 10 magenta.
QColor statistics_tint(int index);
// "<" and ">": the index stepped by -1 or +1, wrapping below 0 to 10 and
// above 10 to 1.
int stepped_tint_index(int index, int delta);
// Each pixel of `backdrop` ANDed bitwise with `tint`.
QImage tinted_backdrop(const QImage& backdrop, const QColor& tint);

class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsWindow(BattleContext& ctx, QWidget* parent = nullptr);

    // Opens over what lies behind it, tinted; light cyan when no tint is given.
    void openTinted(std::optional<QColor> tint);
    // Moves the open window off `area` (global coordinates): below it, or
    // above or beside it where the screen ends, tinting anew what lies behind.
    void moveOutOf(const QRect& area);
    void setHeader(const QString& text);
    void setRow(int slot, const QString& text);
    void stepTint(int delta);

    int tintIndex() const { return tintIndex_; }
    QColor tint() const { return tint_; }
    QString row(int slot) const { return rows_[slot - 1]->text(); }
    QString header() const { return header_->text(); }

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void retint();

    BattleContext& ctx_;
    QImage backdrop_;
    QImage tinted_;
    QColor tint_;
    int tintIndex_ = 0;
    QLabel* header_;
    std::array<QLabel*, 10> rows_{};
};

}  // namespace mandibax

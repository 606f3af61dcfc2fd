#include "interpreter/unit_redraw.h"

#include "base/unit_text.h"
#include "mechanics/unit_drawing.h"

namespace mandibax {

void redraw_unit(BattleContext& ctx) {
    const BattleState& st = ctx.state;
    draw_unit(ctx, st.currentUnit);
    const Unit& u = ctx.current();
    // Name labels live on the battle view, which Text Mode does not show.
    if (ctx.settings.showNames && ctx.settings.viewMode != ViewMode::TextMode)
        ctx.fe().nameLabel(st.currentUnit, name_label_text(u), u.x + st.cellWidth, u.y - st.cellHeight, true);
}

}  // namespace mandibax

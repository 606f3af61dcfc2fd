/*
 * Builds the battle caption and passes it to the front end only when the text changes, keeping the
 * last caption set in the context so that repeating the same text costs no front-end call.
 */
#include "interpreter/window_caption.h"

#include <string>

#include "base/text_format.h"

namespace mandibax {

void set_window_caption(BattleContext& ctx, std::string_view text) {
    if (ctx.windowCaption == text) return;
    ctx.windowCaption.assign(text);
    ctx.fe().setLabel(LabelId::WindowCaption, ctx.windowCaption);
}

void show_battle_caption(BattleContext& ctx) {
    // A front end that shows no labels gets no caption, and the stored caption stays as it was.
    if (!ctx.fe().showsLabels()) return;
    // Kept across calls so that building the caption before every line reuses the same storage.
    thread_local std::string caption;
    caption.assign("Mandibax (");
    caption += ctx.state.clickLabel;
    caption += ") ";
    if (ctx.state.tournamentMode) {
        caption += "Tournament";
    } else {
        caption += "Battle: ";
        caption += sign_blank(ctx.state.battleNumber);
        caption += " of ";
        caption += std::to_string(ctx.settings.battleCount);
    }
    set_window_caption(ctx, caption);
}

}  // namespace mandibax

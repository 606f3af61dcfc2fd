/*
 * Runs start-up's settings steps in a fixed order, with the settings table applied last so that
 * its rows override the values set by the earlier steps.
 */
#include "settings/startup_settings.h"

#include "settings/load_list.h"
#include "settings/settings_file.h"
#include "settings/setup_fields.h"
#include "settings/table_file.h"

namespace mandibax {

void load_startup_settings(BattleContext& ctx) {
    loadsettings(ctx);
    ctx.settings.useTournamentBattleSettings = true;
    // Goes through the field rule rather than a direct store, so the click limit gets the same
    // checks as any other setting.
    set_setup_field(ctx, SetupField::ClickLimit, "0");
    read_load_list(ctx);
    ctx.state.maxLines = kMaxLines;
    ctx.state.unitCount = 0;
    ctx.state.battleNumber = 0;
    ctx.redo = -1;
    load_startup_table(ctx);
}

}  // namespace mandibax

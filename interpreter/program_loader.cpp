#include "interpreter/program_loader.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editor/program_file.h"
#include "base/game_folder.h"
#include "base/text_format.h"
#include "interpreter/window_caption.h"

namespace mandibax {
namespace {

const std::string kCompilingCaption = "Mandibax - Compiling AI: ";
const std::string kCorruptFile(kCorruptProgramFile);

void finish_load(BattleContext& ctx) {
    ctx.fe().showLoadScreen(false);
    ctx.fe().setLabel(LabelId::BattleFrame, "Processing battle simulation");
}

void clear_program(Unit& u) {
    for (int n = 1; n <= kMaxLines; ++n) u.programLines[n].clear();
}

// Stores the lines of one file into `u`; the counter counts every line read,
// and lines beyond the store's end all land on its last line. False when the
// file cannot be read.
bool compile_program(BattleContext& ctx, Unit& u, int pass, int& counter, std::string& reason) {
    std::optional<ProgramText> program = read_program_file(find_in_folder(ctx.path, u.programPath), &reason);
    if (!program) return false;
    std::vector<std::string> lines = program_lines(*program);
    // The numeric form has no room for an overflow line.
    if (program->form == ProgramForm::Legacy && lines.size() > static_cast<size_t>(kMaxLines))
        return false;
    counter = 0;
    int next = 1;
    for (std::string& line : lines) {
        u.programLines[next] = std::move(line);
        if (next < kMaxLines) ++next;
        ++counter;
        if (program->form == ProgramForm::Legacy)
            set_window_caption(ctx, kCompilingCaption + std::to_string(pass) + " line: " +
                                        std::to_string(counter));
    }
    return true;
}

}  // namespace

void open_ai(BattleContext& ctx) {
    BattleState& st = ctx.state;
    FrontEnd& fe = ctx.fe();
    if (ctx.redo == 0) {
        finish_load(ctx);
        return;
    }
    std::array<bool, kMaxUnits + 1> loaded{};
    int s = 1;
    int counter = 0;
    for (int pass = 1; pass <= kMaxUnits; ++pass) {
        if (st.running == 0) {
            fe.showLoadScreen(false);
            return;
        }
        set_window_caption(ctx, kCompilingCaption + std::to_string(pass));
        st.loadProgress = static_cast<int16_t>(st.loadProgress + 10);
        fe.setLoadProgress(st.loadProgress);

        Unit* u = &ctx.units[s];  // s never passes the pass number
        if (!trim_blanks(u->programPath).empty()) {
            clear_program(*u);
            int copyFrom = 0;
            for (int j = 1; j <= kMaxUnits; ++j)
                if (j != s && loaded[j] && ctx.units[j].programPath == u->programPath) copyFrom = j;
            if (copyFrom != 0) {
                u->programLines = ctx.units[copyFrom].programLines;
            } else {
                loaded[s] = true;
                std::string reason;
                if (!compile_program(ctx, *u, pass, counter, reason)) {
                    // The battle cannot start; the other slots and the rest of
                    // the game stay as they are, and the next start loads again.
                    // A file refused for its size or kind says so.
                    fe.messageBox(kCorruptFile + u->programPath + (reason.empty() ? "" : " (" + reason + ")"));
                    st.running = 0;
                    fe.showLoadScreen(false);
                    return;
                }
                --counter;
            }
            fe.addParticipant(lower_case(u->programPath) + " (" + std::to_string(counter) + " lines)");
            ++s;
        }
        fe.yield();
    }
    st.unitCount = static_cast<int16_t>(s - 1);
    finish_load(ctx);
    ctx.redo = 0;
}

}  // namespace mandibax

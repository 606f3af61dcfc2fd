#include "engine/tournament_run.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <optional>

#include "base/debug_trace.h"
#include "base/file_io.h"
#include "base/headless_front_end.h"
#include "base/text_format.h"
#include "engine/battle_end.h"
#include "engine/scoring.h"
#include "engine/start_sequence.h"
#include "replay/recording_writer.h"
#include "settings/tournament.h"

namespace mandibax {
namespace {

int non_blank_from(const std::vector<std::string>& list, int first) {
    int n = 0;
    for (size_t i = static_cast<size_t>(std::max(first, 1)); i < list.size(); ++i)
        if (!trim_blanks(list[i]).empty()) ++n;
    return n;
}

// The group's units with their places, as the end of the battle gave them.
TournamentBattle battle_result(const BattleContext& ctx, const TournamentGroup& group) {
    SlotMask listed{};
    for (int s = 1; s <= kMaxUnits; ++s) listed[s] = !ctx.units[s].programPath.empty();
    std::vector<PlacedSlot> places = dense_ranking(slot_scores(ctx), listed);
    TournamentBattle result{ctx.state.battleNumber, {}};
    for (size_t k = 0; k < group.entrants.size() && k < kMaxUnits; ++k) {
        const Unit& u = ctx.units[k + 1];
        TournamentSeat seat{group.entrants[k], u.programPath, u.name, u.score, 0};
        for (const PlacedSlot& p : places)
            if (p.slot == static_cast<int>(k) + 1) seat.place = p.place;
        result.seats.push_back(seat);
    }
    return result;
}

// splitmix64 of the run's seed and the battle's number.
uint64_t battle_seed(uint64_t base, int battle) {
    uint64_t z = base + 0x9e3779b97f4a7c15ULL * static_cast<uint64_t>(battle);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The front end of a battle fought elsewhere: it tells the clicks fought so
// far to the thread that waits on the battle.
class CountingFrontEnd : public HeadlessFrontEnd {
public:
    void yield() override {
        HeadlessFrontEnd::yield();
        if (state) clicks.store(state->clicks, std::memory_order_relaxed);
    }
    const BattleState* state = nullptr;
    std::atomic<int32_t> clicks{0};
};

// A battle fought in a copy of the tournament's context.
struct Fought {
    CountingFrontEnd frontEnd;
    std::unique_ptr<BattleContext> ctx;
    std::string handedOver;   // the summary as it went to the contest file
    std::vector<std::string> programs;
};

// The copy for battle `battle`: made only of what stays put during the run
// and of the battle's own place, so it is the same whenever it is made.
std::shared_ptr<Fought> fight_copy(const BattleContext& main, const std::vector<std::string>& battleList,
                                   int battle, uint64_t base) {
    auto f = std::make_shared<Fought>();
    f->ctx = std::make_unique<BattleContext>(main);
    BattleContext& c = *f->ctx;
    f->frontEnd.labelsShown = false;
    if (auto* headless = dynamic_cast<const HeadlessFrontEnd*>(main.frontEnd))
        f->frontEnd.inputAnswer = headless->inputAnswer;
    c.frontEnd = &f->frontEnd;
    f->frontEnd.state = &c.state;
    c.battleEnded = [raw = f.get()](const BattleContext& ended) { raw->handedOver = ended.state.summary; };
    c.settings.saveSummaries = false;   // taken into the contest file in battle order
    c.linesDispatched = c.clicksRun = 0;
    c.debugBuffer.clear();
    c.redo = -1;
    BattleState& st = c.state;
    st.tournamentRunning = battle == 1 ? 0 : -1;
    st.battleNumber = static_cast<int16_t>(battle - 1);
    st.tournamentSummary.clear();
    st.tournamentNext = 1;   // the copy's winners go from entry 1
    int count = 0;
    for (int k = 0; k < kMaxUnits; ++k) {
        st.battleList[k] = k < static_cast<int>(battleList.size()) ? battleList[k] : std::string();
        if (!trim_blanks(st.battleList[k]).empty()) ++count;
    }
    f->programs = battleList;
    st.unitCount = static_cast<int16_t>(count);
    c.random.setFixedSeed(battle_seed(base, battle));
    return f;
}

void fight(Fought& f) { start_battle(*f.ctx); }

// What a battle fought in place starts from: the units and the game's state
// as the tournament found them, as a copy would, so no battle reads what the
// one before left behind (a unit's last random number, bump or grenade fuse
// belonged to another program) and both ways fight alike.
struct BattleStart {
    std::array<Unit, kMaxUnits + 1> units;
    BattleState state;
};

BattleStart battle_start_of(const BattleContext& ctx) {
    BattleStart start{ctx.units, ctx.state};
    // The tournament's own records are kept from the run, never restored.
    start.state.tournamentList = {};
    start.state.tournamentSummary.clear();
    return start;
}

void restore_battle_start(BattleContext& ctx, const BattleStart& start) {
    BattleState run = std::move(ctx.state);
    ctx.units = start.units;
    ctx.state = start.state;
    BattleState& st = ctx.state;
    st.tournamentRunning = run.tournamentRunning;
    st.tournamentMode = run.tournamentMode;
    st.tournamentSettings = run.tournamentSettings;
    st.battleNumber = run.battleNumber;
    st.tournamentSummary = std::move(run.tournamentSummary);
    st.tournamentList = std::move(run.tournamentList);
    st.tournamentNext = run.tournamentNext;
    st.battleList = std::move(run.battleList);
    st.unitCount = run.unitCount;
}

// Takes a battle fought in a copy into the tournament, as fighting it in
// place would have left it.
void take_in(BattleContext& ctx, Fought& f) {
    BattleState& st = ctx.state;
    const BattleState& fst = f.ctx->state;
    for (const std::string& m : f.frontEnd.messages) ctx.fe().messageBox(m);
    const bool handed = fst.battleNumber != st.battleNumber && fst.tournamentSettings == 1;
    st.battleNumber = fst.battleNumber;
    st.tournamentSettings = fst.tournamentSettings;
    st.clicks = fst.clicks;
    ctx.linesDispatched += f.ctx->linesDispatched;
    ctx.clicksRun += f.ctx->clicksRun;
    if (ctx.settings.debugMarked) {
        ctx.debugBuffer = f.ctx->debugBuffer;   // each battle starts it afresh
    } else if (ctx.debugBuffer.size() + f.ctx->debugBuffer.size() > kDebugBufferCapacity) {
        ctx.debugBuffer = std::string(kDebugBufferFlushed) + "\r\n";
    } else {
        ctx.debugBuffer += f.ctx->debugBuffer;
    }
    if (!handed) return;
    if (ctx.settings.saveSummaries) {
        std::string error;
        if (!append_file_atomically(contest_file_path(ctx), f.handedOver + "\r\n", error)) ctx.fe().messageBox(error);
    }
    st.tournamentSummary = fst.tournamentSummary + st.tournamentSummary;
    for (int i = 1; i < fst.tournamentNext && i <= kTournamentListSize; ++i) {
        // A full list takes no more winners rather than writing past its end.
        if (st.tournamentNext < 1 || st.tournamentNext > kTournamentListSize) continue;
        st.tournamentList[st.tournamentNext++] = fst.tournamentList[i];
    }
    if (ctx.battleEnded) ctx.battleEnded(*f.ctx);
}

// jobs 0: every battle fought in `ctx` itself, as the desktop program shows it.
void tournament(BattleContext& ctx, int jobs, const TournamentWatch& watch, const TournamentWaiting& waiting,
                const std::vector<std::string>* entrantLines) {
    BattleState& st = ctx.state;
    st.tournamentRunning = 0;
    ctx.redo = -1;
    st.tournamentSummary.clear();
    st.battleNumber = 0;
    st.tournamentMode = true;
    st.battleList.fill(std::string());
    std::fill(st.tournamentList.begin(), st.tournamentList.end(), std::string());
    ctx.settings.useTournamentBattleSettings = false;
    st.tournamentSettings = 0;
    write_contest_header(ctx);
    st.tournamentSettings = 1;
    if (entrantLines) set_tournament_entrants(ctx, *entrantLines);
    else read_tournament_entrants(ctx);

    // Which entrant each list entry is: itself, or for a winner the entrant it came from.
    std::vector<int> origin(st.tournamentList.size(), 0);
    for (int i = 1; i <= st.tournamentNext && i < static_cast<int>(origin.size()); ++i) origin[i] = i;
    const int entrantCount = non_blank_from(st.tournamentList, 1);
    if (watch.tournamentStarting) {
        int last = std::min<int>(st.tournamentNext, kTournamentListSize);
        std::vector<std::string> entrants(st.tournamentList.begin() + 1, st.tournamentList.begin() + last + 1);
        while (!entrants.empty() && trim_blanks(entrants.back()).empty()) entrants.pop_back();
        watch.tournamentStarting(entrants);
    }

    const std::optional<uint64_t> givenSeed = ctx.random.fixedSeed();
    uint64_t base = 0;
    if (givenSeed) {
        base = *givenSeed;
    } else {
        ctx.random.reseedFromClock();
        base = static_cast<uint64_t>(ctx.random.next() * 0x1.0p53);
    }
    // Battles fought ahead, by battle number; one is used only when the
    // tournament reaches it with the same entrants.
    std::map<int, std::pair<std::shared_ptr<Fought>, std::future<void>>> ahead;
    std::optional<BattleStart> start;
    if (jobs == 0) start = battle_start_of(ctx);

    int next = 1;
    int perBattle = ctx.tbattlecount < 2 ? 2 : (ctx.tbattlecount > kMaxUnits ? kMaxUnits : ctx.tbattlecount);
    for (;;) {
        TournamentGroup group{st.battleNumber + 1, perBattle, entrantCount,
                              non_blank_from(st.tournamentList, next), {}, {}};
        int count = 0;
        for (int j = 1; j <= perBattle; ++j, ++next) {
            st.battleList[j - 1] = next <= kTournamentListSize ? st.tournamentList[next] : std::string();
            if (trim_blanks(st.battleList[j - 1]).empty()) continue;
            ++count;
            group.entrants.push_back(origin[next]);
            group.programs.push_back(st.battleList[j - 1]);
        }
        if (st.battleList[1].empty()) break;
        st.unitCount = static_cast<int16_t>(count);
        // Entries already waiting behind this group, before its winners join them.
        const bool lastGroup = next >= st.tournamentNext;
        const int winnersBefore = st.tournamentNext;
        const int16_t battleBefore = st.battleNumber;
        if (watch.battleStarting) watch.battleStarting(group);
        std::shared_ptr<Fought> fought;
        if (jobs == 0) {
            restore_battle_start(ctx, *start);
            ctx.random.setFixedSeed(battle_seed(base, group.battle));
            start_battle(ctx);
            if (ctx.upondeath == -1) {
                ctx.random.setFixedSeed(givenSeed);
                finish_recording(ctx);
                return;
            }
        } else {
            std::vector<std::string> list(st.battleList.begin(), st.battleList.begin() + perBattle);
            const auto launch = [&](int battle, const std::vector<std::string>& programs) {
                std::shared_ptr<Fought> f = fight_copy(ctx, programs, battle, base);
                return ahead.emplace(battle, std::make_pair(f, std::async(std::launch::async, [f] { fight(*f); })))
                    .first;
            };
            // Start the groups whose entrants are all in the list already.
            for (int k = 0, from = next - perBattle; static_cast<int>(ahead.size()) < jobs; ++k, from += perBattle) {
                const int to = from + perBattle - 1;
                if (to >= st.tournamentNext || to > kTournamentListSize) break;
                const int battle = group.battle + k;
                if (ahead.count(battle) != 0) continue;
                launch(battle, std::vector<std::string>(st.tournamentList.begin() + from,
                                                        st.tournamentList.begin() + to + 1));
            }
            auto found = ahead.find(group.battle);
            if (found != ahead.end() && found->second.first->programs != list) {
                found->second.second.wait();
                ahead.erase(found);
                found = ahead.end();
            }
            if (found == ahead.end()) found = launch(group.battle, list);
            fought = found->second.first;
            while (waiting && found->second.second.wait_for(std::chrono::milliseconds(200)) != std::future_status::ready)
                waiting(group.battle, fought->frontEnd.clicks.load(std::memory_order_relaxed));
            found->second.second.get();
            ahead.erase(found);
            take_in(ctx, *fought);
            if (waiting) waiting(st.battleNumber, st.clicks);
        }
        // Only a battle that reached the tournament summary is told of.
        if (st.battleNumber != battleBefore && st.tournamentSettings == 1) {
            TournamentBattle result = fought ? battle_result(*fought->ctx, group) : battle_result(ctx, group);
            int winner = winnersBefore;
            for (const TournamentSeat& seat : result.seats)
                if (seat.place == 1 && winner < st.tournamentNext) origin[winner++] = seat.entrant;
            if (watch.battleEnded) watch.battleEnded(result);
        }
        st.tournamentRunning = -1;
        st.battleList.fill(std::string());
        if (st.tournamentSettings == 0) break;
        // A last group whose entrants all tied for first would be fought again
        // and again: the tournament ends with them as its joint winners.
        if (lastGroup && st.tournamentNext - winnersBefore >= count) break;
        ctx.redo = -1;
    }
    for (auto& [battle, pending] : ahead) pending.second.wait();   // fought for nothing: the tournament ended
    ctx.random.setFixedSeed(givenSeed);
    finish_recording(ctx);
    ctx.fe().messageBox("Tournament is Complete");
    st.tournamentRunning = 0;
    st.battleList.fill(std::string());
    st.unitCount = 0;
    ctx.settings.useTournamentBattleSettings = true;
    st.tournamentSettings = 1;
    st.tournamentMode = false;
}

}  // namespace

void run_tournament(BattleContext& ctx, const std::vector<std::string>* entrantLines) {
    tournament(ctx, 0, TournamentWatch{}, {}, entrantLines);
}

void run_watched_tournament(BattleContext& ctx, const TournamentWatch& watch,
                            const std::vector<std::string>* entrantLines) {
    tournament(ctx, 0, watch, {}, entrantLines);
}

void run_parallel_tournament(BattleContext& ctx, int jobs, const TournamentWatch& watch,
                             const TournamentWaiting& waiting, const std::vector<std::string>* entrantLines) {
    // Every battle records into the same file, which the context holds open
    // from the first battle on: those battles are fought in place, in turn.
    tournament(ctx, ctx.settings.recordBattle ? 0 : std::max(jobs, 1), watch, waiting, entrantLines);
}

}  // namespace mandibax

// Jumps on the replay timeline: a recording of 32767 clicks of ten units
// (walking, shooting, laying mines, missiles and grenades in flight), written
// by the game's recorder and read by its reader, shown in the arena window at
// 1024x768. A jump is the scene found, the changed cells drawn and the
// window repainted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <random>

#include "base/battle_context.h"
#include "maps/map_file.h"
#include "replay/gui/replay_arena_window.h"
#include "replay/gui/replay_playback.h"
#include "replay/recording_writer.h"

using namespace mandibax;

namespace {

constexpr int kClicks = 32767;

QApplication& application() {
    static int argc = 1;
    static char name[] = "mandibax-replay-bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The folder with the arena and the recording, made once.
struct LongRecording {
    QTemporaryDir dir;
    std::string folder() const { return dir.path().toStdString(); }
    std::string file() const { return folder() + "/long.rec"; }

    LongRecording() {
        std::mt19937 random(17);
        std::string cells = blank_map_cells();
        for (int r = 0; r < kMapHeight; ++r)
            for (int k = 0; k < kMapWidth; ++k)
                if (is_border_cell(r, k) || random() % 12 == 0) cells[static_cast<size_t>(r * kMapWidth + k)] = "HV1256F9"[random() % 8];
        write_map_file(folder() + "/bench.map", cells);

        auto ctx = std::make_unique<BattleContext>();
        ctx->settings.mapFile = "bench.map";
        ctx->state.cellWidth = 13;
        ctx->state.cellHeight = 12;
        ctx->state.nodeX = 22;
        ctx->state.nodeY = 15;
        ctx->state.battleNumber = 1;
        for (int s = 1; s <= kMaxUnits; ++s) {
            Unit& u = ctx->units[s];
            u.programPath = "unit" + std::to_string(s) + ".ai";
            u.name = std::to_string(s) + " Unit " + std::to_string(s);
            u.dead = 0;
            u.heading = 1;
            u.x = static_cast<int16_t>((2 + 4 * s) * 13);
            u.y = static_cast<int16_t>((3 + 2 * s) * 12);
            u.programLines[1] = "move forward";
            u.programLines[2] = "fire weapon";
            u.programLines[3] = "discharge energy";
        }
        std::ofstream out(file(), std::ios::binary);
        out << recording_header(*ctx);
        for (int click = 1; click <= kClicks; ++click) {
            for (int s = 1; s <= kMaxUnits; ++s) walk(ctx->units[s], random);
            out << recording_snapshot(*ctx) << "\r\n";
        }
    }

    static void walk(Unit& u, std::mt19937& random) {
        const int dc[] = {0, 0, 1, 0, -1}, dr[] = {0, -1, 0, 1, 0};
        if (random() % 4 == 0) u.heading = static_cast<int16_t>(1 + random() % 4);
        int column = u.x / 13 + dc[u.heading], row = u.y / 12 + dr[u.heading];
        if (column >= 1 && column <= 43 && row >= 1 && row <= 30) {
            u.x = static_cast<int16_t>(column * 13);
            u.y = static_cast<int16_t>(row * 12);
        }
        u.lineNumber = static_cast<int16_t>(1 + random() % 3);
        u.layingMines = random() % 10 == 0;
        u.missileInFlight = random() % 3 == 0;
        u.missileHeading = u.heading;
        u.missileX = static_cast<int16_t>(random() % 45 * 13);
        u.missileY = static_cast<int16_t>(random() % 32 * 12);
        u.grenadeInFlight = random() % 5 == 0;
        u.grenadeX = static_cast<int16_t>(random() % 45 * 13);
        u.grenadeY = static_cast<int16_t>(random() % 32 * 12);
        u.fuel = static_cast<int16_t>(random() % 3000);
        u.score += 1;
    }
};

const LongRecording& recording() {
    static const LongRecording made;
    return made;
}

// The viewer's playback and arena window on the recording, shown at 1024x768.
struct Viewer {
    ReplayPlayback playback;
    ReplayArenaWindow window{playback};
    Viewer() {
        application();
        if (playback.load(recording().file(), recording().folder()) != ReplayPlayback::Loaded::Ready) std::abort();
        window.prepare(3);
        window.fitToScreen();
        window.show();
        QApplication::processEvents();
    }
    void jump(int click) {
        playback.seek(click);
        window.view()->repaint();
    }
};

// Reading the file and keeping a scene every 256 clicks: what "&Start" waits for.
void BM_ReplayLoad(benchmark::State& state) {
    application();
    recording();
    for (auto _ : state) {
        ReplayPlayback playback;
        benchmark::DoNotOptimize(playback.load(recording().file(), recording().folder()));
    }
}

// The part of loading that keeps a scene every 256 clicks.
void BM_ReplayKeepScenes(benchmark::State& state) {
    Viewer viewer;
    for (auto _ : state) {
        ReplayIndex index(viewer.playback.tape());
        benchmark::DoNotOptimize(&index);
    }
}

void BM_ReplayJumpAnywhere(benchmark::State& state) {
    recording();
    Viewer viewer;
    viewer.jump(kClicks / 2);
    std::mt19937 random(5);
    for (auto _ : state) viewer.jump(static_cast<int>(random() % (kClicks + 1)));
}

// The worst place: one click before a kept scene, the most clicks to play.
void BM_ReplayJumpFarthestFromAKeptScene(benchmark::State& state) {
    recording();
    Viewer viewer;
    int k = 0;
    for (auto _ : state) {
        int block = 1 + k++ % (kClicks / ReplayIndex::kStride - 1);
        viewer.jump(block * ReplayIndex::kStride - 1);
    }
}

}  // namespace

BENCHMARK(BM_ReplayLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReplayKeepScenes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplayJumpAnywhere)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplayJumpFarthestFromAKeptScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// A map file through the reader, the checksum and the arena setup, then a few
// clicks on it. An odd first byte gets the rest a matching checksum line, so
// hostile cells reach the arena setup and the battle.
#include "engine/start_sequence.h"
#include "maps/map_checksum.h"
#include "maps/map_file.h"
#include "tests/fuzz/fuzz_support.h"

using namespace mandibax;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    bool fixChecksum = data[0] & 1;
    std::string bytes(fuzz::as_text(data + 1, size - 1));
    MapFileText parsed = parse_map_text(bytes);
    checksum_matches(parsed);
    if (fixChecksum) bytes = parsed.cells + "\r\nchksum=" + std::to_string(map_checksum(parsed.cells)) + "\r\n";
    std::string path = fuzz::put_file("input.map", bytes);
    mapText(path);

    fuzz::FuzzBattle b;
    b.ctx.settings.clickLimit = 5;
    b.ctx.settings.mapFile = "input.map";
    b.ctx.settings.nodeDisabled = (data[0] & 2) != 0;
    b.ctx.settings.positionNode = (data[0] & 4) != 0;
    for (int k = 0; k < 10; ++k) b.ctx.state.battleList[k] = fuzz::idle_program();
    start_battle(b.ctx);
    return 0;
}

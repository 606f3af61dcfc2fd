// The player's settings files through their readers: the first byte picks a
// scenario, blob.dat, settings.dat or loadlist.dat, the rest is the file.
#include "settings/load_list.h"
#include "settings/scenario.h"
#include "settings/settings_file.h"
#include "settings/table_file.h"
#include "tests/fuzz/fuzz_support.h"

using namespace mandibax;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view bytes = fuzz::as_text(data + 1, size - 1);
    fuzz::FuzzBattle b;
    switch (data[0] % 4) {
        case 0:
            fuzz::put_file("input.scn", bytes);
            load_scenario(b.ctx, "input.scn");
            list_scenarios(fuzz::scratch_folder());
            break;
        case 1:
            fuzz::put_file("blob.dat", bytes);
            loadblob(b.ctx);
            break;
        case 2:
            fuzz::put_file("settings.dat", bytes);
            loadsettings(b.ctx);
            break;
        default:
            fuzz::put_file("loadlist.dat", bytes);
            read_load_list(b.ctx);
            break;
    }
    return 0;
}

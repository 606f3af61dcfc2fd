// A recording file through the replay reader.
#include "replay/recording_reader.h"
#include "tests/fuzz/fuzz_support.h"

using namespace mandibax;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A small cap keeps the fuzzer's inputs and memory in bounds; the size
    // check itself is part of what is tested.
    parse_recording(fuzz::as_text(data, size), 1u << 20);
    return 0;
}

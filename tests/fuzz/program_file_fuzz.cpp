// A program file's bytes through the reader, the cipher and the battle's
// program loader.
#include "editor/cipher.h"
#include "editor/program_file.h"
#include "interpreter/program_loader.h"
#include "tests/fuzz/fuzz_support.h"

using namespace mandibax;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes = fuzz::as_text(data, size);
    decipher(bytes);
    std::string path = fuzz::put_file("input.ai", bytes);
    if (auto program = read_program_file(path)) program_lines(*program);
    read_program_for_editor(path);

    fuzz::FuzzBattle b;
    b.ctx.state.running = 1;
    b.ctx.units[1].programPath = path;
    b.ctx.units[2].programPath = path;
    open_ai(b.ctx);
    return 0;
}

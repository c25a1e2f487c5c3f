// libFuzzer target: the UCI loop fed arbitrary bytes after the console's
// "uci" command.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "fuzz_commun.h"
#include "nelk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* in = ouvre_entree(data, size, "uci\n");
    if (!in) return 0;
    boucle_console(in, sortie_nulle());
    return 0;
}

// libFuzzer target: the console loop fed arbitrary bytes, from a fresh
// reset each run, with the engine's thinking capped so a run cannot hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "fuzz_commun.h"
#include "nelk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* in = ouvre_entree(data, size);
    if (!in) return 0;
    boucle_console(in, sortie_nulle());
    return 0;
}

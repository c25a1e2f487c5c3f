// libFuzzer target: the UCI loop fed arbitrary bytes after the console's
// "uci" command.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "fuzz_commun.h"
#include "nelk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A long input's searches stop at the first poll: its move lists are
    // replayed move by move, and its "go" lines are many.
    const uint64_t noeuds = size > TAILLE_LONGUE_FUZZ ? NOEUDS_PAR_CONTROLE : NOEUDS_FUZZ;
    FILE* in = ouvre_entree(data, size, "uci\n", noeuds);
    if (!in) return 0;
    boucle_console(in, sortie_nulle());
    return 0;
}

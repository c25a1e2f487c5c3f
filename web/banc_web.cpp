// The benchmark's search set in WebAssembly, for the benchmark page: the
// same positions and depths as build/bench_nelk, searched by the classic
// search, then by the strong one from a cleared table. Prints one line per
// position and a total per search, with the node counts (the benchmark's
// signatures when the engine is the same) and the milliseconds.
#include <emscripten.h>

#include <cinttypes>

#include "../bench/positions.h"
#include "recherche_forte.h"
#include "table.h"

static void passe(int forte, FILE* journal) {
    uint64_t total = 0, empreinte = EMPREINTE_DEPART;
    int64_t ms_total = 0;
    for (int i = 0; i < NB_POSITIONS_BENCH; i++) {
        const POSITION_BENCH& p = POSITIONS_BENCH[i];
        if (!prepare_position(p)) {
            printf("banc %s : position refusee\n", p.nom);
            continue;
        }
        if (forte) nouvelle_partie_forte();
        RESULTAT_BENCH r;
        const int64_t t0 = get_ms();
        cherche_position(p.profondeur, journal, &r, &empreinte);
        const int64_t ms = get_ms() - t0;
        total += r.noeuds;
        ms_total += ms;
        printf("position %s %s %d %" PRIu64 " %" PRId64 "\n", forte ? "forte" : "classique", p.nom,
               p.profondeur, r.noeuds, ms);
    }
    printf("total %s %" PRIu64 " %" PRId64 "\n", forte ? "forte" : "classique", total, ms_total);
}

extern "C" EMSCRIPTEN_KEEPALIVE void nelk_banc() {
    FILE* puits = fopen("/dev/null", "w");
    FILE* journal = tmpfile();
    if (!puits || !journal) {
        printf("banc : fichiers impossibles\n");
        return;
    }
    char ancien[256], vide[64];
    if (!entre_dossier_vide(ancien, sizeof ancien, vide, sizeof vide)) {
        printf("banc : dossier vide impossible\n");
        return;
    }
    sortie = puits;
    choisit_recherche(0, 0);
    passe(0, journal);
    if (choisit_recherche(1, TABLE_MO_DEFAUT)) passe(1, journal);
    choisit_recherche(0, 0);
    sort_dossier_vide(ancien, vide);
    fclose(journal);
    fclose(puits);
    printf("fin\n");
}

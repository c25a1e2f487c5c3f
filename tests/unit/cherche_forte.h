// Test helper: the strong search from the position on the board to a
// fixed depth, as the driver runs it (piece sets kept, root list at ply 0,
// no deadline).
#ifndef NELK_TEST_CHERCHE_FORTE_H
#define NELK_TEST_CHERCHE_FORTE_H

#include <cstdint>

#include "eval.h"
#include "gencoups.h"
#include "globales.h"
#include "horloge.h"
#include "recherche_forte.h"
#include "temps.h"

// The index of the move chosen in the root list, or -1.
inline int cherche_forte_a(int profondeur, FIN_ITERATION rapport) {
    suivi_reconstruit();
    prof = 0;
    limite_pile[0] = 0;
    gen_coups();
    fin_recherche = 0;
    noeuds = 0;
    debut = get_ms();
    fin = INT64_MAX / 2;
    prof_max = profondeur;
    const int m = recherche_forte(rapport);
    suivi_actif = 0;
    return m;
}

#endif

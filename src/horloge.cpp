// The strong search's time manager.
//
// With T = time left - overhead, and mtg the moves to plan for:
//   mtg  = min(moves to the control, 50), or in sudden death
//          40 - min(full-move number - 1, 30) / 2 (40 at the start, 25
//          from move 31 on: the opening is planned over more moves);
//   soft = (T - overhead * min(mtg, 10)) / mtg + 3/4 of the increment
//          (the overhead kept for each of the next moves as well, so that
//          the clock does not run down to the bare overhead before a
//          control);
//   hard = min(5 soft, T / min(mtg + 1, 4)), i.e. at most half of T on the
//          last move before a control, a third on the one before, a
//          quarter otherwise;
//   soft = min(soft, hard); both at least 1 ms.
// The hard limit never reaches past half of T, so neither the increment
// nor a control near at hand can lead the engine into its reserve, and a
// clock below the overhead gets 1 ms (the search still answers with the
// first iteration it finishes, or the table's move).
#include "horloge.h"

#include "recherche_forte.h"
#include "temps.h"
#include "texte.h"

int marge_coup = MARGE_COUP_DEFAUT;
int temps_doux, temps_dur;

// Values past this (about 31 years in ms) mean nothing for a game and are
// cut down, so that no sum below overflows.
static constexpr int64_t TEMPS_PLAFOND = 1000000000000LL;

static int64_t borne(int64_t v, int64_t bas, int64_t haut) { return v < bas ? bas : v > haut ? haut : v; }

LIMITES_TEMPS limites_pendule(int64_t reste, int64_t increment, int64_t coups_restants, int64_t marge,
                              int numero) {
    reste = borne(reste, -TEMPS_PLAFOND, TEMPS_PLAFOND);
    increment = borne(increment, 0, TEMPS_PLAFOND);
    marge = borne(marge, 0, MARGE_COUP_MAX);
    const int64_t t = reste - marge;
    if (t < 2) return {1, 1};
    int64_t mtg;
    if (coups_restants > 0) {
        mtg = coups_restants < 50 ? coups_restants : 50;
    } else {
        const int64_t n = borne(numero - 1LL, 0, 30);
        mtg = 40 - n / 2;
    }
    const int64_t plan = t - marge * (mtg < 10 ? mtg : 10);
    int64_t douce = (plan > 0 ? plan : 0) / mtg + increment * 3 / 4;
    const int64_t part = mtg + 1 < 4 ? mtg + 1 : 4;
    int64_t dure = t / part;
    if (dure > 5 * douce) dure = 5 * douce;
    if (douce > dure) douce = dure;
    if (dure < 1) dure = 1;
    if (douce < 1) douce = 1;
    return {borne_int(douce), borne_int(dure)};
}

void efface_limites_fortes() { temps_doux = temps_dur = 0; }

void fixe_temps_fort(int64_t ms, int64_t marge) {
    const int64_t t = borne(ms, 0, TEMPS_PLAFOND) - borne(marge, 0, MARGE_COUP_MAX);
    temps_doux = 0;
    temps_dur = t < 1 ? 1 : borne_int(t);
}

int budget_en_vigueur() { return recherche_choisie && temps_dur > 0 ? temps_dur : temps_max; }

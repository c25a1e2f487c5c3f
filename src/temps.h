// Thinking budget, deadline and the polled time check.
#ifndef NELK_TEMPS_H
#define NELK_TEMPS_H

#include <cstdint>

extern int temps_max;
extern int prof_max;
extern int64_t debut;
extern int64_t fin;
extern int fin_recherche;
extern uint64_t noeuds;
extern int mps, base, inc;
// Nodes between two polls of the clock by the search. A fuzzing build sets
// a shorter interval, so that its small node cap bounds every search.
#ifndef NELK_NOEUDS_PAR_CONTROLE
#define NELK_NOEUDS_PAR_CONTROLE 511
#endif
constexpr uint64_t NOEUDS_PAR_CONTROLE = NELK_NOEUDS_PAR_CONTROLE;

// Node cap of a search (0: none). Seen at the same polls as the clock, so
// a search stops at the first multiple of NOEUDS_PAR_CONTROLE nodes at or
// past the cap.
extern uint64_t noeuds_max;

// 1: the next search ignores temps_max and thinks until it is stopped (or
// a limit set while it runs, see limite_recherche).
extern int sans_limite;
// Called at every clock poll of a search when set: a front end watching
// its input while the engine thinks.
extern void (*veille_recherche)();

// Sets fin_recherche once the clock has reached fin (or the node cap is
// reached), then lets the watcher look at the input.
void controle_si_temps_depasse();

#endif

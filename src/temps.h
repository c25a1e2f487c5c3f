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
// Node cap of a search (0: none). Seen at the same polls as the clock, so
// a search stops at the first multiple of 511 nodes at or past the cap.
extern uint64_t noeuds_max;

// Sets fin_recherche once the clock has reached fin (or the node cap is
// reached).
void controle_si_temps_depasse();

#endif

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

// Sets fin_recherche once the clock has reached fin.
void controle_si_temps_depasse();

#endif

// STUB: replaced by the real implementation.
#include "temps.h"
int temps_max;
int prof_max;
int64_t debut;
int64_t fin;
int fin_recherche;
uint64_t noeuds;
int mps, base, inc;
void controle_si_temps_depasse() {}

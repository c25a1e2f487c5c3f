// The clock and the deadline check polled by the search.
#include "temps.h"

#include <chrono>

int temps_max;
int prof_max;
int64_t debut;
int64_t fin;
int fin_recherche;
uint64_t noeuds;
int mps, base, inc;
uint64_t noeuds_max;
int sans_limite;
void (*veille_recherche)();

int64_t get_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void controle_si_temps_depasse() {
    if (get_ms() >= fin) fin_recherche = 1;
    if (noeuds_max != 0 && noeuds >= noeuds_max) fin_recherche = 1;
    if (veille_recherche) veille_recherche();
}

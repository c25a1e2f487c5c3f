// The clock, the budget of a move and the deadline check polled by the
// search.
#include "temps.h"

#include <chrono>

#include "definitions.h"
#include "horloge.h"
#include "parallele.h"
#include "texte.h"

int temps_max;
int temps_fixe;
int prof_max;
int64_t debut;
int64_t fin;
DRAPEAU_ARRET fin_recherche;
thread_local uint64_t noeuds;
int mps, base, inc;
uint64_t noeuds_max;
int sans_limite;
void (*veille_recherche)();

int64_t get_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void controle_si_temps_depasse() {
    // A helper thread reads neither the clock nor the input: it tells its
    // count, and stops when the main thread says so.
    if (numero_fil != 0) {
        publie_noeuds();
        return;
    }
    if (get_ms() >= fin) fin_recherche = 1;
    if (noeuds_max != 0 && noeuds_total() >= noeuds_max) fin_recherche = 1;
    if (veille_recherche) veille_recherche();
}

void fixe_temps_par_coup(int secondes, int plafond) {
    temps_max = borne_int(secondes * 1000LL);
    temps_fixe = 1;
    prof_max = plafond;
    efface_limites_fortes();
}

void fixe_profondeur(int profondeur) {
    prof_max = profondeur;
    temps_max = TEMPS_DEFAUT;
    temps_fixe = 0;
    efface_limites_fortes();
}

void fixe_analyse() {
    temps_max = TEMPS_ANALYSE;
    temps_fixe = 0;
    prof_max = 100;
    efface_limites_fortes();
}

int budget_coup(const PARTAGE_TEMPS& p, int64_t reste, int coups, int64_t increment) {
    long long parts = coups != 0 ? coups + (long long)p.coups_de_plus : p.coups_par_defaut;
    if (parts == 0) parts = p.coups_par_defaut;
    long long b = reste / p.unite / parts * p.unite + increment * p.dixiemes_increment / 10;
    if (p.reserve) {
        const long long reserve = 50 + reste / 20;
        if (b > reste - reserve) b = reste - reserve;
        if (b < 1) b = reste > 4 ? reste / 4 : 1;
    }
    return borne_int(b);
}

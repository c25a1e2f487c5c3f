// Playing levels: the strong search's limits and choice at each level.
#include "niveau.h"

#include <chrono>
#include <cmath>
#include <random>

#include "analyse.h"
#include "parallele.h"
#include "table.h"

int niveau_elo;

int fixe_niveau(int elo) {
    if (elo != 0 && (elo < ELO_MIN || elo > ELO_MAX)) return 0;
    niveau_elo = elo;
    return 1;
}

int lit_elo(const char* texte, int* elo) {
    int v;
    if (!lit_fils(texte, &v) || v < ELO_MIN || v > ELO_MAX) return 0;
    *elo = v;
    return 1;
}

static U64 graine_fixee;

void fixe_graine_niveau(U64 graine) { graine_fixee = graine; }

// The seed in force: the one set, or one drawn at the first choice.
static U64 graine() {
    if (graine_fixee) return graine_fixee;
    static U64 tiree = 0;
    while (!tiree) {
        std::random_device rd;
        tiree = ((U64)rd() << 32) ^ rd() ^
                (U64)std::chrono::steady_clock::now().time_since_epoch().count();
    }
    return tiree;
}

// A well-mixed 64-bit value from x (the finaliser of splitmix64).
static U64 melange(U64 x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

namespace {

// The levels at every 200 Elo from ELO_MIN; those between are drawn
// linearly from their neighbours. Depth and nodes give the short sight,
// the temperature the inaccuracies. Depth 1 still sees a mate in one and
// every exchange through the quiescence search.
constexpr int PAS_ELO = 200;
constexpr int NB_PALIERS = (ELO_MAX - ELO_MIN) / PAS_ELO + 1;
static_assert((ELO_MAX - ELO_MIN) % PAS_ELO == 0, "the range is made of whole steps");
constexpr int PROFONDEUR[NB_PALIERS] = {1, 2, 3, 4, 5, 7, 9, 11};
constexpr int NOEUDS[NB_PALIERS] = {500, 1500, 4000, 10000, 25000, 60000, 140000, 320000};
constexpr int TEMPERATURE[NB_PALIERS] = {150, 110, 80, 55, 38, 25, 15, 8};
constexpr int LIGNES_NIVEAU = 4;
// Past this many temperatures a line's weight is negligible.
constexpr int MARGE_EN_TEMPERATURES = 3;

int entre(const int* t, int i, int reste) { return t[i] + (int)((long long)(t[i + 1] - t[i]) * reste / PAS_ELO); }

}  // namespace

PARAMETRES_NIVEAU parametres_niveau(int elo) {
    if (elo < ELO_MIN) elo = ELO_MIN;
    if (elo > ELO_MAX) elo = ELO_MAX;
    int i = (elo - ELO_MIN) / PAS_ELO, reste = (elo - ELO_MIN) % PAS_ELO;
    if (i == NB_PALIERS - 1) {
        i--;
        reste = PAS_ELO;
    }
    PARAMETRES_NIVEAU p;
    p.profondeur = entre(PROFONDEUR, i, reste);
    p.noeuds = (uint64_t)entre(NOEUDS, i, reste);
    p.lignes = LIGNES_NIVEAU;
    p.temperature = entre(TEMPERATURE, i, reste);
    p.marge = MARGE_EN_TEMPERATURES * p.temperature;
    return p;
}

int choisit_ligne(const int* scores, int n, int elo, U64 cle) {
    if (n <= 1 || scores[0] >= SCORE_MAT_MIN) return 0;
    const PARAMETRES_NIVEAU p = parametres_niveau(elo);
    double poids[LIGNES_MAX];
    double total = 0;
    for (int i = 0; i < n && i < LIGNES_MAX; i++) {
        const int perte = scores[0] - scores[i];
        poids[i] = perte <= p.marge ? std::exp(-(double)perte / p.temperature) : 0;
        total += poids[i];
    }
    // A draw in [0, total) from the seed and the position.
    const double u = (double)(melange(graine() ^ melange(cle)) >> 11) * 0x1.0p-53 * total;
    double cumul = 0;
    for (int i = 0; i < n && i < LIGNES_MAX; i++) {
        cumul += poids[i];
        if (u < cumul) return i;
    }
    return 0;
}

// A quarter of the budget, at most a second.
int64_t reflexion_minimale(int64_t budget) {
    if (budget <= 0) return 0;
    const int64_t r = budget / 4;
    return r < 1000 ? r : 1000;
}

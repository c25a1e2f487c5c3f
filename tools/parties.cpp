// Games of the strong search against itself: see parties.h.
#include "parties.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analyse.h"
#include "eval.h"
#include "fen.h"
#include "gencoups.h"
#include "globales.h"
#include "inits.h"
#include "interface.h"
#include "partie.h"
#include "poids_texte.h"
#include "recherche_forte.h"
#include "temps.h"

namespace {

// Index in the ply-0 list of the k-th legal move (k < the number of them).
int coup_legal_numero(int k) {
    for (int i = limite_pile[0]; i < limite_pile[1]; i++)
        if (coup_legal(i) && k-- == 0) return i;
    return -1;
}

int joue_index(int m) {
    char t[6];
    texte_uci(pile_coups[m], t);
    if (!place_pour_un_coup()) raccourcit_historique(100);
    return joue_texte(t, LETTRES_ANGLAISES) == COUP_JOUE;
}

// No pawn, rook or queen, and at most one minor piece on the board.
int materiel_insuffisant() {
    int mineures = 0;
    for (int x = 21; x <= 98; x++) {
        if (!case_valide(x) || !couleur[x]) continue;
        const int p = echiquier[x];
        if (p == PION || p == TOUR || p == DAME) return 0;
        if (p == CAVALIER || p == FOU) mineures++;
    }
    return mineures <= 1;
}

// White's score when the game on the board has ended by the rules (1, 0.5,
// 0), else -1. Leaves the ply-0 list on the stack; n gets the legal moves.
double resultat_regles(int* n) {
    *n = compte_coups_legaux();
    if (*n == 0) return atak(side, pos_roi[side]) ? (side == BLANC ? 0.0 : 1.0) : 0.5;
    if (regle_50[nb_coups] >= 100 || repetition() >= 3 || materiel_insuffisant()) return 0.5;
    return -1;
}

}  // namespace

int entier(const char* s, long min, long max, long* v) {
    char* fin = nullptr;
    const long x = strtol(s, &fin, 10);
    if (!*s || *fin || x < min || x > max) return 0;
    *v = x;
    return 1;
}

std::vector<std::string> lit_ouvertures(const char* chemin) {
    std::vector<std::string> r;
    FILE* f = fopen(chemin, "r");
    if (!f) return r;
    char ligne[TAILLE_FEN + 2];
    while (fgets(ligne, sizeof ligne, f)) {
        ligne[strcspn(ligne, "\r\n")] = '\0';
        if (ligne[0] && ligne[0] != '#') r.push_back(ligne);
    }
    fclose(f);
    return r;
}

int prepare_autopartie(int mo) {
    init();
    biblio_active = 0;
    FILE* puits = fopen("/dev/null", "w");
    if (!puits || !choisit_recherche(1, mo)) return 0;
    sortie = puits;
    return 1;
}

int position_calme(const COUP& c, int score, int borne) {
    const int tactique = c.type == PRISE || c.type == EN_PASSANT || c.type >= PROMO_DAME;
    return !tactique && score < borne && score > -borne && !atak(side, pos_roi[side]);
}

double joue_partie(const char* fen, int aleatoires, std::mt19937_64& alea, const MG_EG* poids_blanc,
                   const MG_EG* poids_noir, const REGLES_PARTIE& regles, OBSERVATEUR obs, void* contexte) {
    if (!pose_fen(fen)) return -1;
    int n;
    for (int k = 0; k < aleatoires; k++) {
        if (resultat_regles(&n) >= 0) return -1;
        if (!joue_index(coup_legal_numero((int)(alea() % (uint64_t)n)))) return -1;
    }
    int gagnant = 0, suite = 0;  // adjudication: the side ahead and for how long
    int calme = 0;               // plies in a row with a score close to 0
    for (int ply = 0; ply < regles.plies_max; ply++) {
        const double r = resultat_regles(&n);
        if (r >= 0) return r;
        pose_poids(side == BLANC ? poids_blanc : poids_noir);
        nouvelle_partie_forte();
        noeuds_max = (uint64_t)regles.noeuds;
        temps_max = 1 << 30;
        prof_max = regles.profondeur > 0 ? regles.profondeur : PROF_LIMITE;
        const int m = nelk_joue(nullptr);
        if (m < 0) return -1;
        const COUP c = pile_coups[m];
        const int score = score_forte;
        const int blanc = side == BLANC ? score : -score;
        const int cote = blanc >= regles.score_gagne ? BLANC : blanc <= -regles.score_gagne ? NOIR : 0;
        suite = cote && cote == gagnant ? suite + 1 : cote ? 1 : 0;
        gagnant = cote;
        if (suite >= regles.plies_gagne) return gagnant == BLANC ? 1.0 : 0.0;
        calme = score <= regles.score_nulle && score >= -regles.score_nulle ? calme + 1 : 0;
        if (regles.plies_nulle > 0 && ply >= regles.debut_nulle && calme >= regles.plies_nulle) return 0.5;
        if (obs) obs(contexte, c, score, ply);
        if (!joue_index(m)) return -1;
    }
    return 0.5;
}

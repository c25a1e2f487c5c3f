// Static exchange evaluation over the mailbox board.
#include "echange.h"

#include "globales.h"

namespace {

// Pieces already used in the exchange, as bits of mail_box squares: they
// are passed over as if the square were empty, so that the slider behind a
// piece that has taken joins in.
inline bool retire(U64 utilises, int x) { return (utilises >> mail_box[x]) & 1; }

// Square of the cheapest piece of colour c that attacks x, leaving out the
// pieces in utilises; 0 when there is none.
int moindre_attaquant(int c, int x, U64 utilises) {
    // Pawns of colour c take onto x from x - 9 and x - 11 (white) or
    // x + 9 and x + 11 (black).
    for (int k = 2; k <= 3; k++) {
        const int y = x - d_p[c][k];
        if (echiquier[y] == PION && couleur[y] == c && !retire(utilises, y)) return y;
    }
    for (int k = 9; k <= 16; k++) {
        const int y = x + d[k];
        if (echiquier[y] == CAVALIER && couleur[y] == c && !retire(utilises, y)) return y;
    }
    // The first piece met on each line; a bishop beats a rook beats a queen.
    int meilleur = 0, valeur = 1 << 30;
    for (int k = 1; k <= 8; k++) {
        int y = x + d[k];
        while (echiquier[y] == VIDE || (echiquier[y] != CADRE && retire(utilises, y))) y += d[k];
        const int p = echiquier[y];
        if (couleur[y] != c) continue;
        const bool porte = p == DAME || (p == TOUR && k <= 4) || (p == FOU && k >= 5) ||
                           (p == ROI && y == x + d[k]);
        if (porte && VALEUR_ECHANGE[p] < valeur) {
            valeur = VALEUR_ECHANGE[p];
            meilleur = y;
        }
    }
    return meilleur;
}

}  // namespace

int echange(const COUP& c) {
    const int x = c.arr;
    const int moi = couleur[c.dep];
    if (moi != BLANC && moi != NOIR) return 0;
    // gain[i]: what the side making the i-th capture (0: the move itself)
    // has won if the exchange stops after it.
    int gain[40];
    int n = 0;
    int pris = c.type == EN_PASSANT ? PION : echiquier[x];
    int sur_case = echiquier[c.dep];
    gain[0] = VALEUR_ECHANGE[pris];
    if (c.type >= PROMO_DAME) {
        sur_case = 10 - c.type;
        gain[0] += VALEUR_ECHANGE[sur_case] - VALEUR_ECHANGE[PION];
    }
    U64 utilises = 1ULL << mail_box[c.dep];
    if (c.type == EN_PASSANT) utilises |= 1ULL << mail_box[x - d_p[moi][1]];
    int trait = OPP(moi);
    while (n < 39) {
        const int y = moindre_attaquant(trait, x, utilises);
        if (y == 0) break;
        n++;
        gain[n] = VALEUR_ECHANGE[sur_case] - gain[n - 1];
        sur_case = echiquier[y];
        utilises |= 1ULL << mail_box[y];
        trait = OPP(trait);
    }
    // Backwards: each side takes back only when that beats stopping.
    for (; n > 0; n--) {
        const int reprise = gain[n], arret = -gain[n - 1];
        gain[n - 1] = -(reprise > arret ? reprise : arret);
    }
    return gain[0];
}

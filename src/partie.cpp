// The game as the front ends change it.
#include "partie.h"

#include <cstring>

#include "analyse.h"
#include "eval.h"
#include "gencoups.h"
#include "globales.h"
#include "hash.h"

int limite_partie = PARTIE_MAX;

int place_pour_coups(int n) {
    const int lim = limite_partie < PARTIE_MAX ? limite_partie : PARTIE_MAX;
    return nb_coups + n <= lim && place_historique() >= n + 1;
}

// Rank of the promotion named by letter l among the four promotion entries
// of a move (queen, rook, bishop, knight, in the generator's order).
static int rang_promotion(char l, LETTRES_PROMOTION lettres) {
    switch (l) {
        case 't': return 1;
        case 'f': return 2;
        case 'c': return 3;
        default: break;
    }
    if (lettres == LETTRES_ANGLAISES) {
        switch (l) {
            case 'r': return 1;
            case 'b': return 2;
            case 'n': return 3;
            default: break;
        }
    }
    return 0;
}

void genere_racine() {
    prof = 0;
    limite_pile[0] = 0;
    gen_coups();
}

int verif_coup(const char* s, LETTRES_PROMOTION lettres) {
    if (s[0] < 'a' || s[0] > 'h') return -1;
    if (s[1] < '0' || s[1] > '9') return -1;
    if (s[2] < 'a' || s[2] > 'h') return -1;
    if (s[3] < '0' || s[3] > '9') return -1;

    genere_racine();

    // Ranks 0 and 9 pass the shape test but name no square.
    const int dep = case_de_texte(s[0], s[1]), arr = case_de_texte(s[2], s[3]);
    if (dep == 0 || arr == 0) return -1;

    for (int i = limite_pile[0]; i < limite_pile[1]; i++) {
        if (pile_coups[i].dep != dep || pile_coups[i].arr != arr) continue;
        if (pile_coups[i].type <= EN_PASSANT) return i;
        // The first of the four promotion entries.
        return i + rang_promotion(s[4], lettres);
    }
    return -1;
}

int joue_texte(const char* texte, LETTRES_PROMOTION lettres) {
    if (!place_pour_un_coup()) return COUP_SANS_PLACE;
    const int m = verif_coup(texte, lettres);
    if (m == -1) return COUP_INCONNU;
    if (jouer_coup(m)) {
        dejouer_coup();
        return COUP_ROI_ATTAQUE;
    }
    return COUP_JOUE;
}

int reprend(int n) {
    if (n < 0 || nb_coups < n) return 0;
    for (int i = 0; i < n; i++) dejouer_coup();  // the move is read from the history
    // Keep the ply in range for the next generator.
    prof = 0;
    return 1;
}

void raccourcit_historique(int garder) {
    const int s = nb_coups - garder;
    if (garder < 0 || s <= 0) return;
    // The history is read at nb_coups - 1 for the en-passant square: the
    // new start takes the one the first kept position had.
    ep_depart = ep[s - 1];
    const int premier = nb_coups % 2 == 0 ? side : OPP(side);
    numero_depart += (s + (premier == NOIR ? 1 : 0)) / 2;
    memmove(coups, coups + s, garder * sizeof coups[0]);
    memmove(ep, ep + s, garder * sizeof ep[0]);
    memmove(regle_50, regle_50 + s, (garder + 1) * sizeof regle_50[0]);
    memmove(hash_code, hash_code + s, (garder + 1) * sizeof hash_code[0]);
    nb_coups = garder;
}

void nouvelle_cle_position() {
    hash_code[nb_coups] = init_hash_position() ^ (side == NOIR ? hash_side : 0);
}

int compte_coups_legaux() {
    genere_racine();
    int n = 0;
    for (int i = limite_pile[0]; i < limite_pile[1]; i++) n += coup_legal(i);
    return n;
}

int fin_sans_coup() {
    genere_racine();
    for (int i = limite_pile[0]; i < limite_pile[1]; i++) {
        const int legal = !jouer_coup(i);
        dejouer_coup();
        if (legal) return 0;
    }
    return atak(side, pos_roi[side]) ? FIN_MAT : FIN_PAT;
}

int fin_de_partie() {
    prof = 0;
    for (int i = 0; i < TAILLE_LIMITE - 1; i++) limite_pile[i] = 0;
    // Trying a move writes the history entry above nb_coups.
    if (!place_dans_histo()) return 0;
    const int sans_coup = fin_sans_coup();
    if (sans_coup) return sans_coup;
    if (regle_50[nb_coups] > 99) return FIN_CINQUANTE;
    // The evaluation sets the phase: 8 when neither side can mate.
    eval();
    return (repetition() == 3 ? FIN_REPETITION : 0) | (PHASE == 8 ? FIN_MATERIEL : 0);
}

int trouve_coup(const COUP& c) {
    genere_racine();
    for (int i = limite_pile[0]; i < limite_pile[1]; i++) {
        const COUP& g = pile_coups[i];
        if (g.dep == c.dep && g.arr == c.arr && g.type == c.type) return i;
    }
    return -1;
}

int texte_designe(const char* texte, const COUP& c, LETTRES_PROMOTION lettres) {
    for (int i = 0; i < 4; i++)
        if (texte[i] == '\0') return 0;
    if (case_de_texte(texte[0], texte[1]) != c.dep || case_de_texte(texte[2], texte[3]) != c.arr)
        return 0;
    if (c.type < PROMO_DAME) return 1;
    return c.type == PROMO_DAME + rang_promotion(texte[4], lettres);
}

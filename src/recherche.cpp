// Alpha-beta and quiescence search over the real board, null move, move
// ordering by picking, and the triangular best-line table.
#include "recherche.h"

#include <climits>

#include "analyse.h"
#include "eval.h"
#include "gencoups.h"
#include "globales.h"
#include "temps.h"

int foundPV;
int PAS_DE_NUL_MOVE;
int suite_vp;
COUP vp[101][101];
int longueur_vp[101];

// Ordering bonus of the previous iteration's move at this ply.
static constexpr int BONUS_VP = 10000000;
// History counters stop here so that neither they nor the best-line bonus
// added on top of them can overflow an int.
static constexpr int MHH_MAX = INT_MAX - BONUS_VP - 1;
// More pseudo-legal moves than one side can ever have in one position
// (64 squares times the 27 moves of a queen).
static constexpr int MAX_COUPS_POSITION = 64 * 27;

// 0 when this node could not make a move: the history needs one free entry
// above nb_coups per make, and the generator needs room for a full list.
static int place_pour_jouer() {
    return place_dans_histo() && limite_pile[prof] >= 0 &&
           limite_pile[prof] + MAX_COUPS_POSITION <= TAILLE_PILE;
}

static inline void bonus_historique(int mc) {
    int& h = mhh[pile_coups[mc].dep][pile_coups[mc].arr];
    h = (h > MHH_MAX - 10 * prof) ? MHH_MAX : h + 10 * prof;
}

void jouer_coup_nul() {
    etape_roi_sauf = -1;
    side = OPP(side);
}
void dejouer_coup_nul() { side = OPP(side); }

void tri_vp() {
    const int d0 = vp[0][prof].dep, a0 = vp[0][prof].arr;
    for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++) {
        if (pile_coups[i].dep == d0 && pile_coups[i].arr == a0) {
            pile_coups[i].val += BONUS_VP;
            suite_vp = 1;
            return;
        }
    }
    suite_vp = 0;
}

int meilleur_coup_suivant() {
    int best = DEJA_PRIS, mc = -1;
    for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++) {
        if (pile_coups[i].val > best) {
            best = pile_coups[i].val;
            mc = i;
        }
    }
    if (mc != -1) pile_coups[mc].val = DEJA_PRIS;
    return mc;
}

int lmr_valide(int x) {
    // The record first: the attack test is the costly one.
    const COUP& c = pile_coups[x];
    if (c.type == PRISE || c.type == EN_PASSANT) return 0;
    if (c.type > EN_PASSANT) return 0;
    if (c.piece_jouee == PION) return 0;
    if (atak(side, pos_roi[side])) return 0;
    return 1;
}

void copie_variante_principale(int x) {
    // The type goes with the squares, so that the line names a promotion's
    // piece; the ordering (tri_vp) reads the squares alone.
    vp[prof][prof].dep = pile_coups[x].dep;
    vp[prof][prof].arr = pile_coups[x].arr;
    vp[prof][prof].type = pile_coups[x].type;
    for (int i = prof + 1; i < longueur_vp[prof + 1]; i++) {
        vp[prof][i].dep = vp[prof + 1][i].dep;
        vp[prof][i].arr = vp[prof + 1][i].arr;
        vp[prof][i].type = vp[prof + 1][i].type;
    }
    longueur_vp[prof] = longueur_vp[prof + 1];
}

// Picking from one node's list. The first picks scan the list (a node
// often stops after one or two moves); past PICKS_PAR_BALAYAGE the moves
// left are put once in picking order, largest value first and, among equal
// values, lowest index first, which is the order the scans would give: the
// values of the moves not yet picked do not change while the node runs.
static constexpr int PICKS_PAR_BALAYAGE = 2;
static int ordre[TAILLE_PILE];  // per ply, in the index range of its list

struct SELECTION {
    int echec;  // whether the side to move is in check at this node
    int picks = 0;
    int suivant = 0, fin = 0;  // in ordre, once it is filled
};

static int coup_suivant(SELECTION& s) {
    if (s.picks < PICKS_PAR_BALAYAGE) {
        s.picks++;
        return meilleur_coup_suivant();
    }
    if (s.picks == PICKS_PAR_BALAYAGE) {
        s.picks++;
        const int premier = limite_pile[prof];
        int n = premier;
        for (int i = premier; i < limite_pile[prof + 1]; i++) {
            const int v = pile_coups[i].val;
            if (v <= DEJA_PRIS) continue;
            int j = n++;
            for (; j > premier && pile_coups[ordre[j - 1]].val < v; j--) ordre[j] = ordre[j - 1];
            ordre[j] = i;
        }
        s.suivant = premier;
        s.fin = n;
    }
    if (s.suivant == s.fin) return -1;
    const int mc = ordre[s.suivant++];
    pile_coups[mc].val = DEJA_PRIS;
    return mc;
}

// Picks the next move of the ply and makes it, skipping (and taking back)
// the moves that leave the mover's king attacked. Returns the move made, or
// -1 when the list is exhausted.
static int joue_coup_suivant(SELECTION& s) {
    for (;;) {
        const int mc = coup_suivant(s);
        if (mc == -1) return -1;
        if (!jouer_coup_recherche(mc, !s.echec)) {
            etape_roi_sauf = etape_courante();
            cle_roi_sauf = hash_code[nb_coups];
            return mc;
        }
        dejouer_coup_recherche();
    }
}

int quiesc(int alpha, int beta) {
    noeuds++;
    if (prof > prof_selective) prof_selective = prof;
    if (prof >= PROF_LIMITE || !place_pour_jouer()) return eval();
    if (noeuds % NOEUDS_PAR_CONTROLE == 0) controle_si_temps_depasse();
    longueur_vp[prof] = prof;

    const int v = eval();
    if (v >= beta) return beta;
    if (v > alpha) alpha = v;

    const int echec = atak(side, pos_roi[side]);
    if (echec)
        gen_coups();
    else
        gen_prises();
    if (suite_vp == 1) tri_vp();

    SELECTION s{echec};
    for (int mc; (mc = joue_coup_suivant(s)) != -1;) {
        const int val = -quiesc(-beta, -alpha);
        dejouer_coup_recherche();
        if (fin_recherche == 1) return 0;
        if (val >= beta) return beta;
        if (val > alpha) {
            bonus_historique(mc);
            alpha = val;
            meilleur[prof] = mc;
            copie_variante_principale(mc);
        }
    }
    return alpha;
}

// Whether the current position's key occurred earlier in the history, which
// is what "repetition() > 1" asks. Every half-move between two entries
// toggles the side-to-move term, so two keys an odd number of entries apart
// differ by that term plus the moves' own terms and can be equal only by a
// collision of random keys: only the entries an even distance back are
// compared. All of them are, back to the start: after position editing the
// older keys belong to other boards, so no irreversible move bounds the scan.
static bool deja_vue() {
    const int n = nb_coups < taille_histo ? nb_coups : taille_histo - 1;
    const U64 h = hash_code[n];
    for (int i = n - 2; i >= 0; i -= 2)
        if (hash_code[i] == h) return true;
    return false;
}

int alpha_beta(int alpha, int beta, int p, int nul_move) {
    compte_noeud();
    if (prof > prof_selective) prof_selective = prof;
    if (prof != 0 && deja_vue()) return 0;
    if (prof >= PROF_LIMITE || !place_pour_jouer()) return eval();
    if (p <= 0) return quiesc(alpha, beta);
    longueur_vp[prof] = prof;

    const int e = atak(side, pos_roi[side]);
    const int pe = e ? p + 1 : p;
    int valeur;

    if (nul_move == 1 && e == 0 && PAS_DE_NUL_MOVE == 0 && prof > 2) {
        jouer_coup_nul();
        valeur = -alpha_beta(-beta, -beta + 1, pe - 3, 0);
        dejouer_coup_nul();
        if (fin_recherche == 1) return 0;
        if (valeur >= beta) return beta;
    }

    int un_coup_legal = 0;
    gen_coups();
    if (suite_vp == 1) tri_vp();
    int coup_calcule = 0;
    const int d1 = pe - 1;
    const int racine = prof == 0;

    SELECTION s{e};
    for (int mc; (mc = joue_coup_suivant(s)) != -1;) {
        // Root moves outside "go searchmoves" are not searched.
        if (racine && racine_restreinte && racine_exclue[mc - limite_pile[0]]) {
            dejouer_coup_recherche();
            continue;
        }
        un_coup_legal = 1;
        if (racine && debut_coup_racine) debut_coup_racine(mc, coup_calcule + 1);
        const int lmr = lmr_valide(mc);

        if (coup_calcule == 0) {
            if (foundPV == 1) {
                valeur = -alpha_beta(-alpha - 1, -alpha, d1, 1);
                if (valeur > alpha && valeur < beta)
                    valeur = -alpha_beta(-beta, -alpha, d1, 1);
            } else {
                valeur = -alpha_beta(-beta, -alpha, d1, 1);
            }
        } else {
            // prof is already one deeper here: the node itself is at ply 2+.
            if (coup_calcule > 2 && lmr == 1 && prof > 2)
                valeur = -alpha_beta(-alpha - 1, -alpha, pe - 2, 1);
            else
                valeur = alpha + 1;
            if (valeur > alpha) {
                valeur = -alpha_beta(-alpha - 1, -alpha, d1, 1);
                if (valeur > alpha && valeur < beta)
                    valeur = -alpha_beta(-beta, -alpha, d1, 1);
            }
        }

        coup_calcule++;
        dejouer_coup_recherche();
        if (fin_recherche == 1) return 0;
        if (valeur >= beta) return beta;
        if (valeur > alpha) {
            bonus_historique(mc);
            foundPV = 1;
            alpha = valeur;
            meilleur[prof] = mc;
            copie_variante_principale(mc);
        }
    }

    if (un_coup_legal == 0) return e ? prof - 10000 : 0;
    return alpha;
}

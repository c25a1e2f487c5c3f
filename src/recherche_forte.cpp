// The strong search over the real board: makes and takes back moves with
// the search's maker, keeps its own ordering (table move, good captures,
// killers, history, bad captures) and never touches the classic search's
// tables.
#include "recherche_forte.h"

#include <climits>
#include <cstring>

#include "analyse.h"
#include "echange.h"
#include "eval.h"
#include "eval_forte.h"
#include "gencoups.h"
#include "globales.h"
#include "hash.h"
#include "horloge.h"
#include "niveau.h"
#include "parallele.h"
#include "reseau.h"
#include "table.h"
#include "temps.h"

thread_local int score_forte;

namespace {

constexpr int INFINI = 10001;
static_assert(EVAL_FORTE_MAX + 1000 <= SCORE_MAT_MIN, "evaluations stay clear of the mate scores");
constexpr int MAT = 10000;
// Last ply a node may be at: its children need a list of their own.
constexpr int PLY_MAX = PROF_LIMITE - 1;
constexpr int MAX_COUPS_POSITION = 64 * 27;

// Ordering keys, from first to last picked.
constexpr int CLE_TABLE = 1 << 30;
constexpr int CLE_BONNE_PRISE = 1 << 28;
constexpr int CLE_KILLER = 1 << 27;
constexpr int CLE_MAUVAISE_PRISE = -(1 << 26);
constexpr int CLE_SOUS_PROMOTION = -(1 << 27);
constexpr int PRIS = PRIS_FORTE;
constexpr int HISTOIRE_MAX = 16384;

// History of quiet moves by side (BLANC, NOIR) and squares of the mailbox's
// playing area (21 to 98): every search ages it all, so it holds no more
// than those.
constexpr int CASE_HISTOIRE_MIN = 21, NB_CASES_HISTOIRE = 98 - 21 + 1;
thread_local int historique[2][NB_CASES_HISTOIRE][NB_CASES_HISTOIRE];
inline int& histoire_de(int s, const COUP& c) {
    return historique[s - BLANC][c.dep - CASE_HISTOIRE_MIN][c.arr - CASE_HISTOIRE_MIN];
}
// Per thread, as everything the search writes (the table apart).
thread_local int killers[PROF_LIMITE + 1][2];
thread_local COUP ligne[PROF_LIMITE + 1][PROF_LIMITE + 1];
thread_local int longueur_ligne[PROF_LIMITE + 1];
thread_local int meilleur_racine;  // root move of the iteration under way, -1 until one is found
thread_local int code_racine;      // the previous iteration's best move, searched first
thread_local int fil_courant;      // 0 on the main thread, which alone reports root moves
// Root moves this thread leaves out, by index in the root list: those
// outside "go searchmoves", and on the main thread with several lines the
// first moves of the lines already found in the iteration. exclusions 0:
// none, and the root searches every move.
thread_local unsigned char exclu_racine[TAILLE_PILE_RACINE];
thread_local int exclusions;
inline bool exclu(int mc) { return exclusions && exclu_racine[mc - limite_pile[0]]; }

// Several best lines, on the main thread alone: each iteration searches
// the root once per line, leaving out the first moves of the lines found
// before it, each line in its own window.
struct LIGNE_MULTI {
    int score;
    int indice;  // its first move, in the root list
    int longueur;
    COUP coups[PROF_LIMITE + 1];
};
LIGNE_MULTI lignes_multi[LIGNES_MAX];  // the iteration's, in the order found
int rang_multi[LIGNES_MAX];            // their indices, best first
// The last completed iteration's lines, best first: scores and first moves.
int scores_multi[LIGNES_MAX], codes_multi[LIGNES_MAX], nb_multi;
// The search ended during a line after the first: the move played heads
// the iteration's first line.
int multi_coupee;

// Under a level (niveau.h): its limits for the search under way, and the
// last completed iteration's lines, best first, among which it chooses.
int niveau_en_cours;
PARAMETRES_NIVEAU niveau_recherche;
constexpr int LIGNES_NIVEAU_MAX = 8;
LIGNE_MULTI lignes_niveau[LIGNES_NIVEAU_MAX];
int nb_lignes_niveau;
// The line chosen under a level, when it is not the search's best.
const LIGNE_MULTI* ligne_choisie;

// Late-move reductions by depth and move number: 0.5 + ln d ln m / 2.5.
constexpr double ln(double x) {
    int k = 0;
    while (x > 2) {
        x /= 2;
        k++;
    }
    const double y = (x - 1) / (x + 1), y2 = y * y;
    double s = 0, t = y;
    for (int i = 1; i < 60; i += 2) {
        s += t / i;
        t *= y2;
    }
    return 2 * s + k * 0.6931471805599453;
}
struct TABLE_LMR {
    int r[64][64];
};
constexpr TABLE_LMR fait_lmr() {
    TABLE_LMR t{};
    for (int p = 1; p < 64; p++)
        for (int m = 1; m < 64; m++) t.r[p][m] = (int)(0.5 + ln(p) * ln(m) / 2.5);
    return t;
}
constexpr TABLE_LMR lmr = fait_lmr();

// Margins of futility pruning by depth, and how many quiet moves a shallow
// node searches before it drops the rest.
constexpr int MARGE_FUTILITE[4] = {0, 120, 220, 320};
constexpr int COUPS_CALMES_MAX[4] = {0, 6, 10, 16};

int place_pour_jouer() {
    return place_dans_histo() && limite_pile[prof] >= 0 &&
           limite_pile[prof] + MAX_COUPS_POSITION <= TAILLE_PILE;
}

inline bool tactique(const COUP& c) { return c.type == PRISE || c.type == EN_PASSANT || c.type >= PROMO_DAME; }
// The piece a capture takes (a pawn for en passant, none for a promotion
// without capture).
inline int victime(const COUP& c) { return c.type == EN_PASSANT ? PION : c.piece_prise; }

// Whether the position occurred earlier since the last irreversible move
// (a capture, a pawn move, or a null move of this search): the same board
// and side to move, and the same castling rights and en-passant square.
bool repetee() {
    const int n = nb_coups;
    const U64 h = hash_code[n];
    const int lim = regle_50[n] < n ? regle_50[n] : n;
    for (int i = 2; i <= lim; i += 2)
        if (hash_code[n - i] == h && meme_position_que(n - i)) return true;
    return false;
}

// Whether the side to move is mated: a mate given on the hundredth
// half-move without a capture or a pawn move is a mate, not a draw.
bool mat_sur_l_echiquier() {
    if (!roi_en_place(side) || !atak(side, pos_roi[side])) return false;
    if (!place_pour_jouer()) return false;
    gen_coups();
    for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++) {
        const int illegal = jouer_coup_recherche(i, 0);
        dejouer_coup_recherche();
        if (!illegal) return false;
    }
    return true;
}

// The null move: the other side to move on the same board, as a history
// entry of its own whose fifty-move count restarts, so that no position
// after it is ever taken for a repetition of one before it.
int jouer_nul() {
    if (!place_dans_histo()) return 0;
    const int n = nb_coups;
    hash_code[n + 1] = hash_code[n] ^ hash_side;
    regle_50[n + 1] = 0;
    ep[n] = 0;
    if (reseau_suivi) reseau_note_nul(hash_code[n + 1]);
    limite_pile[prof + 1] = limite_pile[prof];
    nb_coups = n + 1;
    prof++;
    side = OPP(side);
    return 1;
}

void dejouer_nul() {
    nb_coups--;
    prof--;
    side = OPP(side);
}

void note_coups(int code_table) {
    const int k0 = killers[prof][0], k1 = killers[prof][1];
    for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++) {
        COUP& c = pile_coups[i];
        const int code = code_coup(c);
        if (code == code_table) {
            c.val = CLE_TABLE;
        } else if (c.type >= PROMO_TOUR) {
            c.val = CLE_SOUS_PROMOTION;
        } else if (tactique(c)) {
            // Taken as good until picked: prochain() weighs the exchange
            // then, so a node cut off early never pays for the others.
            c.val = CLE_BONNE_PRISE + 16 * victime(c) - c.piece_jouee + (c.type == PROMO_DAME ? 128 : 0);
        } else if (code == k0) {
            c.val = CLE_KILLER;
        } else if (code == k1) {
            c.val = CLE_KILLER - 1;
        } else {
            c.val = histoire_de(side, c);
        }
    }
}

// Index of the best-keyed move not yet picked, or -1; its ordering key
// goes to *cle, as the move's own is spent. A capture keyed good that loses
// material by exchange goes down among the losing captures when it comes
// up, and the next best is taken: the order is the same as if every
// exchange had been weighed beforehand.
int prochain(int* cle) {
    for (;;) {
        int mc = -1, v = PRIS;
        for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++)
            if (pile_coups[i].val > v) {
                v = pile_coups[i].val;
                mc = i;
            }
        if (mc >= 0) {
            COUP& c = pile_coups[mc];
            if (v >= CLE_BONNE_PRISE && v < CLE_TABLE) {
                if (VALEUR_ECHANGE[victime(c)] < VALEUR_ECHANGE[c.piece_jouee] && echange(c) < 0) {
                    c.val = v - CLE_BONNE_PRISE + CLE_MAUVAISE_PRISE;
                    continue;
                }
            }
            c.val = PRIS;
        }
        *cle = v;
        return mc;
    }
}

void copie_ligne(int mc) {
    ligne[prof][prof] = pile_coups[mc];
    const int fin = longueur_ligne[prof + 1] > prof + 1 ? longueur_ligne[prof + 1] : prof + 1;
    for (int i = prof + 1; i < fin && i <= PROF_LIMITE; i++) ligne[prof][i] = ligne[prof + 1][i];
    longueur_ligne[prof] = fin;
}

void histoire(int s, const COUP& c, int bonus) {
    int& h = histoire_de(s, c);
    h += bonus - h * (bonus < 0 ? -bonus : bonus) / HISTOIRE_MAX;
}

// Whether a stored result settles a node searched with (alpha, beta).
inline bool coupe_table(const ENTREE_TABLE& t, int alpha, int beta) {
    const int b = t.borne_age & 3;
    return b == BORNE_EXACTE || (b == BORNE_BASSE && t.score >= beta) || (b == BORNE_HAUTE && t.score <= alpha);
}

int quiesc_forte(int alpha, int beta) {
    longueur_ligne[prof] = prof;
    compte_noeud();
    if (prof > prof_selective) prof_selective = prof;
    if (fin_recherche) return 0;
    if (prof >= PLY_MAX || !place_pour_jouer()) return eval_forte();
    const int echec = atak(side, pos_roi[side]);
    // The table ends a node outside the principal variation with any bound
    // stored for the position, gives its static evaluation and a move to
    // try first; the quiescence search stores its results at depth 0.
    const U64 cle_t = cle_table();
    ENTREE_TABLE t;
    const int connu = table_sonde(cle_t, prof, &t);
    if (connu && beta - alpha == 1 && coupe_table(t, alpha, beta)) return t.score;
    const int alpha_depart = alpha;
    int meilleur, statique = 0, code_meilleur = 0;
    if (echec) {
        meilleur = prof - MAT;
        gen_coups();
    } else {
        statique = connu ? t.eval : eval_forte();
        if (statique >= beta) {
            if (!connu) table_range(cle_t, prof, 0, BORNE_BASSE, statique, statique, 0);
            return statique;
        }
        if (statique > alpha) alpha = statique;
        meilleur = statique;
        gen_prises();
    }
    note_coups(connu ? t.coup : 0);
    int cle;
    for (int mc; (mc = prochain(&cle)) >= 0;) {
        const COUP& c = pile_coups[mc];
        if (!echec) {
            // Only the captures and queen promotions that do not lose
            // material, and that could still raise alpha.
            if (c.type >= PROMO_TOUR) continue;
            if (cle < CLE_BONNE_PRISE) continue;
            if (c.type != PROMO_DAME && statique + VALEUR_ECHANGE[victime(c)] + 200 <= alpha) continue;
        }
        if (jouer_coup_recherche(mc, !echec)) {
            dejouer_coup_recherche();
            continue;
        }
        const int v = -quiesc_forte(-beta, -alpha);
        dejouer_coup_recherche();
        if (fin_recherche) return 0;
        if (v > meilleur) {
            meilleur = v;
            if (v > alpha) {
                alpha = v;
                code_meilleur = code_coup(c);
                copie_ligne(mc);
                if (v >= beta) break;
            }
        }
    }
    if (!echec || meilleur != prof - MAT) {
        const int borne = meilleur >= beta ? BORNE_BASSE : meilleur > alpha_depart ? BORNE_EXACTE : BORNE_HAUTE;
        table_range(cle_t, prof, 0, borne, meilleur, statique, code_meilleur);
    }
    return meilleur;
}

int alpha_beta_forte(int alpha, int beta, int p, int nul_permis) {
    if (p <= 0) return quiesc_forte(alpha, beta);
    longueur_ligne[prof] = prof;
    compte_noeud();
    if (prof > prof_selective) prof_selective = prof;
    if (fin_recherche) return 0;
    const bool racine = prof == 0, pv = beta - alpha > 1;
    if (!racine) {
        if (repetee()) return 0;
        if (regle_50[nb_coups] >= 100) return mat_sur_l_echiquier() ? prof - MAT : 0;
        // No line from here can beat a mate already found nearer the root.
        if (alpha < prof - MAT) alpha = prof - MAT;
        if (beta > MAT - prof - 1) beta = MAT - prof - 1;
        if (alpha >= beta) return alpha;
        if (prof >= PLY_MAX || !place_pour_jouer()) return eval_forte();
    }
    const int echec = atak(side, pos_roi[side]);
    if (echec) p++;

    const U64 cle = cle_table();
    ENTREE_TABLE t;
    const int connu = table_sonde(cle, prof, &t);
    int code_table = connu ? t.coup : 0;
    if (racine && code_racine) code_table = code_racine;
    if (connu && !pv && t.prof >= p && coupe_table(t, alpha, beta)) return t.score;
    const int statique = echec ? 0 : connu ? t.eval : eval_forte();
    const int non_pions = suivi_nb[side][CAVALIER] + suivi_nb[side][FOU] + suivi_nb[side][TOUR] + suivi_nb[side][DAME];

    if (!pv && !echec && !racine && beta < SCORE_MAT_MIN && beta > -SCORE_MAT_MIN) {
        // Far enough above beta near the leaves: the opponent will not
        // catch up.
        if (p <= 6 && statique - 85 * p >= beta) return statique;
        // Razoring: so far below alpha near the leaves that only captures
        // could help; when they do not, the node is left.
        if (p <= 2 && statique + 250 * p < alpha) {
            const int q = quiesc_forte(alpha, alpha + 1);
            if (fin_recherche) return 0;
            if (q <= alpha) return q;
        }
        // Null move: a side that can pass and still be above beta is cut.
        // Not with pawns and king alone, where passing may be the best move
        // there is not (zugzwang).
        if (nul_permis && p >= 2 && statique >= beta && non_pions > 0 && jouer_nul()) {
            int r = 3 + p / 4 + ((statique - beta) / 200 < 3 ? (statique - beta) / 200 : 3);
            const int v = -alpha_beta_forte(-beta, -beta + 1, p - 1 - r, 0);
            dejouer_nul();
            if (fin_recherche) return 0;
            if (v >= beta) return v >= SCORE_MAT_MIN ? beta : v;
        }
    }

    gen_coups();
    note_coups(code_table);
    const bool futile = !pv && !echec && p <= 3 && statique + MARGE_FUTILITE[p] <= alpha &&
                        alpha < SCORE_MAT_MIN && alpha > -SCORE_MAT_MIN;
    const int alpha_depart = alpha;
    int meilleur = -INFINI, code_meilleur = 0, legaux = 0, calmes = 0;
    // The quiet moves searched before a cut-off lose history.
    int essais[64];
    int nb_essais = 0;
    const int s = side;
    int rang;
    for (int mc; (mc = prochain(&rang)) >= 0;) {
        const COUP& c = pile_coups[mc];
        const bool tac = tactique(c);
        const int code = code_coup(c);
        if (racine && exclu(mc)) continue;
        // Near the leaves, a capture that loses more than the depth allows
        // by exchange is not searched.
        if (!racine && !pv && !echec && tac && p <= 5 && rang < CLE_BONNE_PRISE && rang > CLE_SOUS_PROMOTION &&
            meilleur > -SCORE_MAT_MIN && echange(c) < -100 * p)
            continue;
        if (jouer_coup_recherche(mc, !echec)) {
            dejouer_coup_recherche();
            continue;
        }
        legaux++;
        if (racine && fil_courant == 0 && debut_coup_racine) debut_coup_racine(mc, legaux);
        if (!tac) calmes++;
        // Whether the move checks matters only for the quiet moves of a node
        // not in check (pruning and reductions leave the others alone).
        const int donne_echec = !tac && !echec && atak(side, pos_roi[side]);
        if (!racine && !tac && !echec && !donne_echec && meilleur > -SCORE_MAT_MIN && legaux > 1) {
            if (futile || (!pv && p <= 3 && calmes > COUPS_CALMES_MAX[p])) {
                dejouer_coup_recherche();
                continue;
            }
        }
        int v;
        if (legaux == 1) {
            v = -alpha_beta_forte(-beta, -alpha, p - 1, 1);
        } else {
            int r = 0;
            if (p >= 3 && !tac && !echec && !donne_echec && legaux > (pv ? 3 : 2)) {
                r = lmr.r[p < 64 ? p : 63][legaux < 64 ? legaux : 63];
                if (pv) r--;
                if (code == killers[prof][0] || code == killers[prof][1]) r--;
                if (histoire_de(s, c) > HISTOIRE_MAX / 2) r--;
                if (histoire_de(s, c) < -HISTOIRE_MAX / 2) r++;
                if (r > p - 2) r = p - 2;
                if (r < 0) r = 0;
            }
            v = -alpha_beta_forte(-alpha - 1, -alpha, p - 1 - r, 1);
            if (v > alpha && r > 0) v = -alpha_beta_forte(-alpha - 1, -alpha, p - 1, 1);
            if (v > alpha && v < beta) v = -alpha_beta_forte(-beta, -alpha, p - 1, 1);
        }
        dejouer_coup_recherche();
        if (fin_recherche) return 0;
        if (v > meilleur) {
            meilleur = v;
            if (v > alpha) {
                alpha = v;
                code_meilleur = code;
                copie_ligne(mc);
                if (racine) meilleur_racine = mc;
                if (v >= beta) {
                    if (!tac) {
                        const int bonus = p * p < 400 ? p * p : 400;
                        histoire(s, c, bonus);
                        for (int i = 0; i < nb_essais; i++) {
                            const COUP& q = pile_coups[essais[i]];
                            histoire(s, q, -bonus);
                        }
                        if (killers[prof][0] != code) {
                            killers[prof][1] = killers[prof][0];
                            killers[prof][0] = code;
                        }
                    }
                    break;
                }
            }
        }
        if (!tac && nb_essais < 64) essais[nb_essais++] = mc;
    }
    if (legaux == 0) return echec ? prof - MAT : 0;
    // A root that left moves out has no score of its own to store.
    if (racine && exclusions) return meilleur;
    const int borne = meilleur >= beta ? BORNE_BASSE : meilleur > alpha_depart ? BORNE_EXACTE : BORNE_HAUTE;
    table_range(cle, prof, p, borne, meilleur, statique, code_meilleur);
    return meilleur;
}

// Past what share of the time (per cent) the search does not start another
// iteration: more while the best move or the score is unsettled.
int part_du_temps(int change, int baisse) {
    int part = 50;
    if (change) part += 30;
    if (baisse) part += 20;
    return part < 95 ? part : 95;
}

// The soft limit of a clock (temps_doux) stretched or shrunk, in per cent:
// half as much again when the best move has just changed, a third more
// when the score has dropped, down to 70 % once the best move has held
// for six iterations in a row with the score steady. The hard limit
// (fin) still cuts.
int part_de_la_cible(int change, int baisse, int stable) {
    int part = 100;
    if (change) part += 50;
    if (baisse) part += 30;
    if (!change && !baisse && stable >= 6) part = 70;
    return part;
}

}  // namespace

const COUP* ligne_racine_forte(int* longueur) {
    if (ligne_choisie) {
        *longueur = ligne_choisie->longueur;
        return ligne_choisie->coups;
    }
    if (multi_coupee) {
        *longueur = lignes_multi[0].longueur;
        return lignes_multi[0].coups;
    }
    *longueur = longueur_ligne[0];
    return ligne[0];
}

void oublie_recherche_forte() {
    memset(historique, 0, sizeof historique);
    memset(killers, 0, sizeof killers);
}

int recherche_choisie = 0;

int choisit_recherche(int forte, int mo) {
    if (!forte) mo = 0;
    if (forte && mo <= 0) return 0;
    if (!table_taille(mo)) return 0;
    recherche_choisie = forte ? 1 : 0;
    return 1;
}

void reprend_recherche_classique() { recherche_choisie = 0; }

void nouvelle_partie_forte() {
    table_vide();
    oublie_recherche_forte();
    vide_pions_forte();
}

namespace {

// The root searched at depth d, in an aspiration window around centre,
// the score of the line it continues (the whole window before depth 4,
// and around a mate score), widened until the score falls inside it.
int cherche_racine(int d, int centre) {
    int delta = 20;
    int alpha = -INFINI, beta = INFINI;
    if (d >= 4 && centre > -SCORE_MAT_MIN && centre < SCORE_MAT_MIN) {
        alpha = centre - delta;
        beta = centre + delta;
    }
    int v;
    for (;;) {
        prof = 0;
        v = alpha_beta_forte(alpha, beta, d, 1);
        if (fin_recherche) break;
        if (v <= alpha && alpha > -INFINI) {
            alpha = delta > 400 ? -INFINI : v - delta;
        } else if (v >= beta && beta < INFINI) {
            beta = delta > 400 ? INFINI : v + delta;
        } else {
            break;
        }
        delta *= 2;
    }
    prof = 0;
    return v;
}

// The root moves left out for "go searchmoves" alone.
void exclusions_de_depart() {
    exclusions = racine_restreinte;
    const int n = limite_pile[1] - limite_pile[0];
    for (int i = 0; i < n && i < TAILLE_PILE_RACINE; i++) exclu_racine[i] = racine_restreinte && racine_exclue[i];
}

// Legal root moves not left out.
int coups_racine_possibles() {
    int n = 0;
    for (int i = limite_pile[0]; i < limite_pile[1]; i++)
        if (!exclu(i) && coup_legal(i)) n++;
    return n;
}

// Iterative deepening on this thread. The main thread (numero 0) reports
// its iterations and watches the clock; a helper searches every depth as
// well, reports nothing and runs until the main thread stops it (or it has
// found a mate, or reached the last depth). Helpers leave out no depth:
// what they find in the shared table at other moments is enough to send
// their trees apart, and on the benchmark set two threads reached the
// depths 1.7 times faster than one this way, against 1.35 when a helper
// left out one depth in two. Only the main thread finds
// several lines.
int iterations(FIN_ITERATION rapport, int numero) {
    fil_courant = numero;
    memset(killers, 0, sizeof killers);
    for (auto& s : historique)
        for (auto& l : s)
            for (int& h : l) h /= 4;
    code_racine = 0;
    exclusions_de_depart();
    int k = numero == 0 ? lignes_voulues : 1;
    // A level finds its own lines besides those shown.
    if (numero == 0 && niveau_en_cours && k < niveau_recherche.lignes) k = niveau_recherche.lignes;
    if (k > LIGNES_MAX) k = LIGNES_MAX;
    if (k > 1) k = coups_racine_possibles() < k ? coups_racine_possibles() : k;
    if (k < 1) k = 1;
    if (numero == 0) {
        multi_coupee = 0;
        nb_multi = 0;
        nb_lignes_niveau = 0;
    }
    int retenu = -1, score = 0, stable = 0;
    for (int d = 1;; d++) {
        prof_iteration = d;
        prof_selective = 0;
        int v = 0, j = 0;
        for (; j < k; j++) {
            meilleur_racine = -1;
            int centre = score;
            if (j > 0) {
                code_racine = j < nb_multi ? codes_multi[j] : 0;
                centre = j < nb_multi ? scores_multi[j] : 0;
            }
            v = cherche_racine(d, centre);
            if (fin_recherche || meilleur_racine < 0) break;
            if (k > 1) {
                LIGNE_MULTI& l = lignes_multi[j];
                l.score = v;
                l.indice = meilleur_racine;
                l.longueur = longueur_ligne[0];
                for (int i = 0; i < l.longueur; i++) l.coups[i] = ligne[0][i];
                exclu_racine[meilleur_racine - limite_pile[0]] = 1;
                exclusions = 1;
            }
        }
        if (k > 1) exclusions_de_depart();
        if (fin_recherche) {
            if (j > 0) {
                multi_coupee = 1;
                return lignes_multi[0].indice;
            }
            // A move that beat the first one in the unfinished iteration is
            // better than the last iteration's.
            if (meilleur_racine >= 0) return meilleur_racine;
            if (retenu >= 0) return retenu;
            // Cut before any root move was searched through: the table's
            // move for the root (an earlier search's, searched first by
            // this one) is worth more than the first move generated.
            ENTREE_TABLE t;
            if (table_sonde(cle_table(), 0, &t)) {
                const int i = coup_de_code(t.coup);
                if (i >= 0 && !exclu(i) && coup_legal(i)) return i;
            }
            for (int i = limite_pile[0]; i < limite_pile[1]; i++)
                if (!exclu(i) && coup_legal(i)) return i;
            return -1;
        }
        if (j == 0) return retenu;  // no legal move at the root
        if (k > 1) {
            // The lines, best first (a line found later may score higher
            // than one before it: the windows differ).
            for (int i = 0; i < j; i++) {
                int r = i;
                for (; r > 0 && lignes_multi[rang_multi[r - 1]].score < lignes_multi[i].score; r--)
                    rang_multi[r] = rang_multi[r - 1];
                rang_multi[r] = i;
            }
            nb_multi = j;
            for (int r = 0; r < j; r++) {
                const LIGNE_MULTI& l = lignes_multi[rang_multi[r]];
                scores_multi[r] = l.score;
                codes_multi[r] = code_coup(pile_coups[l.indice]);
            }
            if (niveau_en_cours) {
                nb_lignes_niveau = j < LIGNES_NIVEAU_MAX ? j : LIGNES_NIVEAU_MAX;
                for (int r = 0; r < nb_lignes_niveau; r++) lignes_niveau[r] = lignes_multi[rang_multi[r]];
            }
            meilleur_racine = lignes_multi[rang_multi[0]].indice;
            v = lignes_multi[rang_multi[0]].score;
        }
        const int change = retenu >= 0 && meilleur_racine != retenu;
        const int baisse = d > 1 && v < score - 30;
        stable = change ? 0 : stable + 1;
        retenu = meilleur_racine;
        code_racine = code_coup(pile_coups[retenu]);
        score = score_forte = v;
        if (rapport) {
            if (k == 1) {
                // Several lines asked for, one root move: still ranked.
                rapport(d, v, ligne[0], longueur_ligne[0], numero == 0 && lignes_voulues > 1 ? 1 : 0);
            } else {
                // Only the lines asked for are shown (a level may find more).
                const int montrees = j < lignes_voulues ? j : lignes_voulues;
                for (int r = 0; r < montrees; r++) {
                    const LIGNE_MULTI& l = lignes_multi[rang_multi[r]];
                    rapport(d, l.score, l.coups, l.longueur, lignes_voulues > 1 ? r + 1 : 0);
                }
            }
        }
        if (v > SCORE_MAT_MIN && MAT - v <= d) return retenu;
        if (v < -SCORE_MAT_MIN && MAT + v <= d) return retenu;
        // "go mate n": a mate in n moves or fewer ends the search.
        if (numero == 0 && mat_cherche > 0 && v > SCORE_MAT_MIN && (MAT - v + 1) / 2 <= mat_cherche)
            return retenu;
        if (numero != 0) {
            if (d >= PLY_MAX) return retenu;
            continue;
        }
        if (d >= prof_max || d >= PLY_MAX) return retenu;
        // A level's limits: its depth, and no new iteration past its nodes.
        if (niveau_en_cours && (d >= niveau_recherche.profondeur || noeuds_total() >= niveau_recherche.noeuds))
            return retenu;
        // The soft limit, when the search has a deadline at all: the
        // clock's target, or else a share of the budget when that is a
        // share of a clock (a fixed time per move is used whole).
        if (fin < INT64_MAX / 4) {
            const int64_t ecoule = get_ms() - debut;
            if (temps_doux > 0) {
                if (ecoule * 100 >= (int64_t)temps_doux * part_de_la_cible(change, baisse, stable))
                    return retenu;
            } else if (!temps_fixe && ecoule * 100 >= (fin - debut) * part_du_temps(change, baisse)) {
                return retenu;
            }
        }
    }
}

// The position a helper searches, taken by the main thread at the root.
COPIE_PARTIE depart_aides;

void travail_aide(int numero) {
    pose_partie(depart_aides);
    // As the driver does on the main thread: the sets first, then the
    // root list, generated the same way.
    suivi_reconstruit();
    gen_coups();
    noeuds = 0;
    iterations(nullptr, numero);
    suivi_actif = 0;
}

// Under a level, the move of one of the last completed iteration's lines,
// chosen by the level; m, the search's own, when it chooses the best (or
// has no lines to choose from: one legal move, or no iteration completed).
int choix_du_niveau(int m) {
    if (nb_lignes_niveau < 2) return m;
    int scores[LIGNES_NIVEAU_MAX];
    for (int r = 0; r < nb_lignes_niveau; r++) scores[r] = lignes_niveau[r].score;
    const int r = choisit_ligne(scores, nb_lignes_niveau, niveau_elo, hash_code[nb_coups]);
    if (r == 0) return m;
    ligne_choisie = &lignes_niveau[r];
    return lignes_niveau[r].indice;
}

}  // namespace

int recherche_forte(FIN_ITERATION rapport) {
    table_nouvelle_recherche();
    ligne_choisie = nullptr;
    niveau_en_cours = niveau_actif();
    if (niveau_en_cours) niveau_recherche = parametres_niveau(niveau_elo);
    // A level searches on the main thread alone: its nodes and its choice
    // are then the same from one run to the next.
    if (fils_recherche() > 1 && !niveau_en_cours) {
        copie_partie(&depart_aides);
        lance_aides(travail_aide);
    }
    int m = iterations(rapport, 0);
    attend_aides();
    if (niveau_en_cours && m >= 0) m = choix_du_niveau(m);
    niveau_en_cours = 0;
    return m;
}

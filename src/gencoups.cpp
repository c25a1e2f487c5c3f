// Pseudo-legal move generation into pile_coups at ply prof.
#include "gencoups.h"
#include "globales.h"
#include "analyse.h"

// Most moves one square can add to a list: a queen in the open has 27 (a
// pawn at most 12, a king 10). A square is generated only while that much
// room is left, so no list ever runs past the end of the stack.
static constexpr int PLACE_CASE = 27;

// En-passant target of the position, 0 when none; set by each generator.
static int case_ep;

static inline int PROMO(int x) { return side == BLANC ? x > 88 : x <= 30; }

int eval_rapide(int d, int a, int t) {
    if (t == PRISE) return 1000000 + 10 * echiquier[a] - echiquier[d];
    return mhh[d][a];
}

static inline void copie_coup(int d, int a) {
    COUP& c = pile_coups[num++];
    c.dep = d;
    c.arr = a;
    c.piece_jouee = echiquier[d];
    c.piece_prise = 0;
    c.type = NORMAL;
    c.ep = 0;
    c.val = mhh[d][a];
}

static inline void copie_prise(int d, int a) {
    COUP& c = pile_coups[num++];
    c.dep = d;
    c.arr = a;
    c.piece_jouee = echiquier[d];
    c.piece_prise = echiquier[a];
    c.type = PRISE;
    c.ep = 0;
    c.val = 1000000 + 10 * echiquier[a] - echiquier[d];
}

// Queen, rook, bishop, knight, in that order (move entry relies on it).
static inline void copie_promo(int d, int a) {
    const int prise = echiquier[a], v = mhh[d][a];
    for (int t = PROMO_DAME; t <= PROMO_CAVALIER; t++) {
        COUP& c = pile_coups[num++];
        c.dep = d;
        c.arr = a;
        c.piece_jouee = PION;
        c.piece_prise = prise;
        c.type = t;
        c.ep = 0;
        c.val = v;
    }
}

static inline void copie_roque(int d, int a, int t) {
    copie_coup(d, a);
    pile_coups[num - 1].type = t;
}

// The target must hold nothing and the pawn to take must stand behind it:
// a stale target (after a null move or an edited position) then never
// conjures a pawn out of nothing when the move is taken back.
static inline int prise_ep_possible(int t, int f) {
    return t == case_ep && echiquier[t] == VIDE && echiquier[t - f] == PION &&
           couleur[t - f] == OPP(side);
}

static inline void copie_ep(int d, int a) {
    copie_prise(d, a);  // val 999999: a capture of an empty square
    pile_coups[num - 1].type = EN_PASSANT;
    pile_coups[num - 1].piece_prise = PION;
}

// Captures by a pawn on both diagonals, and en passant.
static inline void prises_pion(int x, int f) {
    const int o = OPP(side);
    for (int k = 2; k <= 3; k++) {
        const int t = x + d_p[side][k];
        if (couleur[t] == o) {
            if (PROMO(t)) copie_promo(x, t);
            else copie_prise(x, t);
        } else if (prise_ep_possible(t, f)) {
            copie_ep(x, t);
        }
    }
}

static void gen_pion(int x) {
    const int f = d_p[side][1];
    const int t = x + f;
    if (echiquier[t] == VIDE) {
        if (PROMO(t)) {
            copie_promo(x, t);
        } else {
            copie_coup(x, t);
            if (jouee[x] == 0 && echiquier[t + f] == VIDE) {
                copie_coup(x, t + f);
                pile_coups[num - 1].ep = t;
            }
        }
    }
    prises_pion(x, f);
}

static void gen_piece(int x) {
    const int p = echiquier[x];
    const int o = OPP(couleur[x]);
    const int fin = v_dir[p][2];
    if (longue_portee[p]) {
        for (int k = v_dir[p][1]; k <= fin; k++) {
            const int dk = d[k];
            int t = x + dk;
            while (echiquier[t] == VIDE) {
                copie_coup(x, t);
                t += dk;
            }
            if (couleur[t] == o) copie_prise(x, t);
        }
    } else {
        for (int k = v_dir[p][1]; k <= fin; k++) {
            const int t = x + d[k];
            if (echiquier[t] == VIDE) copie_coup(x, t);
            else if (couleur[t] == o) copie_prise(x, t);
        }
    }
}

// Castling also needs the rook on its corner: an empty untouched corner
// (possible after position editing) must not put a rook on the board.
static void gen_roques(int x) {
    const int s = side;
    if (petit_roque[s] == 0 && jouee[x] == 0 && jouee[x + 3] == 0 && echiquier[x + 1] == VIDE &&
        echiquier[x + 2] == VIDE && echiquier[x + 3] == TOUR && couleur[x + 3] == s && !atak(s, x) &&
        !atak(s, x + 1) && !atak(s, x + 2))
        copie_roque(x, x + 2, PETIT_ROQUE);
    if (grand_roque[s] == 0 && jouee[x] == 0 && jouee[x - 4] == 0 && echiquier[x - 1] == VIDE &&
        echiquier[x - 2] == VIDE && echiquier[x - 3] == VIDE && echiquier[x - 4] == TOUR &&
        couleur[x - 4] == s && !atak(s, x) && !atak(s, x - 1) && !atak(s, x - 2))
        copie_roque(x, x - 2, GRAND_ROQUE);
}

static void gen_prises_pions(int x) {
    const int f = d_p[side][1];
    const int t = x + f;
    if (echiquier[t] == VIDE && PROMO(t)) copie_promo(x, t);
    prises_pion(x, f);
}

static void gen_prises_pieces(int x) {
    const int p = echiquier[x];
    const int o = OPP(couleur[x]);
    const int fin = v_dir[p][2];
    const int glisse = longue_portee[p];
    for (int k = v_dir[p][1]; k <= fin; k++) {
        const int dk = d[k];
        int t = x + dk;
        if (glisse)
            while (echiquier[t] == VIDE) t += dk;
        if (couleur[t] == o) copie_prise(x, t);
    }
}

// One pass over the squares, rank 1 to 8, file a to h, for the full list
// or for the tactical moves only. Nothing is generated at a ply outside
// the list bounds.
template <bool PRISES_SEULES>
static void genere() {
    if ((unsigned)prof >= (unsigned)(TAILLE_LIMITE - 1)) return;
    case_ep = (nb_coups > 0 && nb_coups <= TAILLE_HISTO) ? ep[nb_coups - 1] : 0;
    num = limite_pile[prof];
    for (int r = 21; r <= 91; r += 10)
        for (int x = r; x < r + 8; x++) {
            if (couleur[x] != side) continue;
            if (num > TAILLE_PILE - PLACE_CASE) goto plein;
            if constexpr (PRISES_SEULES) {
                if (echiquier[x] == PION) gen_prises_pions(x);
                else gen_prises_pieces(x);
            } else {
                switch (echiquier[x]) {
                    case PION: gen_pion(x); break;
                    case ROI:
                        gen_roques(x);
                        gen_piece(x);
                        break;
                    default: gen_piece(x); break;
                }
            }
        }
plein:
    limite_pile[prof + 1] = num;
}

void gen_coups() { genere<false>(); }

void gen_prises() { genere<true>(); }

// Pseudo-legal move generation into pile_coups at ply prof.
#include "gencoups.h"
#include "globales.h"
#include "analyse.h"
#include "eval.h"

// Most moves one square can add to a list: a queen in the open has 27 (a
// pawn at most 12, a king 10). A square is generated only while that much
// room is left, so no list ever runs past the end of the stack.
static constexpr int PLACE_CASE = 27;

int eval_rapide(int d, int a, int t) {
    if (t == PRISE) return 1000000 + 10 * echiquier[a] - echiquier[d];
    return mhh[d][a];
}

// The records are written through a pointer held in a local of the
// generator, and the side to move is passed along: kept out of globals,
// neither has to be read again after every record stored.

static inline COUP* ecrit(COUP* w, int d, int a, int p, int prise, int type, int ep, int val) {
    *w = COUP{d, a, p, prise, type, ep, val};
    return w + 1;
}

// Quiet move of the piece p from d to a (also castling, with its type,
// and the double push, with the square it passes over).
static inline COUP* copie_coup(COUP* w, int d, int a, int p, int type = NORMAL, int ep = 0) {
    return ecrit(w, d, a, p, 0, type, ep, mhh[d][a]);
}

static inline COUP* copie_prise(COUP* w, int d, int a, int p) {
    const int prise = echiquier[a];
    return ecrit(w, d, a, p, prise, PRISE, 0, 1000000 + 10 * prise - p);
}

// Queen, rook, bishop, knight, in that order (move entry relies on it).
static inline COUP* copie_promo(COUP* w, int d, int a) {
    const int prise = echiquier[a], v = mhh[d][a];
    for (int t = PROMO_DAME; t <= PROMO_CAVALIER; t++) w = ecrit(w, d, a, PION, prise, t, 0, v);
    return w;
}

// A capture of the empty target square, so its value is 999999.
static inline COUP* copie_ep(COUP* w, int d, int a) {
    return ecrit(w, d, a, PION, PION, EN_PASSANT, 0, 1000000 + 10 * VIDE - PION);
}

static inline int PROMO(int s, int x) { return s == BLANC ? x > 88 : x <= 30; }

// Pawn moves of side s from x: the push (or its four promotions) and the
// double push unless PRISES_SEULES keeps only the promotions, then the two
// diagonals. An en-passant target must hold nothing and the pawn to take
// must stand behind it: a stale target (after a null move or an edited
// position) then never conjures a pawn out of nothing when the move is
// taken back.
template <bool PRISES_SEULES>
static inline COUP* gen_pion(COUP* w, int x, int s, int case_ep) {
    const int o = OPP(s);
    const int f = d_p[s][1];
    const int t = x + f;
    if (echiquier[t] == VIDE) {
        if (PROMO(s, t)) {
            w = copie_promo(w, x, t);
        } else if (!PRISES_SEULES) {
            w = copie_coup(w, x, t, PION);
            if (jouee[x] == 0 && echiquier[t + f] == VIDE) w = copie_coup(w, x, t + f, PION, NORMAL, t);
        }
    }
    for (int k = 2; k <= 3; k++) {
        const int a = x + d_p[s][k];
        if (couleur[a] == o) {
            if (PROMO(s, a)) w = copie_promo(w, x, a);
            else w = copie_prise(w, x, a, PION);
        } else if (a == case_ep && echiquier[a] == VIDE && echiquier[a - f] == PION &&
                   couleur[a - f] == o) {
            w = copie_ep(w, x, a);
        }
    }
    return w;
}

// Moves of the piece p on x along the steps d[k0..k1], nearest squares
// first; a slider walks each line to the first piece, which it takes when
// it is an enemy.
template <bool PRISES_SEULES, bool GLISSE>
static inline COUP* gen_lignes(COUP* w, int x, int p, int o, int k0, int k1) {
    for (int k = k0; k <= k1; k++) {
        const int dk = d[k];
        int t = x + dk;
        if (GLISSE) {
            for (; echiquier[t] == VIDE; t += dk)
                if (!PRISES_SEULES) w = copie_coup(w, x, t, p);
        } else if (echiquier[t] == VIDE) {
            if (!PRISES_SEULES) w = copie_coup(w, x, t, p);
            continue;
        }
        if (couleur[t] == o) w = copie_prise(w, x, t, p);
    }
    return w;
}

// Castling also needs the rook on its corner: an empty untouched corner
// (possible after position editing) must not put a rook on the board.
static COUP* gen_roques(COUP* w, int x, int s) {
    if (petit_roque[s] == 0 && jouee[x] == 0 && jouee[x + 3] == 0 && echiquier[x + 1] == VIDE &&
        echiquier[x + 2] == VIDE && echiquier[x + 3] == TOUR && couleur[x + 3] == s && !atak(s, x) &&
        !atak(s, x + 1) && !atak(s, x + 2))
        w = copie_coup(w, x, x + 2, ROI, PETIT_ROQUE);
    if (grand_roque[s] == 0 && jouee[x] == 0 && jouee[x - 4] == 0 && echiquier[x - 1] == VIDE &&
        echiquier[x - 2] == VIDE && echiquier[x - 3] == VIDE && echiquier[x - 4] == TOUR &&
        couleur[x - 4] == s && !atak(s, x) && !atak(s, x - 1) && !atak(s, x - 2))
        w = copie_coup(w, x, x - 2, ROI, GRAND_ROQUE);
    return w;
}

// The moves of side s's piece on x (o the other side). Inlined into both
// loops of the generator: a call per piece costs more than the piece.
template <bool PRISES_SEULES>
[[gnu::always_inline]] static inline COUP* coups_de(COUP* w, int x, int s, int o, int case_ep) {
    switch (echiquier[x]) {
        case PION: return gen_pion<PRISES_SEULES>(w, x, s, case_ep);
        case CAVALIER: return gen_lignes<PRISES_SEULES, false>(w, x, CAVALIER, o, 9, 16);
        case FOU: return gen_lignes<PRISES_SEULES, true>(w, x, FOU, o, 5, 8);
        case TOUR: return gen_lignes<PRISES_SEULES, true>(w, x, TOUR, o, 1, 4);
        case DAME: return gen_lignes<PRISES_SEULES, true>(w, x, DAME, o, 1, 8);
        case ROI:
            if (!PRISES_SEULES) w = gen_roques(w, x, s);
            return gen_lignes<PRISES_SEULES, false>(w, x, ROI, o, 1, 8);
        default: return w;
    }
}

// Captures of the slider p on bit b along the steps d[k0..k1], from the
// occupied squares occ: the first piece on each line, taken when it is an
// enemy; the same records, in the same order, as the board walk.
static inline COUP* prises_lignes(COUP* w, int b, int p, int o, int k0, int k1, U64 occ) {
    const int x = case_de_bit[b];
    for (int k = k0; k <= k1; k++) {
        const U64 r = rayon[b][k] & occ;
        if (!r) continue;
        const int t = case_de_bit[d[k] > 0 ? __builtin_ctzll(r) : 63 - __builtin_clzll(r)];
        if (couleur[t] == o) w = copie_prise(w, x, t, p);
    }
    return w;
}

// The tactical moves of side s's piece on bit b during a search, sliders
// read from the occupied squares occ; a knight or king with no enemy piece
// (adv) in reach has none.
static inline COUP* prises_de(COUP* w, int b, int s, int o, int case_ep, U64 occ, U64 adv) {
    const int x = case_de_bit[b];
    switch (echiquier[x]) {
        case CAVALIER:
            if (!(sauts_cavalier[b] & adv)) return w;
            return coups_de<true>(w, x, s, o, case_ep);
        case ROI:
            if (!(voisins_roi[b] & adv)) return w;
            return coups_de<true>(w, x, s, o, case_ep);
        case FOU: return prises_lignes(w, b, FOU, o, 5, 8, occ);
        case TOUR: return prises_lignes(w, b, TOUR, o, 1, 4, occ);
        case DAME: return prises_lignes(w, b, DAME, o, 1, 8, occ);
        default: return coups_de<true>(w, x, s, o, case_ep);
    }
}

// One pass over the side's pieces, rank 1 to 8, file a to h, for the full
// list or for the tactical moves only (the same list without quiet moves,
// double pushes and castling). During a search the pieces come from the
// sets the search keeps, in the same square order; otherwise from the
// board. Nothing is generated at a ply outside the list bounds.
template <bool PRISES_SEULES>
static void genere() {
    if ((unsigned)prof >= (unsigned)(TAILLE_LIMITE - 1)) return;
    const int s = side, o = OPP(s);
    const int case_ep = (nb_coups > 0 && nb_coups <= taille_histo) ? ep[nb_coups - 1] : ep_depart;
    COUP* w = pile_coups + limite_pile[prof];
    COUP* const plein = pile_coups + (TAILLE_PILE - PLACE_CASE);
    if (suivi_actif && (s == BLANC || s == NOIR)) {
        const U64* const e = suivi_pieces[s];
        const U64 miens = e[PION] | e[CAVALIER] | e[FOU] | e[TOUR] | e[DAME] | e[ROI];
        if (PRISES_SEULES) {
            const U64* const a = suivi_pieces[o];
            const U64 adv = a[PION] | a[CAVALIER] | a[FOU] | a[TOUR] | a[DAME] | a[ROI];
            for (U64 m = miens; m; m &= m - 1) {
                if (w > plein) break;
                w = prises_de(w, __builtin_ctzll(m), s, o, case_ep, miens | adv, adv);
            }
        } else {
            for (U64 m = miens; m; m &= m - 1) {
                if (w > plein) break;
                w = coups_de<PRISES_SEULES>(w, case_de_bit[__builtin_ctzll(m)], s, o, case_ep);
            }
        }
    } else {
        for (int r = 21; r <= 91; r += 10)
            for (int x = r; x < r + 8; x++) {
                if (couleur[x] != s) continue;
                if (w > plein) goto fin;
                w = coups_de<PRISES_SEULES>(w, x, s, o, case_ep);
            }
    }
fin:
    limite_pile[prof + 1] = (int)(w - pile_coups);
}

void gen_coups() { genere<false>(); }

void gen_prises() { genere<true>(); }

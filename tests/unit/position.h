// Test helpers: set up a position from a FEN-like string and find a move
// in the root list by its coordinate text.
#ifndef NELK_TEST_POSITION_H
#define NELK_TEST_POSITION_H

#include <cstring>
#include "definitions.h"
#include "globales.h"
#include "inits.h"
#include "hash.h"
#include "gencoups.h"
#include "analyse.h"

// Square of "e4"-style text, or 0 when it names no playing square.
inline int case_de(const char* s) {
    if (s[0] < 'a' || s[0] > 'h' || s[1] < '1' || s[1] > '8') return 0;
    return 10 * (s[1] - '0') + 11 + (s[0] - 'a');
}

// 1 when a piece of code p and colour c on square s has never moved by the
// rules of position editing (pawns on their second rank, pieces on their
// initial squares).
inline int case_depart(int p, int c, int s) {
    int r = s / 10 - 1;  // rank 1..8
    int f = s % 10 - 1;  // file 0..7
    if (p == PION) return r == (c == BLANC ? 2 : 7);
    if (r != (c == BLANC ? 1 : 8)) return 0;
    return init_pieces[f] == p;
}

// Resets the game, then places the pieces of a FEN piece-placement field
// followed by the side to move ("4k3/8/8/8/8/8/8/4K2R w"; "b" for black).
// nb_coups, prof and limite_pile[0] are 0 afterwards, and hash_code[0] is
// the key of the placed position.
inline void pose_position(const char* fen) {
    init();
    for (int s = 21; s <= 98; s++) {
        if (!case_valide(s)) continue;
        echiquier[s] = 0;
        couleur[s] = 0;
        jouee[s] = 0;
    }
    pos_roi[1] = pos_roi[2] = 0;
    int rang = 8, col = 0;
    const char* p = fen;
    for (; *p && *p != ' '; p++) {
        char ch = *p;
        if (ch == '/') { rang--; col = 0; continue; }
        if (ch >= '1' && ch <= '8') { col += ch - '0'; continue; }
        const char* lettres = "PNBRQK";
        const char* q = strchr(lettres, ch >= 'a' ? ch - 32 : ch);
        if (!q || rang < 1 || col > 7) continue;
        int piece = (int)(q - lettres) + 1;
        int c = ch >= 'a' ? NOIR : BLANC;
        int s = 10 * rang + 11 + col;
        echiquier[s] = piece;
        couleur[s] = c;
        if (piece == ROI) pos_roi[c] = s;
        col++;
    }
    for (int s = 21; s <= 98; s++)
        if (case_valide(s) && couleur[s])
            jouee[s] = case_depart(echiquier[s], couleur[s], s) ? 0 : 1;
    while (*p == ' ') p++;
    side = (*p == 'b') ? NOIR : BLANC;
    petit_roque[1] = petit_roque[2] = 0;
    grand_roque[1] = grand_roque[2] = 0;
    nb_coups = 0;
    prof = 0;
    limite_pile[0] = 0;
    hash_code[0] = init_hash_position();
    if (side == NOIR) hash_code[0] ^= hash_side;
}

// Like the front ends' move entry: sets ply 0, generates the moves of the
// side to move and returns the stack index of the first one matching
// "e2e4" (a fifth letter q, r, b or n picks the promotion), or -1.
inline int trouve_coup(const char* texte) {
    if (strlen(texte) < 4) return -1;
    int dep = case_de(texte), arr = case_de(texte + 2);
    int promo = 0;
    switch (texte[4]) {
        case 'q': promo = PROMO_DAME; break;
        case 'r': promo = PROMO_TOUR; break;
        case 'b': promo = PROMO_FOU; break;
        case 'n': promo = PROMO_CAVALIER; break;
        default: break;
    }
    prof = 0;
    limite_pile[0] = 0;
    gen_coups();
    for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++) {
        const COUP& c = pile_coups[i];
        if (c.dep != dep || c.arr != arr) continue;
        if (promo && c.type != promo) continue;
        return i;
    }
    return -1;
}

// The key of the current position from its definition: pieces, the side
// term when black is to move, the castlings made on this line and one
// en-passant term per en-passant capture made on it.
inline U64 cle_complete() {
    U64 h = init_hash_position();
    if (side == NOIR) h ^= hash_side;
    for (int k = 1; k <= 2; k++) {
        if (petit_roque[k]) h ^= hash_petit_roque[k];
        if (grand_roque[k]) h ^= hash_grand_roque[k];
    }
    for (int n = 0; n < nb_coups; n++)
        if (coups[n].pile_coups.type == EN_PASSANT) h ^= hash_ep[coups[n].pile_coups.arr];
    return h;
}

// Positions rich in castling, en passant, promotions and pins.
inline const char* const POSITIONS_VARIEES[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w",
    "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b",
};

// Calls f() at the current position and at every position of the legal
// move tree of depth p below it, making and unmaking the moves.
template <class F>
inline void parcours(int p, F&& f) {
    f();
    if (p <= 0) return;
    gen_coups();
    for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++) {
        if (!jouer_coup(i)) parcours(p - 1, f);
        dejouer_coup();
    }
}

#endif

// MT19937-64 and the Zobrist keys of positions.
#ifndef NELK_HASH_H
#define NELK_HASH_H

#include "definitions.h"

extern U64 hash_table[7][3][120];
extern U64 hash_ep[120];
extern U64 hash_petit_roque[3];
extern U64 hash_grand_roque[3];
extern U64 hash_side;

void init_genrand64(U64 seed);
void init_by_array64(U64 init_key[], U64 key_length);
U64 genrand64_int64();

// Seeds the generator with the fixed array and draws every key; later calls
// keep the keys and leave the generator as the first one left it.
void init_hash_table();
// Piece part of the key of the position on the board.
U64 init_hash_position();
// Key after move x of pile_coups is made from the position keyed y
// (without the side-to-move term). Reads the board before the move.
U64 maj_hash_position(U64 y, int x);

// The same update from the move's parts, for a maker that has them at
// hand: side s moves the piece p from dep to arr, where prise stands (both
// read before the move), with the given move type. Always inlined: it runs
// at every make, and left to itself the link keeps it a call in the
// console program.
[[gnu::always_inline]] inline U64 cle_apres_coup(U64 y, int dep, int arr, int type, int s, int p, int prise) {
    const int o = OPP(s);
    switch (type) {
        case NORMAL:
            return y ^ hash_table[p][s][dep] ^ hash_table[p][s][arr];
        case PRISE:
            return y ^ hash_table[prise][o][arr] ^ hash_table[p][s][dep] ^ hash_table[p][s][arr];
        case PETIT_ROQUE:
            return y ^ hash_table[ROI][s][dep] ^ hash_table[ROI][s][arr] ^ hash_table[TOUR][s][dep + 3] ^
                   hash_table[TOUR][s][dep + 1] ^ hash_petit_roque[s];
        case GRAND_ROQUE:
            return y ^ hash_table[ROI][s][dep] ^ hash_table[ROI][s][arr] ^ hash_table[TOUR][s][dep - 4] ^
                   hash_table[TOUR][s][dep - 1] ^ hash_grand_roque[s];
        case EN_PASSANT:
            return y ^ hash_table[PION][o][arr - d_p[s][1]] ^ hash_table[PION][s][dep] ^
                   hash_table[PION][s][arr] ^ hash_ep[arr];
        case PROMO_DAME:
        case PROMO_TOUR:
        case PROMO_FOU:
        case PROMO_CAVALIER:
            // Piece code of the promoted piece: 5, 4, 3, 2 for types 5..8.
            return y ^ hash_table[prise][o][arr] ^ hash_table[PION][s][dep] ^ hash_table[10 - type][s][arr];
        default:
            return y;
    }
}

#endif

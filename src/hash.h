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

// Seeds the generator with the fixed array and draws every key.
void init_hash_table();
// Piece part of the key of the position on the board.
U64 init_hash_position();
// Key after move x of pile_coups is made from the position keyed y
// (without the side-to-move term). Reads the board before the move.
U64 maj_hash_position(U64 y, int x);

#endif

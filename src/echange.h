// Static exchange evaluation: what a capture wins once every piece that
// can take back on its square has had its turn, cheapest first.
#ifndef NELK_ECHANGE_H
#define NELK_ECHANGE_H

#include "definitions.h"

// Piece values of the exchange, by piece code (the king's outweighs all).
inline constexpr int VALEUR_ECHANGE[7] = {0, 100, 325, 325, 500, 975, 20000};

// Material the side to move wins, in centipawns, by the capture (or any
// move) c from the current position when both sides then take on c.arr as
// long as it pays. A promotion counts its new piece.
int echange(const COUP& c);

#endif

// The strong search's evaluation: material and piece squares, mobility,
// king safety, pawn structure (kept in a pawn hash), bishop pair and rooks
// on open files, tapered between middle game and end game.
#ifndef NELK_EVAL_FORTE_H
#define NELK_EVAL_FORTE_H

// Score of the position on the board for the side to move, in centipawns,
// never beyond EVAL_FORTE_MAX either way. Reads the search's piece sets
// when they are kept (suivi_actif), else the board.
int eval_forte();
// Bound of the evaluation: well short of the mate scores (from 9000 up),
// so that no pile of pieces is ever taken for a mate, by the search or by
// its table.
constexpr int EVAL_FORTE_MAX = 8000;

// Forgets the pawn hash (a new game).
void vide_pions_forte();

#endif

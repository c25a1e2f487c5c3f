// The strong search's evaluation: material and piece squares, mobility,
// king safety, pawn structure (kept in a pawn hash), bishop pair and rooks
// on open files, tapered between middle game and end game.
#ifndef NELK_EVAL_FORTE_H
#define NELK_EVAL_FORTE_H

// Score of the position on the board for the side to move, in centipawns.
// Reads the search's piece sets when they are kept (suivi_actif), else
// the board.
int eval_forte();

// Forgets the pawn hash (a new game).
void vide_pions_forte();

#endif

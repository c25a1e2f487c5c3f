// Pseudo-legal move generation into pile_coups at ply prof.
#ifndef NELK_GENCOUPS_H
#define NELK_GENCOUPS_H

// All pseudo-legal moves of the side to move (castling fully checked).
void gen_coups();
// Captures, en-passant captures and promotions only.
void gen_prises();
// Ordering value of a move from d to a of type t, read before the move.
int eval_rapide(int d, int a, int t);

#endif

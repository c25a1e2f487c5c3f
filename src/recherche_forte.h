// The strong search: principal-variation alpha-beta over a transposition
// table, with null move, late-move reductions, futility pruning, killer
// moves and history, exchange-pruned quiescence, aspiration windows, and
// a soft and a hard time limit.
#ifndef NELK_RECHERCHE_FORTE_H
#define NELK_RECHERCHE_FORTE_H

#include <climits>

#include "definitions.h"

// What the strong search reports after each completed iteration: its depth,
// score, and best line (moves of the search, checked by whoever prints it).
// With several lines asked for (lignes_voulues), each line is reported in
// turn, best first, multipv its rank from 1; with one, multipv is 0.
typedef void (*FIN_ITERATION)(int profondeur, int score, const COUP* ligne, int longueur, int multipv);

// Iterative deepening from the position on the board, whose moves are the
// list of ply 0, with the clock, the deadline fin and the node count set
// up by the driver and the piece sets kept (suivi_actif). Returns the index
// in the root list of the move to play, or -1 when there is none. The
// driver's lignes_voulues, racine_restreinte and mat_cherche are followed.
int recherche_forte(FIN_ITERATION rapport);

// The best line at the root of the last iteration begun (complete or
// not), longueur moves of the search's own, unchecked: the move returned
// from an unfinished iteration heads it.
const COUP* ligne_racine_forte(int* longueur);

// Forgets what the search learnt in this game (killers, history); the
// table is cleared apart.
void oublie_recherche_forte();

// Which search the engine runs: 0 the classic one, 1 the strong one. Set
// by the front ends through choisit_recherche; read by the driver.
extern int recherche_choisie;
// Chooses the strong search with a table of mo megabytes, or (forte 0) the
// classic search, which gives the table back. Returns 1 when done; 0 when
// the table cannot have that size (see table_taille), and nothing changes.
int choisit_recherche(int forte, int mo);
// Chooses the classic search and keeps the table in place: a loop started
// again in the same process then finds it at the size it asks for, without
// allocating and touching fresh memory.
void reprend_recherche_classique();
// A new game: the table, the history and the pawn hash are forgotten.
void nouvelle_partie_forte();

// The mark of a move already picked at its ply (the root included), in
// the move's val: read by the search status to count the root moves left.
constexpr int PRIS_FORTE = INT_MIN;

// Score of the last completed iteration, and the moves of the search's
// best line at the root (for tests and the benchmark).
extern thread_local int score_forte;

#endif

// Move text, board display, best-line printing and the game-end check.
#ifndef NELK_INTERFACE_H
#define NELK_INTERFACE_H

#include <cstdint>

#include "definitions.h"

char* move_str(COUP c);
void affiche_echiquier();
void affiche_resultat();
void affichage_meilleure_suite();

// A move as UCI writes it: from- and to-square, castling as the king's
// move, a promotion with its English letter (q, r, b, n); 6 characters
// with the terminating zero.
void texte_uci(const COUP& c, char t[6]);
// UCI's line for a completed iteration of the given depth: score (in
// centipawns, or in moves to mate), nodes, speed, milliseconds and the
// best line.
void affiche_info_uci(int profondeur, int score, uint64_t noeuds, int64_t ms);

#endif

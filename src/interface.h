// Move text, board display, best-line printing and the game-end check.
#ifndef NELK_INTERFACE_H
#define NELK_INTERFACE_H

#include "definitions.h"

char* move_str(COUP c);
void affiche_echiquier();
// The result of a game that has ended (fin_de_partie's bits), as the
// console and XBoard print it: one line per reason; nothing for 0.
void affiche_fin(int fin);
// The game's end in the current position, checked and printed.
void affiche_resultat();
// The search's header, printed by the console and XBoard when a search
// (not a book move) starts.
void affiche_entete_recherche();
// A best line as the console and XBoard print it: each move's squares and
// two blanks, then the end of the line. The console shows no promotion
// letter; XBoard (promotions 1) adds the piece's English letter, so that
// the line names the move the engine plays.
void affichage_meilleure_suite(const COUP* ligne, int longueur, int promotions = 0);

// A move as UCI writes it: from- and to-square, castling as the king's
// move, a promotion with its English letter (q, r, b, n); 6 characters
// with the terminating zero.
void texte_uci(const COUP& c, char t[6]);

#endif

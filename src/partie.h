// The game as the front ends change it: moves given as text, takebacks,
// and the room left in the game history. One set of rules for every
// front end; each prints its own answers.
#ifndef NELK_PARTIE_H
#define NELK_PARTIE_H

#include "definitions.h"

// Room in the history for one more game move and the game-end check that
// follows it (each make writes the entry after the current one).
int place_pour_un_coup();

// What joue_texte did.
enum { COUP_JOUE, COUP_INCONNU, COUP_ROI_ATTAQUE, COUP_SANS_PLACE };

// Plays the move of the side to move named by texte in coordinate
// notation ("e2e4", a promotion followed by d, t, f or c; any other letter
// gives a queen). Anything but COUP_JOUE leaves the game as it was.
int joue_texte(const char* texte);

// Takes back the last n half-moves; when the game holds fewer, nothing
// changes and 0 is returned.
int reprend(int n);

// Keeps only the last `garder` half-moves of the history (the game's start
// moves up to the position then): the game goes on with room for more,
// and every position a repetition can come back to is still there when
// `garder` covers the fifty-move window.
void raccourcit_historique(int garder);

// Number of legal moves of the side to move; the ply-0 list is left on the
// move stack.
int compte_coups_legaux();

// Index in a fresh ply-0 list of the move with the squares and type of c,
// or -1.
int trouve_coup(const COUP& c);

// Whether texte (coordinate notation, as joue_texte reads it) names move c.
int texte_designe(const char* texte, const COUP& c);

#endif

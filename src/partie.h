// The game as the front ends change it: moves given as text, takebacks,
// and the room left in the game history. One set of rules for every
// front end; each prints its own answers.
#ifndef NELK_PARTIE_H
#define NELK_PARTIE_H

#include "definitions.h"

// Half-moves a game may hold: PARTIE_MAX (the default), or the console's
// PARTIE_MAX_CONSOLE, as each front end sets it when it starts.
extern int limite_partie;
// Room for n more game moves: within limite_partie, and in the history for
// the game-end check after the last (each make writes the entry after the
// current one).
int place_pour_coups(int n);
inline int place_pour_un_coup() { return place_pour_coups(1); }

// How the letter after a promotion's four squares is read. The console's
// rule: d, t, f or c names the piece (French), any other letter gives a
// queen. Interfaces write English letters: q, r, b and n name their piece
// as well, and the French letters keep working.
enum LETTRES_PROMOTION { LETTRES_CONSOLE, LETTRES_ANGLAISES };

// A fresh ply-0 list of the side to move.
void genere_racine();

// Stack index in a fresh ply-0 list of the move of the side to move named
// by s in coordinate notation ("e2e4", "e7e8c"), or -1.
int verif_coup(const char* s, LETTRES_PROMOTION lettres = LETTRES_CONSOLE);

// What joue_texte did.
enum { COUP_JOUE, COUP_INCONNU, COUP_ROI_ATTAQUE, COUP_SANS_PLACE };

// Plays the move of the side to move named by texte (as verif_coup reads
// it). Anything but COUP_JOUE leaves the game as it was.
int joue_texte(const char* texte, LETTRES_PROMOTION lettres = LETTRES_CONSOLE);

// Takes back the last n half-moves; when the game holds fewer, nothing
// changes and 0 is returned.
int reprend(int n);

// Keeps only the last `garder` half-moves of the history (the game's start
// moves up to the position then): the game goes on with room for more,
// and every position a repetition can come back to is still there when
// `garder` covers the fifty-move window.
void raccourcit_historique(int garder);

// Rewrites the key of the current position from the board and the side to
// move, after a change made without moves (editing, a new side to move):
// what is keyed to the old position (the reply expected for a hint, an
// analysis already done) is then not taken for the new one.
void nouvelle_cle_position();

// What ends the game in the current position, as bits; 0: it goes on.
// Mate, stalemate and the fifty-move rule each come alone; repetition and
// insufficient material can come together.
enum {
    FIN_MAT = 1,         // the side to move is mated
    FIN_PAT = 2,         // the side to move has no move and is not in check
    FIN_CINQUANTE = 4,   // fifty moves without a capture or a pawn move
    FIN_REPETITION = 8,  // the position stands for the third time
    FIN_MATERIEL = 16    // neither side has the material to mate
};

// FIN_MAT or FIN_PAT when the side to move has no legal move, else 0. The
// history must have room for a make. A fresh ply-0 list is left on the
// move stack.
int fin_sans_coup();

// The game's end in the current position (fin_sans_coup, then the draws),
// 0 with nothing tried when the history has no room for a make. The ply is
// left at 0 with a fresh ply-0 list.
int fin_de_partie();

// Number of legal moves of the side to move; the ply-0 list is left on the
// move stack.
int compte_coups_legaux();

// Index in a fresh ply-0 list of the move with the squares and type of c,
// or -1.
int trouve_coup(const COUP& c);

// Whether texte (coordinate notation, as verif_coup reads it) names move c.
int texte_designe(const char* texte, const COUP& c, LETTRES_PROMOTION lettres = LETTRES_CONSOLE);

#endif

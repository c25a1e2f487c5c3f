// The board, the move stack and the game history: one of each per thread
// (thread_local), so that the strong search's helper threads each search
// on their own copy; the front ends and the classic search use the main
// thread's.
#ifndef NELK_GLOBALES_H
#define NELK_GLOBALES_H

#include <cstdio>
#include "definitions.h"

extern thread_local int echiquier[120];
extern thread_local int couleur[120];
extern thread_local int jouee[120];
extern int mail_box[120];
extern thread_local int pos_roi[3];
extern thread_local int petit_roque[3];
extern thread_local int grand_roque[3];
extern thread_local int side;
extern int couleur_nelk;

extern thread_local COUP pile_coups[TAILLE_PILE];
extern thread_local int limite_pile[TAILLE_LIMITE];
extern thread_local int prof;
extern int meilleur[TAILLE_MEILLEUR];

extern thread_local int nb_coups;
// This thread's game history, entry n for the position after n half-moves.
// The main thread's holds TAILLE_HISTO entries, kept outside thread storage
// so that only the pages a game reaches are ever touched; a helper's points
// at its own TAILLE_HISTO_AIDE entries once pose_partie has set it up.
extern thread_local PARTIE* coups;
extern thread_local int* ep;
extern thread_local int* regle_50;
extern thread_local U64* hash_code;
// Entries of this thread's history.
extern thread_local int taille_histo;
// Half-moves the history has room for from the current position: each
// make writes the entry after the current one. Every test of the room
// left reads it.
inline int place_historique() { return taille_histo - 1 - nb_coups; }
// What the game started from when it was set up from a FEN: the en-passant
// target square open to its first move (0: none) and its full-move number.
extern thread_local int ep_depart;
extern int numero_depart;

// A copy of the board and of the game history's last FENETRE_AIDE
// half-moves up to the current position, renumbered from 0: the main
// thread takes one at the root of a search, and each helper thread of the
// strong search sets its own board from it.
struct COPIE_PARTIE {
    int echiquier[120], couleur[120], jouee[120];
    int pos_roi[3], petit_roque[3], grand_roque[3];
    int side, nb_coups, ep_depart;
    PARTIE coups[FENETRE_AIDE + 1];
    int ep[FENETRE_AIDE + 1];
    int regle_50[FENETRE_AIDE + 1];
    U64 hash_code[FENETRE_AIDE + 1];
};
void copie_partie(COPIE_PARTIE* c);
// Sets this thread's board from c, with an empty move stack, and points
// its history at its own short one, filled from c. For the helper threads
// only: the main thread keeps the whole game.
void pose_partie(const COPIE_PARTIE& c);

// History counters, the ordering value of quiet moves.
extern int mhh[99][99];

// Perft statistics.
extern long long nbp[3][7];
extern long long pep[3];

// Where the front ends read and every printing routine writes. The loops
// set them from the streams they are given; they default to stdin/stdout.
extern FILE* entree;
extern FILE* sortie;

#endif

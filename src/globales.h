// The board, the move stack and the game history: one of each for the
// life of the process.
#ifndef NELK_GLOBALES_H
#define NELK_GLOBALES_H

#include <cstdio>
#include "definitions.h"

extern int echiquier[120];
extern int couleur[120];
extern int jouee[120];
extern int mail_box[120];
extern int pos_roi[3];
extern int petit_roque[3];
extern int grand_roque[3];
extern int side;
extern int couleur_nelk;

extern COUP pile_coups[TAILLE_PILE];
extern int limite_pile[TAILLE_LIMITE];
extern int prof;
extern int meilleur[TAILLE_MEILLEUR];

extern int nb_coups;
extern PARTIE coups[TAILLE_HISTO];
extern int ep[TAILLE_HISTO];
extern int regle_50[TAILLE_HISTO];
extern U64 hash_code[TAILLE_HISTO];
// Half-moves the history has room for from the current position: each
// make writes the entry after the current one. Every test of the room
// left reads it.
inline int place_historique() { return TAILLE_HISTO - 1 - nb_coups; }
// What the game started from when it was set up from a FEN: the en-passant
// target square open to its first move (0: none) and its full-move number.
extern int ep_depart;
extern int numero_depart;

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

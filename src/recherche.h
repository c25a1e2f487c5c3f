// Alpha-beta, quiescence, null move, move ordering and the best line.
#ifndef NELK_RECHERCHE_H
#define NELK_RECHERCHE_H

#include "definitions.h"

// Ordering key of a move its node has already picked.
constexpr int DEJA_PRIS = -10000;

extern int foundPV;
extern int PAS_DE_NUL_MOVE;
extern int suite_vp;
extern COUP vp[101][101];
extern int longueur_vp[101];

int alpha_beta(int alpha, int beta, int p, int nul_move);
int quiesc(int alpha, int beta);
void jouer_coup_nul();
void dejouer_coup_nul();
void tri_vp();
int meilleur_coup_suivant();
int lmr_valide(int x);
void copie_variante_principale(int x);

#endif

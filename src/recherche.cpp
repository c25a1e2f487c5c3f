// STUB: replaced by the real implementation.
#include "recherche.h"
int foundPV;
int PAS_DE_NUL_MOVE;
int suite_vp;
COUP vp[101][101];
int longueur_vp[101];
int alpha_beta(int, int, int, int) { return 0; }
int quiesc(int, int) { return 0; }
void jouer_coup_nul() {}
void dejouer_coup_nul() {}
void tri_vp() {}
int meilleur_coup_suivant() { return -1; }
int lmr_valide(int) { return 0; }
void copie_variante_principale(int) {}

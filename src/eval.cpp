// STUB: replaced by the real implementation.
#include "eval.h"
int materiel[3];
int nb_pieces[3][7];
int pos_pion[3][10];
int PHASE;
int atk[3];
int scb, scn;
int e_valide;
const int val_piece[7] = {0, 1, 3, 3, 5, 9, 0};
int mm_diagonale[120][120];
int PROXI_ROI[7][99][99];
int drp[99][99];
int DISTANCE(int a, int b) { return a > b ? a - b : b - a; }
void init_tables_eval() {}
void recensement() {}
int phase_en_cours() { return 1; }
int mobilite_piece(int, int, int) { return 0; }
int eval_pion_blanc(int) { return 0; }
int eval_pion_noir(int) { return 0; }
int eval_cavalier(int, int) { return 0; }
int eval_fou(int, int) { return 0; }
int eval_tour(int, int, int, int) { return 0; }
int eval_dame(int, int) { return 0; }
int eval_roi(int, int) { return 0; }
int piece_genante(int) { return 0; }
int p_et_c(int) { return 0; }
int eval() { return 0; }
int repetition() { return 1; }

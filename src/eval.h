// Evaluation: tables, census, game phase, piece terms, static score,
// repetition count.
#ifndef NELK_EVAL_H
#define NELK_EVAL_H

#include "definitions.h"

extern int materiel[3];
extern int nb_pieces[3][7];
// Pawn fronts; during a search the census leaves them to the pawn terms.
extern int pos_pion[3][10];
extern int PHASE;
extern int atk[3];
extern int scb, scn;
extern int e_valide;

extern const int val_piece[7];
// Constant evaluation tables, indexed by mail_box square (a1 = 0) unless
// noted.
extern const int TABLE_PION_BLANC[64], TABLE_PION_NOIR[64];
extern const int AVANCE_PION[3][9];  // [colour][rank]
extern const int PION_ISOLE[9];      // [file 1..8]
extern const int PION_PASSE_BLANC[64], PION_PASSE_NOIR[64];
extern const int PION_CANDIDAT_BLANC[64], PION_CANDIDAT_NOIR[64];
extern const int TABLE_CAVALIER[64], TABLE_FOU[64], TABLE_DAME[64];
extern const int COLONNE_OUVERTE[17], COLONNE_DEMI_OUVERTE[17];  // [pawns 0..16]
extern const int ROI_DEBUT[64], ROI_FINALE[64], MAT_ROI[64], ROI_KILLER[64];

extern int mm_diagonale[120][120];
extern int PROXI_ROI[7][99][99];
extern int drp[99][99];

int DISTANCE(int a, int b);
// Builds mm_diagonale, PROXI_ROI, drp and the ray tables (run by init; the
// first call builds them, later ones keep them).
void init_tables_eval();

// Census of material, piece counts and pawn fronts.
void recensement();

// During a search the pieces are also kept as one bit set per colour and
// kind (bit mail_box[x] for square x) with their counts, updated by the
// search's make and unmake, so that the census need not look at the 64
// squares. suivi_actif is set while they describe the board;
// suivi_reconstruit builds them from the board and sets it.
extern thread_local U64 suivi_pieces[3][7];
extern thread_local int suivi_nb[3][7];
extern thread_local int suivi_actif;
void suivi_reconstruit();
// rayon[b][k]: the squares (as bits) from bit b along step d[k], k 1..8,
// to the edge of the board.
extern U64 rayon[64][9];
// The squares a knight, and a king, on bit b reaches in one move.
extern U64 sauts_cavalier[64], voisins_roi[64];
int phase_en_cours();

int mobilite_piece(int c, int x, int p);
int eval_pion_blanc(int x);
int eval_pion_noir(int x);
int eval_cavalier(int c, int x);
int eval_fou(int c, int x);
int eval_tour(int c, int x, int y, int z);
int eval_dame(int c, int x);
int eval_roi(int c, int x);
int piece_genante(int c);
int p_et_c(int x);

// Score of the position for the side to move.
int eval();
// Number of times the current position occurs in the history: the same
// key, castling rights and en-passant square.
int repetition();

#endif

#include "globales.h"

int echiquier[120];
int couleur[120];
int jouee[120];
int mail_box[120];
int pos_roi[3];
int petit_roque[3];
int grand_roque[3];
int side = 1;
int couleur_nelk;

COUP pile_coups[TAILLE_PILE];
int limite_pile[TAILLE_LIMITE];
int prof;
int meilleur[TAILLE_MEILLEUR];

int nb_coups;
PARTIE coups[TAILLE_HISTO];
int ep[TAILLE_HISTO];
int regle_50[TAILLE_HISTO];
U64 hash_code[TAILLE_HISTO];
int ep_depart;
int numero_depart = 1;

int mhh[99][99];

long long nbp[3][7];
long long pep[3];

FILE* entree = stdin;
FILE* sortie = stdout;

// STUB: replaced by the real implementation.
#include "interface.h"
static char str_[6];
char* move_str(COUP) { return str_; }
void affiche_echiquier() {}
void affiche_resultat() {}
void affichage_meilleure_suite() {}

// Move text, board display, best-line printing and the game-end check.
#ifndef NELK_INTERFACE_H
#define NELK_INTERFACE_H

#include "definitions.h"

char* move_str(COUP c);
void affiche_echiquier();
void affiche_resultat();
void affichage_meilleure_suite();

#endif

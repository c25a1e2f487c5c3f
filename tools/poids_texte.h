// The strong evaluation's weights as text, for the self-play and tuning
// tools: one weight a line, "name mg eg" ('#' starts a comment), and the
// header of compiled-in values (src/poids_forte_valeurs.h).
#ifndef NELK_POIDS_TEXTE_H
#define NELK_POIDS_TEXTE_H

#include "poids_forte.h"

// Reads the weights of the file into poids, which holds the values of the
// weights the file does not name. "defaut" names the compiled-in values.
// Returns 1, or 0 with a message on stderr (unreadable file, unknown name,
// bad line).
int lit_poids(const char* chemin, MG_EG poids[NB_POIDS]);

// Writes the weights as text (entete 0) or as the compiled-in header
// (entete 1, with the comment lines of commentaire above). 1 when written.
int ecrit_poids(const char* chemin, const MG_EG poids[NB_POIDS], int entete, const char* commentaire);

// Makes the weights those the evaluation uses.
void pose_poids(const MG_EG poids[NB_POIDS]);

#endif

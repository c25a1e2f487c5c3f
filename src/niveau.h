// Playing levels for people: the strong search held to a given Elo. A
// level searches shallower and fewer nodes the lower it is, finds several
// best lines at the root, and plays one of them chosen at random, the more
// likely the smaller its loss against the best and the higher the level:
// the engine then errs as a weaker player does, by short sight and by
// inaccuracies, seldom by a gross blunder. The classic search ignores it.
#ifndef NELK_NIVEAU_H
#define NELK_NIVEAU_H

#include <cstdint>

#include "definitions.h"

// The Elo range of the levels (measured against a reference engine at
// 60 s + 0.6 s, see doc/strength.md), kept below the full strength.
constexpr int ELO_MIN = 800;
constexpr int ELO_MAX = 2200;
constexpr int ELO_DEFAUT = 1500;

// The level in force: its Elo, or 0 for the full strength.
extern int niveau_elo;
inline int niveau_actif() { return niveau_elo != 0; }
// Sets the level: an Elo in ELO_MIN .. ELO_MAX, or 0 for the full strength.
// Returns 0 for any other value, and the level stays as it was.
int fixe_niveau(int elo);

// An Elo given in text: 1 with *elo set when the text is a whole number in
// ELO_MIN .. ELO_MAX and nothing else but blanks.
int lit_elo(const char* texte, int* elo);

// The seed of the levels' choices, mixed with the position's key: the same
// seed, position and search give the same move. 0: a seed drawn once per
// run of the program (the default).
constexpr int64_t GRAINE_MAX = 2147483647;
void fixe_graine_niveau(U64 graine);

// What a level does.
struct PARAMETRES_NIVEAU {
    int profondeur;   // deepest iteration
    uint64_t noeuds;  // no new iteration past this many nodes
    int lignes;       // best lines found at the root
    int temperature;  // centipawns: a line losing that much is e times less likely
    int marge;        // centipawns: lines losing more are never played
};
PARAMETRES_NIVEAU parametres_niveau(int elo);

// The rank of the line to play among n lines (n >= 1), their scores best
// first, at level elo; cle mixes the position into the seed. A mate found
// for the side to move is always played.
int choisit_ligne(const int* scores, int n, int elo, U64 cle);

// The shortest think of a level's move, in ms, for a move whose budget is
// budget ms (0: none, no wait): a weak level needs little of the clock, but
// an answer at once would look like no thought at all.
int64_t reflexion_minimale(int64_t budget);

#endif

// Games of the strong search against itself, for the self-play and data
// tools (autopartie, donnees): each move searched with the table and the
// history cleared, so that the same settings give the same games.
#ifndef NELK_PARTIES_H
#define NELK_PARTIES_H

#include <random>
#include <string>
#include <vector>

#include "definitions.h"
#include "poids_forte.h"

// How a game is searched and adjudicated.
struct REGLES_PARTIE {
    long noeuds = 5000;       // nodes per move (0: no cap)
    int profondeur = 0;       // depth per move (0: no limit but the nodes)
    int plies_max = 400;      // a longer game is a draw
    int score_gagne = 1000;   // a side wins once both sides see this score for it ...
    int plies_gagne = 8;      // ... for so many plies in a row
    int plies_nulle = 0;      // a draw once both sides see a score within score_nulle
    int score_nulle = 10;     //    for plies_nulle plies in a row (0: never) ...
    int debut_nulle = 80;     // ... from this ply of the game on
};

// Called at each move the search chose, after the adjudication and before
// the move is played: the board holds the position, c the move, score the
// search's score (side to move's view), ply the ply of the game from 0.
typedef void (*OBSERVATEUR)(void* contexte, const COUP& c, int score, int ply);

// Plays one game from fen after `aleatoires` random plies drawn from alea,
// white searching with poids_blanc and black with poids_noir. Returns
// white's score (1, 0.5, 0), or -1 when the opening moves ended the game.
double joue_partie(const char* fen, int aleatoires, std::mt19937_64& alea, const MG_EG* poids_blanc,
                   const MG_EG* poids_noir, const REGLES_PARTIE& regles, OBSERVATEUR obs, void* contexte);

// A quiet position to learn from: side to move not in check, a move that
// is no capture or promotion chosen, a score within borne (no mate).
int position_calme(const COUP& c, int score, int borne);

// The opening positions of a file, one FEN a line ('#' starts a comment).
std::vector<std::string> lit_ouvertures(const char* chemin);

// Sets up the engine for self-play: the strong search with a table of mo
// megabytes, no book, the search's output thrown away. 1 when done.
int prepare_autopartie(int mo);

// Reads a whole number in [min, max] from s; 1 when it is one.
int entier(const char* s, long min, long max, long* v);

#endif

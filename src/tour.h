// The engine's turn, for every front end that lets it play: the book or
// the search chooses its move, the move is made, and the game's end after
// it is checked. The front end prints what it is told in its own words.
#ifndef NELK_TOUR_H
#define NELK_TOUR_H

#include "analyse.h"
#include "definitions.h"
#include "ecoute.h"

// What the turn tells the front end. Either hook may be null.
struct ANNONCE_TOUR {
    // The engine's move, just made (its board is the one to show).
    void (*coup)(const COUP& c);
    // The game's end after it (fin_de_partie's bits, 0: it goes on).
    void (*fin)(int fin);
};

// How a turn ended.
enum {
    TOUR_JOUE,       // the move is made
    TOUR_SANS_PLACE, // the game history has no room for it: the engine stops playing
    TOUR_SANS_COUP,  // the search found no move: the engine stops playing
    TOUR_ARRETE      // a watched search was stopped without its move wanted
                     // (arret says why): nothing is made
};

// The engine's turn for the side to move. Its search reports to rapport;
// with a watcher v (nullptr: none) it watches the input as
// recherche_veillee does, lines cut to longueur_max. A move made is kept
// with its expected reply (retient_coup_attendu).
int tour_nelk(const RAPPORT* rapport, VEILLEUR v, int longueur_max, const ANNONCE_TOUR* annonce);

// Makes move m of the root list as the engine's move and announces it, then
// the game's end; an index that names no move stops the engine playing
// (TOUR_SANS_COUP).
int joue_coup_nelk(int m, const ANNONCE_TOUR* annonce);

#endif

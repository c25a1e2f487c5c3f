// Starting, watching and stopping the engine's searches, for every front
// end: a search can watch the input while it thinks, be stopped from it,
// think without limit (analysis, pondering) and be given a limit on the
// way; and the reply a search expects is kept for hints and pondering.
#ifndef NELK_PILOTAGE_H
#define NELK_PILOTAGE_H

#include <cstdint>

#include "analyse.h"
#include "definitions.h"
#include "ecoute.h"

// Why the last watched search stopped early.
enum {
    ARRET_AUCUN,    // it was not stopped: deadline, depth, mate or book
    ARRET_JOUER,    // stopped to play its best move now
    ARRET_ABANDON,  // stopped, its move unwanted
    ARRET_QUITTER   // stopped, the program is to end
};
extern int arret;

// nelk_joue(rapport) with v shown the lines that arrive while it thinks (at
// every clock poll; nullptr: no watching), each cut to longueur_max
// characters. With illimitee the search ignores the budget until
// limite_recherche. Returns nelk_joue's move.
int recherche_veillee(const RAPPORT* rapport, VEILLEUR v, int longueur_max, int illimitee);
// The same search with guet called at every clock poll instead of the
// input watch (nullptr: nothing), for a front end that is told to stop
// otherwise than by lines of input.
int recherche_guettee(const RAPPORT* rapport, void (*guet)(), int illimitee);

// From a watcher: stops the search, for the given reason.
void arrete_recherche(int raison);

// From a watcher: the search without limit gets the current budget,
// counted from the clock reading depart (the search's start, debut, when
// the time already spent thinking counts).
void limite_recherche(int64_t depart);

// Where the search under way (or the last one) stands.
struct ETAT_RECHERCHE {
    int64_t ms;        // thinking time so far (to its end, once it has ended)
    uint64_t noeuds;   // nodes so far
    int profondeur;    // depth of the iteration under way (or the last begun)
    int restants;      // legal root moves not yet begun in that iteration
                       // (none once the search has ended)
    int total;         // legal root moves
};
void etat_recherche(ETAT_RECHERCHE* e);

// After the engine's move joue is made: keeps the reply its search
// expected (the second move of its best line, when that line starts with
// joue), for this position only.
void retient_coup_attendu(const COUP& joue);
// The reply kept by retient_coup_attendu, when the game is still in the
// position it was kept for; 0 when there is none.
int coup_attendu(COUP* c);

#endif

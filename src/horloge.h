// The strong search's time manager: from a clock (time left, increment,
// moves to the next control) and the interface's overhead, a soft limit
// (no new iteration past it) and a hard one (the iteration under way is
// cut). The classic search keeps its own budget (temps_max).
#ifndef NELK_HORLOGE_H
#define NELK_HORLOGE_H

#include <cstdint>

// Milliseconds taken off every budget of the strong search for the time
// the interface and the pipes take between two moves ("Move Overhead").
constexpr int MARGE_COUP_DEFAUT = 30;
constexpr int MARGE_COUP_MAX = 5000;
extern int marge_coup;

struct LIMITES_TEMPS {
    int douce;  // ms: past it no new iteration starts
    int dure;   // ms: the iteration under way is cut
};

// The limits of one move. reste: time left on the engine's clock (ms, may
// be below zero); increment: ms added after the move; coups_restants: the
// engine's moves to the next control, this one included (0 or less:
// sudden death); marge: the overhead (ms); numero: the game's full-move
// number (the phase). Always 1 <= douce <= dure, and dure <= (reste -
// marge) / 2 whenever reste - marge >= 2.
LIMITES_TEMPS limites_pendule(int64_t reste, int64_t increment, int64_t coups_restants, int64_t marge,
                              int numero);

// The limits of the next strong search (ms; 0: none, temps_max stands).
// Every command that sets temps_max sets them or clears them.
extern int temps_doux, temps_dur;
void efface_limites_fortes();
// A fixed time per move for the strong search: ms less the overhead.
void fixe_temps_fort(int64_t ms, int64_t marge);

// The deadline of the next search, counted from its start: temps_dur for
// the strong search when set, temps_max otherwise.
int budget_en_vigueur();

#endif

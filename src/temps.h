// The clock, the thinking budget, the deadline and the polled time check.
#ifndef NELK_TEMPS_H
#define NELK_TEMPS_H

#include <atomic>
#include <cstdint>

extern int temps_max;
// 1: temps_max is a time per move to use whole (st, movetime); 0: a share
// of a clock, which the strong search may leave early at the end of an
// iteration.
extern int temps_fixe;
extern int prof_max;
extern int64_t debut;
extern int64_t fin;
// The stop flag of a search: set on the main thread (clock, node cap, a
// front end's stop, the end of the main search), read at every node by
// each thread of the search. Relaxed: it orders nothing else.
struct DRAPEAU_ARRET {
    std::atomic<int> v{0};
    operator int() const { return v.load(std::memory_order_relaxed); }
    DRAPEAU_ARRET& operator=(int x) {
        v.store(x, std::memory_order_relaxed);
        return *this;
    }
};
extern DRAPEAU_ARRET fin_recherche;
// Nodes of the search under way on this thread (each thread counts its
// own; noeuds_total in parallele.h adds them up).
extern thread_local uint64_t noeuds;
extern int mps, base, inc;
// Nodes between two polls of the clock by the search. A fuzzing build sets
// a shorter interval, so that its small node cap bounds every search.
#ifndef NELK_NOEUDS_PAR_CONTROLE
#define NELK_NOEUDS_PAR_CONTROLE 511
#endif
constexpr uint64_t NOEUDS_PAR_CONTROLE = NELK_NOEUDS_PAR_CONTROLE;

// Node cap of a search (0: none), on the nodes of all its threads. Seen at
// the main thread's polls of the clock, so a search on one thread stops at
// the first multiple of NOEUDS_PAR_CONTROLE nodes at or past the cap (with
// helpers, past it by at most what each has counted since it last told
// its count, under NOEUDS_PAR_CONTROLE each).
extern uint64_t noeuds_max;

// 1: the next search ignores temps_max and thinks until it is stopped (or
// a limit set while it runs, see limite_recherche).
extern int sans_limite;
// Called at every clock poll of a search when set: a front end watching
// its input while the engine thinks.
extern void (*veille_recherche)();

// How a protocol's clock is shared out over its moves: each front end
// gives its own, with the time left in its terms read as milliseconds.
struct PARTAGE_TEMPS {
    int64_t unite;           // the share is cut down to a multiple of it (ms)
    int coups_par_defaut;    // the time left is shared over this many moves
                             // when the moves to the control are not given
    int coups_de_plus;       // added to the moves to the control given
    int dixiemes_increment;  // tenths of the increment added to the share
    int reserve;             // 1: a twentieth of the time left plus 50 ms
                             // stays untouched, and the share is never 0
};

// The budget of one move, in milliseconds, clamped to an int: the time
// left shared over the moves to the control (coups, 0: not given), plus
// part of the increment. The console and XBoard take the share as it
// comes, below zero for a clock below zero.
int budget_coup(const PARTAGE_TEMPS& p, int64_t reste, int coups, int64_t increment);

// The limits of the console's and XBoard's commands. A fixed time per move
// ("st", in seconds), the depth capped at plafond; a fixed depth ("sd"),
// the time unbounded; analysis, both unbounded.
void fixe_temps_par_coup(int secondes, int plafond);
void fixe_profondeur(int profondeur);
void fixe_analyse();

// Milliseconds on a monotonic clock (64-bit, so deadlines never wrap): a
// change of the wall clock during a game neither cuts nor stretches a
// think. Only differences and deadlines use the value.
int64_t get_ms();

// Sets fin_recherche once the clock has reached fin (or the node cap is
// reached), then lets the watcher look at the input.
void controle_si_temps_depasse();

// One node entered by a search: every NOEUDS_PAR_CONTROLE nodes the clock,
// the node cap and the input watch are looked at. Any search counts its
// nodes here, so that it stops the same way.
inline void compte_noeud() {
    noeuds++;
    if (noeuds % NOEUDS_PAR_CONTROLE == 0) controle_si_temps_depasse();
}

#endif

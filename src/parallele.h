// The strong search's helper threads (lazy SMP): they search the main
// thread's position on their own boards, sharing the transposition table,
// until the main thread's search ends. Only the main thread reads input
// and the clock and prints.
#ifndef NELK_PARALLELE_H
#define NELK_PARALLELE_H

#include <cstdint>

// Threads a search may run on, the main one included.
constexpr int FILS_MAX = 256;

// This thread's number: 0 for the main thread, 1 .. FILS_MAX - 1 for the
// helpers.
extern thread_local int numero_fil;

// Threads of the strong search (1: the main one alone).
int fils_recherche();
// Sets the strong search's threads to n, brought into 1 .. FILS_MAX. The
// helpers are started at once (between searches; a change asked for
// during a search waits for the next one) and parked until a search wakes
// them. Returns the count in place: lower than asked when the system
// would not start a thread, and then the engine searches with those it
// has (and is not asked again for the same count).
int fixe_fils_recherche(int n);
// The count asked for in text: 1 with *n set when the text is a whole
// number and nothing else but blanks (to be brought into range by
// fixe_fils_recherche), 0 when it is not.
int lit_fils(const char* texte, int* n);

// Runs travail(numero) on every helper thread, then returns at once: the
// main thread searches meanwhile. Called on the main thread only.
void lance_aides(void (*travail)(int numero));
// Sets the stop flag and waits until every helper has left travail. A
// flag set before is kept set; one that was clear is cleared again.
void attend_aides();

// A helper publishes its node count (at its polls and when it ends).
void publie_noeuds();
// Nodes of the search under way or last run: the main thread's own and
// what the helpers last published. Read on the main thread.
uint64_t noeuds_total();

#endif

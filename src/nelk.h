// Front ends: the console loop, the XBoard loop and the UCI loop.
#ifndef NELK_NELK_H
#define NELK_NELK_H

#include <cstdint>
#include <cstdio>

// The program's version (CMake reads it from this line for the package).
inline constexpr char version[] = "1.75";

// Deepest depth the console's "perft" accepts (98 unless a harness such as
// a fuzzer lowers it to keep each run short).
extern int perft_prof_max;

struct RAPPORT;
// The console's report of a search: the header, then one line per
// completed iteration (depth, nodes, score, seconds, best line).
extern const RAPPORT rapport_console;

// The console: banner, reset, then commands and moves read from in until
// end of input, "bye" or the end of the XBoard loop. Returns to the caller.
void boucle_console(FILE* in, FILE* out);

// A start straight into a protocol, for interfaces: no banner, nothing
// printed before the protocol's own answers. The XBoard loop (uci = 0) or
// the UCI loop, which takes the interface's first word for its "uci".
void boucle_protocole(FILE* in, FILE* out, int uci);

// The XBoard protocol loop, reading lines from entree until "quit" or end
// of input.
void boucle_xboard();

// The UCI loop, the same way. Entered from the console on its "uci", it
// answers that word on entry (annonce 1); started as a protocol engine, it
// waits for the interface's own "uci" (annonce 0).
void boucle_uci(int annonce = 1);

#endif

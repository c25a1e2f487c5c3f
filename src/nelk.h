// Front ends: the console loop, the XBoard loop, the move parser and the
// millisecond clock.
#ifndef NELK_NELK_H
#define NELK_NELK_H

#include <cstdint>
#include <cstdio>

// Deepest depth the console's "perft" accepts (98 unless a harness such as
// a fuzzer lowers it to keep each run short).
extern int perft_prof_max;

// Wall-clock milliseconds (64-bit, so deadlines never wrap).
int64_t get_ms();

// Longest input token kept, plus its terminating zero.
constexpr int TAILLE_MOT = 256;

// Reads the next whitespace-separated word of entree into s; 0 at end of
// input. A longer word is cut to its first TAILLE_MOT - 1 characters and the
// rest of it is discarded, never read as another word.
int lire_mot(char s[TAILLE_MOT]);

// Stack index of the generated move named by text s, or -1.
int verif_coup(const char* s);

// The console: banner, reset, then commands and moves read from in until
// end of input, "bye" or the end of the XBoard loop. Returns to the caller.
void boucle_console(FILE* in, FILE* out);

// The XBoard protocol loop, reading lines from entree until "quit" or end
// of input.
void boucle_xboard();

#endif

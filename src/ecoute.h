// The front ends' input: words and lines read through one buffer, so that
// a search can look at the lines that arrive while it thinks.
#ifndef NELK_ECOUTE_H
#define NELK_ECOUTE_H

#include <cstdio>

// Bytes of input held at most; a longer line is cut when read.
// (The fuzzing build holds fewer, the same way.)
constexpr int TAILLE_TAMPON_ENTREE = 1 << 16;

// Reads from now on from in (and sets entree), dropping anything buffered
// from the previous input. A stream with a file descriptor is read with
// read() and watched with poll(); a memory stream (no descriptor) with getc.
void entree_ouvre(FILE* in);

// For a memory stream: 1 when its lines count as arriving during a search
// (each watch then takes the next line), 0 (default) when a search never
// sees them.
extern int memoire_en_direct;

// Next byte of input, waiting for it; EOF at the end of input.
int entree_car();
// Puts back the byte entree_car has just returned (not EOF).
void entree_rend_car();

// Longest input word kept, plus its terminating zero.
constexpr int TAILLE_MOT = 256;

// Reads the next whitespace-separated word into s; 0 at the end of input.
// A longer word is cut to its first TAILLE_MOT - 1 characters and the rest
// of it is discarded, never read as another word.
int lire_mot(char s[TAILLE_MOT]);

// Reads the next line into ligne without its end of line, keeping its first
// taille - 1 bytes (then a terminating zero) and skipping the rest of it.
// Returns 0 at the end of input when nothing was left; *coupee (if given)
// tells whether the line was cut, here or by a watch.
int entree_ligne(char* ligne, int taille, int* coupee = nullptr);

// Without waiting: drops the blanks left of the current line, its end of
// line included, as far as they have arrived (a word stops it).
void entree_saute_blancs_fin_de_ligne();

// Without waiting: 1 when a whole line, or the end of input, is there to read.
int entree_prete();

// What a watcher does with a line that arrived during a search.
enum {
    LIGNE_GARDEE,   // leave it for after the search, and look at the next one
    LIGNE_RETIREE,  // it has been dealt with: drop it from the input
    LIGNE_ARRET     // leave it, and look at no later line
};
// A watcher is shown each line (without its end of line, cut to what a
// front end reads of it, zero-terminated) or nullptr once no later line can
// be shown: the input has ended with no line left to show, or the lines
// kept fill the buffer.
typedef int (*VEILLEUR)(const char* ligne);

// Takes what has arrived, without waiting (one poll() and at most one
// read() for a file descriptor), and shows v each whole line it has not
// yet seen since the last entree_fin_veille, in order. A line that fills
// the buffer without its end of line is cut to longueur_max characters (at
// most a sixteenth of the buffer) and the rest of it dropped up to its end
// of line, whenever that arrives; entree_ligne reports it as cut.
void entree_veille(VEILLEUR v, int longueur_max);
// Ends a watch: lines kept are read again as ordinary input.
void entree_fin_veille();

#endif

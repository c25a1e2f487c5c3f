// Words and numbers read from a line of text: one way for every front end
// and for the FEN reader.
#ifndef NELK_TEXTE_H
#define NELK_TEXTE_H

// Skips the blanks at *p and delimits the word there: its start in *debut,
// its length returned (0: only blanks were left), *p just past it.
int prochain_mot(const char** p, const char** debut);

// The same word copied into mot, zero-terminated, cut to taille - 1
// characters (the rest of it is still skipped); 0 and an empty mot when
// only blanks were left.
int mot_suivant(const char** p, char* mot, int taille);

// v clamped to the range of an int.
int borne_int(long long v);
// v clamped to 0 .. INT_MAX: a duration or a count, never below zero.
int borne_positif(long long v);

// Reads an integer at *p as strtoll does (blanks, a sign, digits),
// saturating beyond the range of a long long; *p moves past it. Returns 0
// when no number starts there, leaving *v and *p alone.
int lit_nombre(const char** p, long long* v);
// The same, clamped to the range of an int.
int lit_entier(const char** p, int* v);

#endif

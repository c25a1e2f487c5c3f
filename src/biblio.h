// Opening book lookup in "nelkbiblio.txt" of the working directory, or in
// the book installed with the program when the working directory has none.
#ifndef NELK_BIBLIO_H
#define NELK_BIBLIO_H

extern int cd, ca;
extern int coup_biblio;
// 1: biblio() prints nothing (a front end that reports book moves its own
// way).
extern int biblio_muette;

// Longest book path an interface can name, with its terminating zero.
constexpr int TAILLE_CHEMIN_BIBLIO = 4096;
// The book file an interface names (UCI's BookFile), read instead of
// "nelkbiblio.txt" and the installed book; "" or "nelkbiblio.txt" go back
// to the usual lookup.
// 0, and nothing changes, when the path is too long.
int choisit_biblio(const char* chemin);

// Path of the installed book (built from the install prefix), or null for
// none. Harnesses that must not see an installed book clear it.
extern const char* biblio_installee;

// 1 when the current position is in the book; cd and ca then hold the
// chosen move's squares.
int biblio();

// The current position as a book position token: 64 characters, rank 8
// first, "." for an empty square, "PCFTDR" white and "pcftdr" black ("?"
// where an edit left no valid piece), then a terminating zero.
void position_texte(char e[65]);

#endif

// Opening book lookup in "nelkbiblio.txt" of the working directory.
#ifndef NELK_BIBLIO_H
#define NELK_BIBLIO_H

extern int cd, ca;
extern int coup_biblio;

// 1 when the current position is in the book; cd and ca then hold the
// chosen move's squares.
int biblio();

#endif

// Opening book lookup in "nelkbiblio.txt" of the working directory.
#ifndef NELK_BIBLIO_H
#define NELK_BIBLIO_H

extern int cd, ca;
extern int coup_biblio;

// 1 when the current position is in the book; cd and ca then hold the
// chosen move's squares.
int biblio();

// The current position as a book position token: 64 characters, rank 8
// first, "." for an empty square, "PCFTDR" white and "pcftdr" black ("?"
// where an edit left no valid piece), then a terminating zero.
void position_texte(char e[65]);

#endif

// Positions as FEN text: reading one into the game, writing the game's.
#ifndef NELK_FEN_H
#define NELK_FEN_H

// Room for the longest FEN written, with its terminating zero.
constexpr int TAILLE_FEN = 128;

// Sets the game to the position of the FEN text (its six fields: pieces,
// side to move, castling rights, en-passant square, fifty-move counter,
// full-move number; the two counters may be left out together): the game
// history starts afresh there. A text that is no legal chess position is
// refused (0) and the game is left exactly as it was; 1 when set.
int pose_fen(const char* texte);

// Writes the FEN of the current position.
void ecrit_fen(char fen[TAILLE_FEN]);

// Whether a piece placed on square x stands on one of its home squares,
// where it counts as never moved (a FEN or an edit setting up a board).
int case_initiale(int piece, int c, int x);

#endif

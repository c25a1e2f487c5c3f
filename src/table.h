// The transposition table of the strong search: buckets of four entries,
// three kept by depth and one always replaced, a key that adds castling
// rights and the en-passant square to the game's key, mate scores stored
// relative to the node.
#ifndef NELK_TABLE_H
#define NELK_TABLE_H

#include <cstdint>

#include "definitions.h"

// Size in megabytes: the largest ever taken (a size the machine cannot
// give is refused all the same), and the default. A fuzzing build keeps
// tables small, so that clearing one for each new game stays cheap.
#ifndef NELK_TABLE_MO_MAX
#define NELK_TABLE_MO_MAX 65536
#endif
constexpr int TABLE_MO_MAX = NELK_TABLE_MO_MAX;
// Bytes in a megabyte as a power of two. A fuzzing build's "megabyte" is
// 64 KB: its searches are a few hundred nodes, and clearing the table at
// every new session is then cheap.
#ifndef NELK_TABLE_DECALAGE_MO
#define NELK_TABLE_DECALAGE_MO 20
#endif
constexpr int TABLE_DECALAGE_MO = NELK_TABLE_DECALAGE_MO;
constexpr int TABLE_MO_DEFAUT = TABLE_MO_MAX < 16 ? TABLE_MO_MAX : 16;

// What a stored score tells: the true score is at most it (upper bound),
// at least it (lower bound), or exactly it.
enum { BORNE_AUCUNE = 0, BORNE_HAUTE = 1, BORNE_BASSE = 2, BORNE_EXACTE = 3 };

// Scores beyond this are mates: stored as distances from the node.
constexpr int SCORE_MAT_MIN = 9000;

struct ENTREE_TABLE {
    U64 cle;
    uint16_t coup;  // code_coup of the best move found, 0 if none
    int16_t score;
    int16_t eval;   // static evaluation of the position
    uint8_t prof;   // depth searched
    uint8_t borne_age;  // bound in the low 2 bits, search generation above
};

// Sets the table to mo megabytes (0: no table), cleared. Returns 1 when the
// table has that size; 0 when it cannot be had, the table left as it was.
// Allocates only when the size changes.
int table_taille(int mo);
// Size in megabytes of the table in place (0: none).
int table_mo();
// Where the table's first bucket lies (null: no table); every bucket of
// 64 bytes fills one cache line.
const void* table_adresse();
// Forgets every entry (a new game).
void table_vide();
// A new search starts: entries of older searches give way first.
void table_nouvelle_recherche();

// Key of the position on the board for the table: hash_code[nb_coups] with
// the castling rights and an en-passant square that a pawn can take on.
U64 cle_table();

// Whether the position at history index k (k < nb_coups), whose game key
// is the current one's, also has the current castling rights and the same
// en-passant square open: the game's key holds neither. Reads the moves
// made since from the history.
int meme_position_que(int k);

// Looks key cle up; on a hit copies the entry to e, with a mate score made
// relative to the root again for ply, and returns 1.
int table_sonde(U64 cle, int ply, ENTREE_TABLE* e);
// Stores the result of a search of depth p at ply ply.
void table_range(U64 cle, int ply, int p, int borne, int score, int eval, int coup);

// A move as 16 bits: from-square, to-square and promotion piece. Never 0.
int code_coup(const COUP& c);
// Index of the move with code code in the list of the current ply, or -1:
// a stored move is only ever used once it is found among the moves
// generated for the position.
int coup_de_code(int code);

// Per mille of the table in use by the current search (from a sample).
int table_remplissage();

#endif

// The learned evaluation of the strong search: a network of one hidden
// layer per side (768 piece-square inputs -> 256, clipped, -> 1 of 8
// outputs, chosen by the number of pieces on the board), in integers, its first layer kept up to date move by move (doc/reseau.md
// gives the file format and the arithmetic).
#ifndef NELK_RESEAU_H
#define NELK_RESEAU_H

#include <cstddef>
#include <cstdint>

#include "definitions.h"

constexpr int RESEAU_ENTREES = 768;
constexpr int RESEAU_CACHEE = 256;
constexpr int RESEAU_QA = 255;
constexpr int RESEAU_QB = 64;
// Output buckets: the output layer used is min((pieces - 2) / 4, 7), the
// kings counted. A version 1 file has one output layer, used for all.
constexpr int RESEAU_SEAUX = 8;
// Bound of the first layer's weights and biases in a file: 33 of them
// (a full board and the bias) still add up inside an int16.
constexpr int RESEAU_POIDS_MAX = 505;
// The sizes of a version 2 file (the one the trainer writes) and of a
// version 1 file.
constexpr size_t RESEAU_TAILLE_FICHIER = 24 + RESEAU_ENTREES * RESEAU_CACHEE * 2 + RESEAU_CACHEE * 2 +
                                         RESEAU_SEAUX * (2 * RESEAU_CACHEE * 2 + 4) + 4;
static_assert(RESEAU_TAILLE_FICHIER == 401980, "the file's size");
constexpr size_t RESEAU_TAILLE_FICHIER_V1 =
    20 + RESEAU_ENTREES * RESEAU_CACHEE * 2 + RESEAU_CACHEE * 2 + 2 * RESEAU_CACHEE * 2 + 4 + 4;
static_assert(RESEAU_TAILLE_FICHIER_V1 == 394780, "the first version's size");
// Longest path of a network file kept for its name.
constexpr int TAILLE_CHEMIN_RESEAU = 4096;

// Why a network was refused (RESEAU_OK: loaded).
enum {
    RESEAU_OK = 0,
    RESEAU_ABSENT,      // no such file, or it cannot be read
    RESEAU_TAILLE,      // not the file's size
    RESEAU_MAGIE,       // not a network file
    RESEAU_VERSION,     // a version this program does not read
    RESEAU_DIMENSIONS,  // other layer sizes or number of outputs
    RESEAU_SOMME,       // damaged: the checksum differs
    RESEAU_VALEURS      // a weight out of range (the sums could overflow)
};
// What a refusal code means, in English (protocols) or French (console).
const char* message_reseau(int code);
const char* message_reseau_fr(int code);

// Loads the network of a file (a path; "" or "<default>": the program's
// own). On any refusal the network in place stays, untouched. Returns a
// code above. Never during a search.
int charge_reseau(const char* chemin);
// The same from bytes in memory.
int charge_reseau_octets(const unsigned char* octets, size_t taille);
// Puts back the network compiled into the program (checked like a file).
int charge_reseau_integre();
// Whether the network in place is the program's own.
int reseau_integre_en_place();
// The name of the network in place: "<default>" or the file's path.
const char* nom_reseau();

// Whether the strong search evaluates with the network (1, what the front
// ends start with) or with its hand-written evaluation (0). Set between
// searches only. A levelled search (niveau.h) evaluates by hand whatever
// it says, as the levels were measured so.
extern int reseau_utilise;
// Sets it; a change forgets the table, whose stored evaluations came from
// the other evaluation.
void choisit_reseau(int oui);
// Loads a network as charge_reseau does, for a front end's option: a new
// network in use forgets the table too.
int choisit_fichier_reseau(const char* chemin);
// What a front end starts with: the network, the program's own in place.
void reseau_par_defaut();

// The network's score of the position on the board, for the side to move,
// in centipawns, never beyond EVAL_FORTE_MAX either way. Inside a search
// (the piece sets kept) from the accumulators kept move by move, else
// computed afresh.
int eval_reseau();
// The same computed afresh, without vector instructions: the reference the
// vector code must agree with.
int eval_reseau_scalaire();

// The two accumulators of the position on the board (white's view, then
// black's): as the search would use them (kept move by move, vector code),
// or computed afresh by the vector or by the scalar code.
void accumulateurs_courants(int16_t dest[2][RESEAU_CACHEE]);
void accumulateurs_frais(int16_t dest[2][RESEAU_CACHEE], int scalaire);
// The name of the vector instructions compiled in ("avx2", "sse2",
// "wasm simd128" or "scalaire").
const char* simd_reseau();

// For tests: with reseau_controle set, every accumulator the search takes
// from its parent is also computed afresh and compared; the counts of
// checks and of differences found (all threads).
extern int reseau_controle;
long reseau_controles();
long reseau_ecarts();

// The search's hooks. A new root (suivi_reconstruit): the accumulators of
// this thread are forgotten and are kept from here on while the network is
// in use. A move of side s from dep to arr (mailbox squares) of the given
// type, piece p taking prise (VIDE: none), about to be made, whose position
// will have the key cle: noted for the accumulators of the next ply. A
// null move, leading to the key cle.
void reseau_nouvelle_racine();
extern thread_local int reseau_suivi;
void reseau_note_coup(int s, int dep, int arr, int type, int p, int prise, U64 cle);
void reseau_note_nul(U64 cle);

#endif

// Attack test, making and unmaking moves, perft and the search driver.
#ifndef NELK_ANALYSE_H
#define NELK_ANALYSE_H

#include <cstdint>

#include "globales.h"

// 1 if square x is attacked by a piece of colour OPP(c).
int atak(int c, int x);
// The same test when the enemy has only the piece kinds in the bit set
// especes (bit p for piece code p), as a census has just found them: lines
// with no slider of their kind left are not walked, knights not looked for.
int atak_especes(int c, int x, int especes);

// Makes move x of pile_coups; returns 1 if the mover's king is then
// attacked. The move stays made either way.
int jouer_coup(int x);
// 1 when side s's king stands on the square pos_roi[s] names (an edited
// board may have none there).
inline int roi_en_place(int s) {
    const int r = pos_roi[s];
    return (unsigned)(r - 21) <= 77u && echiquier[r] == ROI && couleur[r] == s;
}
// The same as jouer_coup, for a mover whose king is in place and known not
// to be in check (the caller has just tested both in this position): the
// legality test is then cheaper, with the same answer.
int jouer_coup_hors_echec(int x);
// 1 when the history has room for one more move. A make without room is
// refused: jouer_coup then returns 1 and changes nothing, and its
// dejouer_coup changes nothing either.
inline int place_dans_histo() { return place_historique() > 0; }
// Takes back the last move made, as the history records it.
void dejouer_coup();
// The search's make and unmake: the same as jouer_coup (or, with hors_echec
// set for a mover not in check, jouer_coup_hors_echec once its king is
// found in place) and dejouer_coup, also keeping the piece sets of the
// evaluation's census up to date (suivi_pieces).
int jouer_coup_recherche(int x, int hors_echec);
void dejouer_coup_recherche();
// 1 if move x is legal; the position is unchanged on return.
int coup_legal(int x);
// Where the search's last make led when that make was found legal: the
// half-move count and side to move there (etape_roi_sauf, 4 * nb_coups +
// side) and the key (cle_roi_sauf). While the board's count, side and key
// are those, the position is that one, and the side that just moved is
// known not to be in check: the evaluation is spared its own attack test.
// Other makes and takebacks leave them alone: they lead to other keys, or
// back to the same position. A null move, after which the key no longer
// follows the side to move, and the start of a search set the step to -1.
extern thread_local int etape_roi_sauf;
extern thread_local U64 cle_roi_sauf;
inline int etape_courante() { return 4 * nb_coups + side; }

// Leaf count of the legal move tree of depth p; tallies nbp and pep.
long long perft(int p);

// One completed iteration of a search, as the driver reports it.
struct ITERATION {
    int profondeur;     // the depth just completed: 1, 2, ...
    int score;          // from the root's side to move's point of view
    uint64_t noeuds;    // nodes since the search started, all iterations
    int64_t ms;         // milliseconds since the search started
    const COUP* ligne;  // the best line, legal move after move from the root
    int longueur;
    int prof_sel;       // the deepest ply the iteration reached, quiescence included
    int multipv;        // with several lines asked for, this line's rank (1: the best);
                        // 0 when one line is searched
};

// What a search tells whoever started it, who prints it in its own form.
// The driver itself prints nothing. Either hook may be null.
struct RAPPORT {
    // The search proper starts (not called when the book answers).
    void (*depart)();
    // An iteration has completed.
    void (*iteration)(const ITERATION& it);
};

// Chooses the engine's move: book first, then iterative deepening,
// reporting to rapport (nullptr: to nobody). Returns the index of the
// move in the root list, or -1.
int nelk_joue(const RAPPORT* rapport);

// The deepest ply reached by the iteration under way (quiescence
// included), kept by both searches; it never steers them.
extern thread_local int prof_selective;
// Called by either search as it begins a root move: the move's index in the
// root list and its number in the order searched (from 1). Null: nobody.
extern void (*debut_coup_racine)(int indice, int numero);

// How many best lines the strong search finds and reports at each
// iteration, 1 .. LIGNES_MAX (kept by the front ends' options; a count
// above the root's legal moves gives them all). The classic search always
// finds one.
constexpr int LIGNES_MAX = 256;
extern int lignes_voulues;
// The root moves the next search may play (UCI's "go searchmoves"), set by
// a front end before nelk_joue and cleared after it; none: every move.
// Moves that are not legal at the root are not searched; when none is,
// the search runs as if the list were empty.
constexpr int COUPS_CHERCHES_MAX = 256;
// More pseudo-legal moves than a root list can hold.
constexpr int TAILLE_PILE_RACINE = 64 * 27;
extern COUP coups_cherches[COUPS_CHERCHES_MAX];
extern int nb_coups_cherches;
// With n > 0 (UCI's "go mate n"), the strong search stops once it has
// found a mate in n moves or fewer (the classic one stops at any mate).
extern int mat_cherche;
// Set by nelk_joue from coups_cherches for the root list: whether the root
// is restricted, and for each root index whether the move is left out.
extern int racine_restreinte;
extern unsigned char racine_exclue[TAILLE_PILE_RACINE];

// 0: nelk_joue does not look in the opening book.
extern int biblio_active;
// Depth of the iteration under way (or last run) in the current search.
extern thread_local int prof_iteration;
// Best line of the last search, as legal moves from its root: that of its
// last completed iteration, or of the unfinished one when the strong
// search plays that one's move. Its first move, when it has one, is the
// move nelk_joue returned, promotion piece included; it is empty after a
// book move, or when no line led to the move played.
extern COUP ligne_retenue[TAILLE_MEILLEUR];
extern int longueur_retenue;
// 1 when a and b are the same move of a position: the same squares and,
// for a promotion, the same piece.
int meme_coup(const COUP& a, const COUP& b);
// Sets ligne_retenue to the first moves of ligne (longueur of them, their
// squares and promotion piece are read) that are legal one after the other from the
// current position, up to the first that is not (the driver runs it on
// its best line after each completed iteration).
void retient_ligne(const COUP* ligne, int longueur);

#endif

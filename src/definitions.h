// Shared types, board geometry and fixed sizes.
#ifndef NELK_DEFINITIONS_H
#define NELK_DEFINITIONS_H

#include <cstdint>

typedef uint64_t U64;

// Piece codes.
enum { VIDE = 0, PION = 1, CAVALIER = 2, FOU = 3, TOUR = 4, DAME = 5, ROI = 6 };
constexpr int CADRE = 99;  // frame square in echiquier

// Colour codes.
enum { AUCUNE = 0, BLANC = 1, NOIR = 2 };

// Move types.
enum {
    NORMAL = 0, PRISE = 1, PETIT_ROQUE = 2, GRAND_ROQUE = 3, EN_PASSANT = 4,
    PROMO_DAME = 5, PROMO_TOUR = 6, PROMO_FOU = 7, PROMO_CAVALIER = 8
};

// Table sizes.
constexpr int TAILLE_PILE = 10001;     // pile_coups
constexpr int TAILLE_LIMITE = 101;     // limite_pile: plies 0..99 (+ bound)
constexpr int PROF_LIMITE = 100;       // ply at which the search stops
// Half-moves a game may hold in XBoard and UCI mode and in the web page:
// more than the longest game the fifty-move rule allows (5,949 moves, that
// is 11,898 half-moves, when every draw is claimed at once). The fuzzing
// build holds fewer, so that short inputs reach the limit.
#ifndef NELK_PARTIE_MAX
#define NELK_PARTIE_MAX 12000
#endif
constexpr int PARTIE_MAX = NELK_PARTIE_MAX;
// The console's limit, as it has always been.
constexpr int PARTIE_MAX_CONSOLE = 498;
// Entries of the main thread's history (coups, ep, regle_50, hash_code):
// the longest game, then one entry per ply a search can make above it.
constexpr int TAILLE_HISTO = PARTIE_MAX + PROF_LIMITE + 2;
// A helper thread of the strong search holds only the game's last
// FENETRE_AIDE half-moves (every position a repetition can come back to
// lies within the last hundred) and its own plies above them.
constexpr int FENETRE_AIDE = 128;
constexpr int TAILLE_HISTO_AIDE = FENETRE_AIDE + PROF_LIMITE + 2;
constexpr int TAILLE_MEILLEUR = 101;   // meilleur: one entry per reachable ply
constexpr int TEMPS_DEFAUT = 33554432; // budget after a reset, in ms
constexpr int TEMPS_ANALYSE = 47002180;

struct COUP {
    int32_t dep;
    int32_t arr;
    int32_t piece_jouee;
    int32_t piece_prise;
    int32_t type;
    int32_t ep;
    int32_t val;
};

struct PARTIE {
    COUP pile_coups;
    int cap;
    int coul;
};

constexpr int OPP(int c) { return c == 1 ? 2 : 1; }

// Mailbox steps: 1..4 rook lines, 5..8 bishop lines, 9..16 knight jumps.
inline constexpr int d[17] = {0, 10, -10, 1, -1, 11, -11, 9, -9,
                              8, -8, 12, -12, 19, -19, 21, -21};
// Per colour: single step forward, then the two capturing steps.
inline constexpr int d_p[3][4] = {{0, 0, 0, 0}, {0, 10, 9, 11}, {0, -10, -9, -11}};
// Per piece code: first and last index into d.
inline constexpr int v_dir[7][3] = {{0, 0, 0}, {0, 0, 0}, {0, 9, 16}, {0, 5, 8},
                                    {0, 1, 4}, {0, 1, 8}, {0, 1, 8}};
inline constexpr int longue_portee[7] = {0, 0, 0, 1, 1, 1, 0};

// Display order: entry 8*(8-R)+f is the square of rank R, file f.
inline constexpr int mailbox64[64] = {
    91, 92, 93, 94, 95, 96, 97, 98,
    81, 82, 83, 84, 85, 86, 87, 88,
    71, 72, 73, 74, 75, 76, 77, 78,
    61, 62, 63, 64, 65, 66, 67, 68,
    51, 52, 53, 54, 55, 56, 57, 58,
    41, 42, 43, 44, 45, 46, 47, 48,
    31, 32, 33, 34, 35, 36, 37, 38,
    21, 22, 23, 24, 25, 26, 27, 28};

// Initial position, a1 first.
inline constexpr int init_pieces[64] = {
    4, 2, 3, 5, 6, 3, 2, 4,
    1, 1, 1, 1, 1, 1, 1, 1,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1,
    4, 2, 3, 5, 6, 3, 2, 4};
inline constexpr int init_couleur[64] = {
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    2, 2, 2, 2, 2, 2, 2, 2,
    2, 2, 2, 2, 2, 2, 2, 2};

inline constexpr char nom_piece[] = "PCFTDRpcftdr";

// Square of each bit of a piece set (bit mail_box[x] for square x): a1
// first, then along the rank, rank by rank.
struct CASES_DES_BITS {
    int x[64];
    constexpr int operator[](int b) const { return x[b]; }
};
constexpr CASES_DES_BITS fait_cases_des_bits() {
    CASES_DES_BITS t{};
    for (int b = 0; b < 64; b++) t.x[b] = 21 + 10 * (b >> 3) + (b & 7);
    return t;
}
inline constexpr CASES_DES_BITS case_de_bit = fait_cases_des_bits();

// The square named by a file letter 'a'..'h' and a rank digit '1'..'8', or
// 0 (never a playing square) when they name none.
constexpr int case_de_texte(char f, char r) {
    return (f < 'a' || f > 'h' || r < '1' || r > '8') ? 0 : (r - '0') * 10 + 11 + (f - 'a');
}

// True for the 64 playing squares of the mailbox.
constexpr bool case_valide(int s) {
    return s >= 21 && s <= 98 && s % 10 != 0 && s % 10 != 9;
}

#endif

// Static evaluation: constant tables, the geometric tables built at every
// reset, the material census and game phase, the per-piece terms, the
// score of a position and the repetition count.
#include "eval.h"

#include <cstdio>
#include <cstring>
#include "analyse.h"
#include "definitions.h"
#include "globales.h"
#include "reseau.h"
#include "table.h"

int materiel[3];
int nb_pieces[3][7];
int pos_pion[3][10];
int PHASE = 1;
int atk[3];
int scb, scn;
int e_valide;

int mm_diagonale[120][120];
int PROXI_ROI[7][99][99];
int drp[99][99];

// ---------------------------------------------------------------------------
// Constant tables, a1 first, one rank per line.

constexpr int val_piece[7] = {0, 1, 3, 3, 5, 9, 0};

constexpr int TABLE_PION_BLANC[64] = {
      0,   0,   0,   0,   0,   0,   0,   0,
      0,   0,   0, -40, -40,   0,   0,   0,
      1,   2,  -3,   3,   3,  -3,   2,   1,
      2,   4,   0,  10,  10,   0,   4,   2,
      3,   6,   9,  12,  12,   9,   6,   3,
      4,   8,  12,  16,  16,  12,   8,   4,
      5,  10,  15,  20,  20,  15,  10,   5,
      0,   0,   0,   0,   0,   0,   0,   0};

constexpr int TABLE_PION_NOIR[64] = {
      0,   0,   0,   0,   0,   0,   0,   0,
      5,  10,  15,  20,  20,  15,  10,   5,
      4,   8,  12,  16,  16,  12,   8,   4,
      3,   6,   9,  12,  12,   9,   6,   3,
      2,   4,   0,  10,  10,   0,   4,   2,
      1,   2,  -3,   3,   3,  -3,   2,   1,
      0,   0,   0, -40, -40,   0,   0,   0,
      0,   0,   0,   0,   0,   0,   0,   0};

constexpr int AVANCE_PION[3][9] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 3, 7, 12, 18, 22, 40},
    {0, 40, 22, 18, 12, 7, 3, 0, 0}};

constexpr int PION_ISOLE[9] = {0, 12, 16, 20, 22, 22, 20, 16, 12};

constexpr int PION_PASSE_BLANC[64] = {
      0,   0,   0,   0,   0,   0,   0,   0,
     10,  10,  10,  10,  10,  10,  10,  10,
     10,  10,  10,  10,  10,  10,  10,  10,
     16,  16,  16,  16,  16,  16,  16,  16,
     28,  28,  28,  28,  28,  28,  28,  28,
     46,  46,  46,  46,  46,  46,  46,  46,
     70,  70,  70,  70,  70,  70,  70,  70,
      0,   0,   0,   0,   0,   0,   0,   0};

constexpr int PION_PASSE_NOIR[64] = {
      0,   0,   0,   0,   0,   0,   0,   0,
     70,  70,  70,  70,  70,  70,  70,  70,
     46,  46,  46,  46,  46,  46,  46,  46,
     28,  28,  28,  28,  28,  28,  28,  28,
     16,  16,  16,  16,  16,  16,  16,  16,
     10,  10,  10,  10,  10,  10,  10,  10,
     10,  10,  10,  10,  10,  10,  10,  10,
      0,   0,   0,   0,   0,   0,   0,   0};

constexpr int PION_CANDIDAT_BLANC[64] = {
      0,   0,   0,   0,   0,   0,   0,   0,
      4,   4,   4,   4,   4,   4,   4,   4,
      4,   4,   4,   4,   4,   4,   4,   4,
      7,   7,   7,   7,   7,   7,   7,   7,
     13,  13,  13,  13,  13,  13,  13,  13,
     22,  22,  22,  22,  22,  22,  22,  22,
     34,  34,  34,  34,  34,  34,  34,  34,
      0,   0,   0,   0,   0,   0,   0,   0};

constexpr int PION_CANDIDAT_NOIR[64] = {
      0,   0,   0,   0,   0,   0,   0,   0,
     34,  34,  34,  34,  34,  34,  34,  34,
     22,  22,  22,  22,  22,  22,  22,  22,
     13,  13,  13,  13,  13,  13,  13,  13,
      7,   7,   7,   7,   7,   7,   7,   7,
      4,   4,   4,   4,   4,   4,   4,   4,
      4,   4,   4,   4,   4,   4,   4,   4,
      0,   0,   0,   0,   0,   0,   0,   0};

// Not symmetric between the a- and h-sides on purpose.
constexpr int TABLE_CAVALIER[64] = {
    -10, -10, -10, -10, -10, -10, -10, -10,
    -10,  -4,   0,   0,   0,   0,  -3, -10,
    -10,   0,  20,   3,   3,  20,   0, -10,
    -10,   1,   5,  25,  25,   2,   1, -10,
    -10,   1,   5,  25,  25,   2,   1, -10,
    -10,   0,  20,   3,   3,  20,   0, -10,
    -10,  -4,   0,   0,   0,   0,  -3, -10,
    -10, -10, -10, -10, -10, -10, -10, -10};

constexpr int TABLE_FOU[64] = {
    -10, -10, -10, -10, -10, -10, -10, -10,
    -10,   3,   0,   5,   5,   0,   3, -10,
    -10,   2,   5,   6,   6,   5,   2, -10,
    -10,   3,  15,  10,  10,  15,   3, -10,
    -10,   3,  15,  10,  10,  15,   3, -10,
    -10,   2,   5,   6,   6,   5,   2, -10,
    -10,   3,   0,   5,   5,   0,   3, -10,
    -10, -10, -10, -10, -10, -10, -10, -10};

constexpr int TABLE_DAME[64] = {
    -10, -10, -10, -10, -10, -10, -10, -10,
    -10,  -8,  -5,  -5,  -5,  -5,  -5, -10,
    -10,  -5,  -2,   0,   0,  -2,  -5, -10,
    -10,  -2,   0,   5,   5,   0,  -2, -10,
    -10,  -2,   0,   5,   5,   0,  -2, -10,
    -10,  -5,  -2,   0,   0,  -2,  -5, -10,
    -10,  -8,  -5,  -5,  -5,  -5,  -5, -10,
    -10, -10, -10, -10, -10, -10, -10, -10};

constexpr int COLONNE_OUVERTE[17] = {0, 0, 1, 2, 4, 9, 13, 17, 18,
                                     20, 21, 22, 23, 23, 24, 24, 25};
constexpr int COLONNE_DEMI_OUVERTE[17] = {0, 0, 1, 1, 5, 6, 8, 9, 10,
                                          10, 11, 11, 11, 11, 12, 12, 13};

constexpr int ROI_DEBUT[64] = {
      0,  20,  20, -50,   0, -50,  25,   0,
    -50, -50, -50, -50, -50, -50, -50, -50,
    -50, -50, -50, -50, -50, -50, -50, -50,
    -50, -50, -50, -50, -50, -50, -50, -50,
    -50, -50, -50, -50, -50, -50, -50, -50,
    -50, -50, -50, -50, -50, -50, -50, -50,
    -50, -50, -50, -50, -50, -50, -50, -50,
      0,  20,  20, -50,   0, -50,  25,   0};

// Rank 7 is deliberately not the mirror of rank 2.
constexpr int ROI_FINALE[64] = {
      0,   3,   6,   9,   9,   6,   3,   0,
      3,   6,   9,  12,  12,   9,   6,   3,
      6,   9,  12,  15,  15,  12,   9,   6,
      9,  12,  15,  18,  18,  15,  12,   9,
      9,  12,  15,  18,  18,  15,  12,   9,
      6,   9,  12,  15,  15,  12,   9,   6,
      6,  12,  18,  24,  24,  18,  12,   6,
      3,   6,   9,  12,  12,   9,   6,   3};

constexpr int MAT_ROI[64] = {
      0,   8,  16,  24,  24,  16,   8,   0,
      8,  32,  40,  48,  48,  40,  32,   8,
     16,  40,  56,  64,  64,  56,  40,  16,
     24,  48,  64,  72,  72,  64,  48,  24,
     24,  48,  64,  72,  72,  64,  48,  24,
     16,  40,  56,  64,  64,  56,  40,  16,
      8,  32,  40,  48,  48,  40,  32,   8,
      0,   8,  16,  24,  24,  16,   8,   0};

constexpr int ROI_KILLER[64] = {
     30,  16,  11,   9,   9,  11,  16,  30,
     16,  12,   7,   5,   5,   7,  12,  16,
     11,   7,   3,   1,   1,   3,   7,  11,
      9,   5,   1,   0,   0,   1,   5,   9,
      9,   5,   1,   0,   0,   1,   5,   9,
     11,   7,   3,   1,   1,   3,   7,  11,
     16,  12,   7,   5,   5,   7,  12,  16,
     30,  16,  11,   9,   9,  11,  16,  30};

static constexpr int TOUTES_ESPECES = (1 << PION) | (1 << CAVALIER) | (1 << FOU) |
                                      (1 << TOUR) | (1 << DAME) | (1 << ROI);

// ---------------------------------------------------------------------------
// Geometric tables.

int DISTANCE(int a, int b) { return a > b ? a - b : b - a; }

static inline int colonne(int x) { return (mail_box[x] & 7) + 1; }

static void init_rayons();

void init_tables_eval() {
    // Pure geometry, and nothing writes the tables afterwards: the first
    // reset builds them, the later ones keep them.
    static bool construites = false;
    if (construites) return;
    construites = true;
    for (int i = 21; i <= 98; i++)
        for (int j = 21; j <= 98; j++) mm_diagonale[i][j] = 0;

    // Pure geometry: the walk crosses occupied squares and stops at the edge.
    for (int x = 21; x <= 98; x++) {
        if (!case_valide(x)) continue;
        mm_diagonale[x][x] = 1;
        for (int k = 5; k <= 8; k++)
            for (int y = x + d[k]; case_valide(y); y += d[k]) mm_diagonale[x][y] = 1;
    }

    for (int x = 21; x <= 98; x++) {
        if (!case_valide(x)) continue;
        const int fx = x % 10, rx = x / 10;
        for (int y = 21; y <= 98; y++) {
            if (!case_valide(y)) continue;
            const int df = DISTANCE(fx, y % 10);
            const int dr = DISTANCE(rx, y / 10);
            const int mn = df < dr ? df : dr;
            const int mx = df > dr ? df : dr;
            const bool diag = mm_diagonale[x][y] != 0;
            int tour, dame;
            if (df == 0) tour = dame = 20 - dr;
            else if (dr == 0) tour = dame = 20 - df;
            else {
                tour = 20 - 4 * mn;
                dame = diag ? 20 - df : 20 - 4 * mn;
            }
            PROXI_ROI[1][x][y] = 0;
            PROXI_ROI[2][x][y] = 20 - 2 * (df + dr);
            PROXI_ROI[3][x][y] = diag ? 20 - df : 20 - 4 * mx;
            PROXI_ROI[4][x][y] = tour;
            PROXI_ROI[5][x][y] = dame;
            PROXI_ROI[6][x][y] = 20 - (df + dr);
            drp[x][y] = mx;
        }
    }
    init_rayons();
}

// ---------------------------------------------------------------------------
// Census and phase.

// The pieces as the last census found them, one bit set per colour and
// kind (bit mail_box[x] for square x): the board census's own sets, or
// during a search the sets the search keeps.
static U64 pieces_recensees[3][7];
static const U64 (*ensembles)[7] = pieces_recensees;
// Whether pos_pion describes the census's pawns yet.
static bool fronts_a_jour;

// pos_pion from the census's pawn sets: rearmost white pawn and foremost
// black pawn of each file (rank 1..8; 8 and 0 when the file has none).
static void fronts_des_pions() {
    const U64 blancs = ensembles[BLANC][PION], noirs = ensembles[NOIR][PION];
    pos_pion[1][0] = pos_pion[1][9] = 8;
    pos_pion[2][0] = pos_pion[2][9] = 0;
    for (int f = 1; f <= 8; f++) {
        const U64 colonne = 0x0101010101010101ULL << (f - 1);
        const U64 b = blancs & colonne, m = noirs & colonne;
        pos_pion[1][f] = b ? (__builtin_ctzll(b) >> 3) + 1 : 8;
        pos_pion[2][f] = m ? ((63 - __builtin_clzll(m)) >> 3) + 1 : 0;
    }
    fronts_a_jour = true;
}

void recensement() {
    for (int c = 1; c <= 2; c++)
        for (int p = 1; p <= 6; p++) nb_pieces[c][p] = 0;
    for (int f = 0; f <= 9; f++) {
        pos_pion[1][f] = 8;
        pos_pion[2][f] = 0;
    }
    for (int c = 0; c <= 2; c++)
        for (int p = 0; p <= 6; p++) pieces_recensees[c][p] = 0;
    // Squares 21 to 98 in increasing order; the frame columns in between
    // hold no colour and are left out.
    for (int r = 1; r <= 8; r++)
        for (int f = 1; f <= 8; f++) {
            const int x = 10 * r + 10 + f;
            const int c = couleur[x];
            if (c == AUCUNE) continue;
            const int p = echiquier[x];
            // Only an edited board could hold anything else.
            if (c > NOIR || p < PION || p > ROI) continue;
            pieces_recensees[c][p] |= 1ULL << mail_box[x];
            nb_pieces[c][p]++;
            if (p == PION) {
                if (c == BLANC) {
                    if (r < pos_pion[1][f]) pos_pion[1][f] = r;
                } else if (r > pos_pion[2][f]) {
                    pos_pion[2][f] = r;
                }
            }
        }
    ensembles = pieces_recensees;
    fronts_a_jour = true;
    for (int c = 1; c <= 2; c++) {
        materiel[c] = 0;
        for (int p = PION; p <= ROI; p++) materiel[c] += val_piece[p] * nb_pieces[c][p];
    }
}

// Per thread: each of the strong search's threads keeps its own.
thread_local U64 suivi_pieces[3][7];
thread_local int suivi_nb[3][7];
thread_local int suivi_actif;

void suivi_reconstruit() {
    for (int c = 0; c <= 2; c++)
        for (int p = 0; p <= 6; p++) {
            suivi_pieces[c][p] = 0;
            suivi_nb[c][p] = 0;
        }
    // The pieces the census would take, and only those.
    for (int x = 21; x <= 98; x++) {
        if (!case_valide(x)) continue;
        const int c = couleur[x], p = echiquier[x];
        if ((unsigned)(c - BLANC) > 1u || (unsigned)(p - PION) > 5u) continue;
        suivi_pieces[c][p] |= 1ULL << mail_box[x];
        suivi_nb[c][p]++;
    }
    suivi_actif = 1;
    etape_roi_sauf = -1;
    reseau_nouvelle_racine();
}


// The census from the kept sets and counts: the same sets, counts and
// material as the board census would find. The pawn fronts are left to the
// pawn terms, which often find them in their cache.
static void recensement_suivi() {
    ensembles = suivi_pieces;
    for (int c = BLANC; c <= NOIR; c++)
        for (int p = PION; p <= ROI; p++) nb_pieces[c][p] = suivi_nb[c][p];
    fronts_a_jour = false;
    for (int c = 1; c <= 2; c++) {
        materiel[c] = 0;
        for (int p = PION; p <= ROI; p++) materiel[c] += val_piece[p] * nb_pieces[c][p];
    }
}

int phase_en_cours() {
    const int total = materiel[1] + materiel[2];
    const int lourdes = nb_pieces[1][4] + nb_pieces[1][5] + nb_pieces[2][4] + nb_pieces[2][5];
    const int mineures = nb_pieces[1][2] + nb_pieces[1][3] + nb_pieces[2][2] + nb_pieces[2][3];
    if (total == 0) return 8;
    if (nb_pieces[1][1] == 0 && nb_pieces[2][1] == 0 && lourdes == 0 && mineures <= 1) return 8;
    if (materiel[1] == 0) return 5;
    if (materiel[2] == 0) return 7;
    if (total <= 16) return 4;
    if (total > 65) return 1;
    if (total < 38) return 3;
    return 2;
}

// ---------------------------------------------------------------------------
// Piece evaluators.

// King square of colour c as an index into the 99-wide tables. An edited
// board may lack a king (pos_roi 0) or hold a stale square; those read the
// all-zero row 0 instead of leaving the table.
static inline int roi_de(int c) {
    const int k = pos_roi[c];
    return (unsigned)k < 99u ? k : 0;
}

// Square in front of a pawn, as a drp index: a pawn on its last rank (an
// edited board) has none and reads the all-zero row 0.
static inline int devant(int x) { return (unsigned)x < 99u ? x : 0; }

// Empty squares reached from x by the steps d[premier..dernier]: all the
// way along each line for a slider, one step otherwise.
static inline int cases_libres(int x, int premier, int dernier, bool glisse) {
    int n = 0;
    for (int k = premier; k <= dernier; k++) {
        const int dk = d[k];
        for (int y = x + dk; echiquier[y] == VIDE; y += dk) {
            n++;
            if (!glisse) break;
        }
    }
    return n;
}

int mobilite_piece(int, int x, int p) {
    if (nb_coups <= 10 || p < CAVALIER || p > ROI) return 0;
    return cases_libres(x, v_dir[p][1], v_dir[p][2], longue_portee[p] != 0);
}

// Slider mobility from piece sets: for bit b and step d[k] (k 1..8),
// the ray's squares, their number and the distance in steps between two
// squares on a line. The first occupied square on the ray ends the count,
// as the board walk would stop there.
U64 rayon[64][9];
U64 sauts_cavalier[64], voisins_roi[64];
static unsigned char longueur_rayon[64][9];
static unsigned char ecart[64][64];
// Squares held by any piece of the census's sets (set by eval).
static U64 occupees;

static void init_rayons() {
    for (int b = 0; b < 64; b++) {
        const int x = case_de_bit[b];
        for (int k = 1; k <= 8; k++) {
            rayon[b][k] = 0;
            longueur_rayon[b][k] = 0;
            for (int y = x + d[k]; case_valide(y); y += d[k]) {
                rayon[b][k] |= 1ULL << (8 * (y / 10 - 2) + y % 10 - 1);
                longueur_rayon[b][k]++;
            }
        }
        sauts_cavalier[b] = voisins_roi[b] = 0;
        for (int k = 1; k <= 16; k++) {
            const int y = x + d[k];
            if (!case_valide(y)) continue;
            (k <= 8 ? voisins_roi[b] : sauts_cavalier[b]) |= 1ULL << (8 * (y / 10 - 2) + y % 10 - 1);
        }
        for (int c = 0; c < 64; c++) {
            const int df = DISTANCE(b & 7, c & 7), dr = DISTANCE(b >> 3, c >> 3);
            ecart[b][c] = (unsigned char)(df > dr ? df : dr);
        }
    }
}

// Empty squares reached by a slider on bit b along the steps
// d[premier..dernier] (a step up the board raises the bit number).
static inline int rayons_libres(int b, int premier, int dernier) {
    int n = 0;
    for (int k = premier; k <= dernier; k++) {
        const U64 r = rayon[b][k] & occupees;
        if (!r) n += longueur_rayon[b][k];
        else n += ecart[b][d[k] > 0 ? __builtin_ctzll(r) : 63 - __builtin_clzll(r)] - 1;
    }
    return n;
}

// Mobility of the kinds the evaluation scores, with their steps fixed.
static inline int mobilite(int x, int p) {
    if (nb_coups <= 10) return 0;
    switch (p) {
        case CAVALIER: return cases_libres(x, 9, 16, false);
        case FOU: return rayons_libres(mail_box[x], 5, 8);
        default: return rayons_libres(mail_box[x], 1, 4);
    }
}

static inline int proximite(int p, int c, int x) {
    const int t = PROXI_ROI[p][roi_de(OPP(c))][x];
    atk[c] += t;
    return t;
}

int eval_cavalier(int c, int x) {
    int s = 4 * mobilite(x, CAVALIER) - 16;
    if (PHASE > 1) s += proximite(CAVALIER, c, x);
    return s;
}

int eval_fou(int c, int x) {
    int s = 4 * mobilite(x, FOU) - 16;
    if (PHASE > 1) s += proximite(FOU, c, x);
    if (jouee[x]) s += 10;
    return s;
}

int eval_tour(int c, int x, int y, int z) {
    int s = 2 * mobilite(x, TOUR) - 14;
    if (PHASE > 1) s += proximite(TOUR, c, x);
    int pions = nb_pieces[1][1] + nb_pieces[2][1];
    if (pions > 16) pions = 16;  // more than 16 pawns only on an edited board
    const int f = colonne(x);
    if (pos_pion[c][f] == y) {
        if (pos_pion[OPP(c)][f] == z) s += COLONNE_OUVERTE[pions];
        else s += COLONNE_DEMI_OUVERTE[pions];
    }
    return s;
}

int eval_dame(int c, int x) {
    if (PHASE <= 1) return 0;
    return proximite(DAME, c, x) + TABLE_DAME[mail_box[x]];
}

int eval_pion_blanc(int x) {
    const int mb = mail_box[x];
    const int f = (mb & 7) + 1, r = (mb >> 3) + 1;
    int s = PHASE <= 1 ? TABLE_PION_BLANC[mb] : AVANCE_PION[1][r];
    if (pos_pion[1][f] < r) s -= 12;
    if (pos_pion[1][f - 1] == 8 && pos_pion[1][f + 1] == 8) s -= PION_ISOLE[f];
    else if (pos_pion[1][f - 1] > r && pos_pion[1][f + 1] > r) s -= 8;
    if (pos_pion[2][f - 1] <= r && pos_pion[2][f] <= r && pos_pion[2][f + 1] <= r) {
        if (PHASE > 3) {
            const int v = devant(x + 10);
            s += 2 * PION_PASSE_BLANC[mb] + 20 * drp[v][roi_de(2)] - 4 * drp[v][roi_de(1)];
        } else {
            s += PION_PASSE_BLANC[mb];
        }
    } else if (pos_pion[2][f] == 0) {
        s += PION_CANDIDAT_BLANC[mb];
        if (e_valide) fprintf(sortie, "pion candidat : %d \n", x);
    }
    return s;
}

int eval_pion_noir(int x) {
    const int mb = mail_box[x];
    const int f = (mb & 7) + 1, r = (mb >> 3) + 1;
    int s = PHASE <= 1 ? TABLE_PION_NOIR[mb] : AVANCE_PION[2][r];
    if (pos_pion[2][f] > r) s -= 12;
    if (pos_pion[2][f - 1] == 0 && pos_pion[2][f + 1] == 0) s -= PION_ISOLE[f];
    else if (pos_pion[2][f - 1] < r && pos_pion[2][f + 1] < r) s -= 8;
    if (pos_pion[1][f - 1] >= r && pos_pion[1][f] >= r && pos_pion[1][f + 1] >= r) {
        if (PHASE > 3) {
            const int v = devant(x - 10);
            s += 2 * PION_PASSE_NOIR[mb] + 20 * drp[v][roi_de(1)] - 4 * drp[v][roi_de(2)];
        } else {
            s += PION_PASSE_NOIR[mb];
        }
    } else if (pos_pion[1][f] == 8) {
        s += PION_CANDIDAT_NOIR[mb];
        if (e_valide) fprintf(sortie, "pion candidat : %d \n", x);
    }
    return s;
}

// The king's score. With recense set the census has just described the
// board, and the safe-move count looks only for the piece kinds the enemy
// has.
static int note_roi(int c, int x, bool recense) {
    const int mb = mail_box[x];
    int s;
    switch (PHASE) {
        case 1: case 2: s = ROI_DEBUT[mb]; break;
        case 3: s = ROI_FINALE[mb]; break;
        case 4: s = MAT_ROI[mb]; break;
        case 5: s = 2 * MAT_ROI[mb]; break;
        case 7: s = MAT_ROI[mb]; break;
        default: s = 0; break;
    }
    if (PHASE <= 2) {
        // Pawn shield, only for a king that has left its square.
        if (jouee[x]) {
            const int f = colonne(x);
            const int garde = c == 1 ? 2 : 7, vide = c == 1 ? 8 : 0;
            for (int i = f - 1; i <= f + 1; i++) {
                if (i == 0 || i == 9) continue;
                const int r = pos_pion[c == 1 ? 1 : 2][i];
                s += r == garde ? 15 : r == vide ? -40 : -15;
            }
        }
        return s;
    }
    // Safe king moves: each free or enemy-held neighbour that the enemy
    // does not attack once the king has left x. What stands on the
    // neighbour itself does not change the attack test, so only x is
    // emptied, once for all eight.
    int especes = TOUTES_ESPECES;
    if (recense) {
        especes = 0;
        for (int p = PION; p <= ROI; p++)
            if (nb_pieces[OPP(c)][p] > 0) especes |= 1 << p;
    }
    int n = 0;
    const int px = echiquier[x], cx = couleur[x];
    echiquier[x] = VIDE;
    couleur[x] = AUCUNE;
    for (int k = 1; k <= 8; k++) {
        const int y = x + d[k];
        if (echiquier[y] == CADRE || couleur[y] == c) continue;
        if (!atak_especes(c, y, especes)) n++;
    }
    echiquier[x] = px;
    couleur[x] = cx;
    return s + n * PHASE;
}

int eval_roi(int c, int x) { return note_roi(c, x, false); }

int p_et_c(int x) { return couleur[x] + echiquier[x]; }

int piece_genante(int c) {
    if (PHASE != 1) return 0;
    int n = 0;
    if (c == 1) {
        n += p_et_c(34) == 2 && couleur[44] == 1;
        n += p_et_c(35) == 2 && couleur[45] == 1;
        n += p_et_c(44) == 2 && echiquier[26] == FOU;
        n += p_et_c(45) == 2 && echiquier[23] == FOU;
        n += p_et_c(27) == 7 && echiquier[28] == TOUR;
        n += p_et_c(23) == 7 && echiquier[21] == TOUR;
    } else {
        n += p_et_c(84) == 3 && couleur[74] == 2;
        n += p_et_c(85) == 3 && couleur[75] == 2;
        n += p_et_c(74) == 3 && echiquier[96] == FOU;
        n += p_et_c(75) == 3 && echiquier[93] == FOU;
        n += p_et_c(97) == 8 && echiquier[98] == TOUR;
        n += p_et_c(93) == 8 && echiquier[91] == TOUR;
    }
    return 30 * n;
}

// ---------------------------------------------------------------------------
// Pawn terms and their cache.

// The pawn terms of both colours (each pawn's term plus its 100), added to
// blancs and noirs, the pawns taken in increasing square order (the order
// of the candidate-pawn lines).
static void note_pions(int& blancs, int& noirs) {
    const U64 b = ensembles[BLANC][PION];
    for (U64 m = b | ensembles[NOIR][PION]; m; m &= m - 1) {
        const int i = __builtin_ctzll(m);
        const int x = case_de_bit[i];
        if ((b >> i) & 1) blancs += eval_pion_blanc(x) + 100;
        else noirs += eval_pion_noir(x) + 100;
    }
}

// The pawn terms depend only on the squares of the pawns of both colours,
// on the phase and, from phase 4 on, on the kings' squares. An entry keeps
// all of these in full and is used only when every one matches, so its
// sums are the ones note_pions would give; it also keeps the pawn fronts,
// which depend on the pawns alone. (A phase is never 0, so an entry never
// written matches nothing.)
struct ENTREE_PIONS {
    U64 blancs, noirs;
    int phase, roi_blanc, roi_noir;
    int sb, sn;
    int fronts[2][10];  // pos_pion[1] and pos_pion[2]
};
static constexpr int BITS_CACHE_PIONS = 12;
static ENTREE_PIONS cache_pions[1 << BITS_CACHE_PIONS];

static void note_pions_cache(int& blancs, int& noirs) {
    // The lines printed for candidate pawns must come out: no cache then.
    if (e_valide) {
        if (!fronts_a_jour) fronts_des_pions();
        note_pions(blancs, noirs);
        return;
    }
    const U64 b = ensembles[BLANC][PION], n = ensembles[NOIR][PION];
    const int rb = PHASE > 3 ? roi_de(1) : 0, rn = PHASE > 3 ? roi_de(2) : 0;
    const U64 m = (b * 0x9E3779B97F4A7C15ULL) ^ (n * 0xC2B2AE3D27D4EB4FULL) ^
                  ((U64)(PHASE + 8 * rb + 1024 * rn) * 0x165667B19E3779F9ULL);
    ENTREE_PIONS& e = cache_pions[m >> (64 - BITS_CACHE_PIONS)];
    if (e.blancs != b || e.noirs != n || e.phase != PHASE || e.roi_blanc != rb || e.roi_noir != rn) {
        if (!fronts_a_jour) fronts_des_pions();
        int sb = 0, sn = 0;
        note_pions(sb, sn);
        e.blancs = b;
        e.noirs = n;
        e.phase = PHASE;
        e.roi_blanc = rb;
        e.roi_noir = rn;
        e.sb = sb;
        e.sn = sn;
        memcpy(e.fronts, &pos_pion[1][0], sizeof e.fronts);
    } else if (!fronts_a_jour) {
        memcpy(&pos_pion[1][0], e.fronts, sizeof e.fronts);
        fronts_a_jour = true;
    }
    blancs += e.sb;
    noirs += e.sn;
}

// ---------------------------------------------------------------------------
// Static evaluation.

int eval() {
    atk[1] = atk[2] = 0;
    if (regle_50[nb_coups] == 100) return 0;
    // The king of the side that just moved can be taken: not after a make
    // the search found legal, where that king is known to be safe.
    const int deja_sauf = etape_roi_sauf == etape_courante() && cle_roi_sauf == hash_code[nb_coups];
    if (!deja_sauf && (side == 1 ? atak(2, pos_roi[2]) : atak(1, pos_roi[1]))) return 10000 - prof;

    scb = scn = 0;
    if (suivi_actif) recensement_suivi();
    else recensement();
    PHASE = phase_en_cours();
    if (PHASE == 8) return 0;
    occupees = 0;
    for (int p = PION; p <= ROI; p++) occupees |= ensembles[BLANC][p] | ensembles[NOIR][p];

    note_pions_cache(scb, scn);
    for (int c = BLANC; c <= NOIR; c++) {
        int v = 0;
        // Each set walked in increasing square order; b is the bit of x.
        const U64* const e = ensembles[c];
        for (U64 m = e[CAVALIER]; m; m &= m - 1) {
            const int b = __builtin_ctzll(m), x = case_de_bit[b];
            v += eval_cavalier(c, x) + TABLE_CAVALIER[b] + 325;
        }
        for (U64 m = e[FOU]; m; m &= m - 1) {
            const int b = __builtin_ctzll(m), x = case_de_bit[b];
            v += eval_fou(c, x) + TABLE_FOU[b] + 325;
        }
        // A rook on the seventh rank, seen from its own side, is worth 515.
        const int septieme = c == BLANC ? 7 : 2;
        for (U64 m = e[TOUR]; m; m &= m - 1) {
            const int b = __builtin_ctzll(m), x = case_de_bit[b];
            v += eval_tour(c, x, c == BLANC ? 8 : 0, c == BLANC ? 0 : 8) +
                 ((b >> 3) + 1 == septieme ? 515 : 500);
        }
        for (U64 m = e[DAME]; m; m &= m - 1) v += eval_dame(c, case_de_bit[__builtin_ctzll(m)]) + 975;
        for (U64 m = e[ROI]; m; m &= m - 1) v += note_roi(c, case_de_bit[__builtin_ctzll(m)], true);
        if (c == BLANC) scb += v;
        else scn += v;
    }

    if (PHASE == 1) {
        scb -= piece_genante(1);
        scn -= piece_genante(2);
    }
    const int paire = PHASE <= 2 ? 25 : 50;
    if (nb_pieces[1][3] > 1) scb += paire;
    if (nb_pieces[2][3] > 1) scn += paire;
    if (nb_pieces[1][1] == 0) scb -= 40;
    if (nb_pieces[2][1] == 0) scn -= 40;

    // The hunted king's square; an edited board may have none (pos_roi 0).
    if (PHASE == 5) {
        const int k = pos_roi[1];
        scn += ROI_KILLER[mail_box[(unsigned)k < 120u ? k : 0]];
    } else if (PHASE == 7) {
        const int k = pos_roi[2];
        scb += ROI_KILLER[mail_box[(unsigned)k < 120u ? k : 0]];
    }

    return side == 1 ? scb - scn : scn - scb;
}

int repetition() {
    const int n = nb_coups < taille_histo ? nb_coups : taille_histo - 1;
    const U64 h = hash_code[n];
    // The game's key holds neither castling rights nor the en-passant
    // square: an earlier position with the same key but other rights is
    // not the same position, and claiming a draw on it is refused by the
    // interface (the game is then lost).
    const int complet = n == nb_coups;
    int r = 0;
    for (int i = 0; i <= n; i++) r += hash_code[i] == h && (i == n || !complet || meme_position_que(i));
    return r;
}

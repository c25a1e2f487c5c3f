// Evaluation tables: the constant ones as printed, and the geometric
// tables that the first reset builds.
#include <gtest/gtest.h>

#include <cstring>
#include "definitions.h"
#include "eval.h"
#include "globales.h"
#include "inits.h"

namespace {

// Index on the ten-wide board: a1 gives 10 + 11 + 0 = 21 and h8 gives 80 + 11 + 7 = 98. The text
// is not checked, so it must be a lower-case file letter followed by a rank digit.
int sq(const char* s) { return 10 * (s[1] - '0') + 11 + (s[0] - 'a'); }
// Index into the 64-entry constant tables, from a1 = 0 to h8 = 63. Not interchangeable with sq,
// which serves the computed tables.
int idx(const char* s) { return 8 * (s[1] - '1') + (s[0] - 'a'); }

bool playing(int s) { return case_valide(s); }

// Rank r is matched with rank 7 - r on the same file, so a value changed in a white table needs
// the same change in its black twin.
TEST(TablesEval, BlackTablesMirrorWhiteRankByRank) {
    for (int r = 0; r < 8; r++)
        for (int f = 0; f < 8; f++) {
            // For d2, w is 11 and b is 8 * 6 + 3 = 51, which is d7.
            const int w = 8 * r + f, b = 8 * (7 - r) + f;
            EXPECT_EQ(TABLE_PION_NOIR[b], TABLE_PION_BLANC[w]) << w;
            EXPECT_EQ(PION_PASSE_NOIR[b], PION_PASSE_BLANC[w]) << w;
            EXPECT_EQ(PION_CANDIDAT_NOIR[b], PION_CANDIDAT_BLANC[w]) << w;
        }
}

TEST(TablesEval, PrintedValues) {
    struct Cas { const int* t; const char* c; int v; };
    const Cas cas[] = {
        {TABLE_PION_BLANC, "d2", -40}, {TABLE_PION_BLANC, "c3", -3},
        {TABLE_PION_BLANC, "e7", 20},  {TABLE_PION_BLANC, "h8", 0},
        {TABLE_PION_NOIR, "d7", -40},  {TABLE_PION_NOIR, "a2", 5},
        {PION_PASSE_BLANC, "a7", 70},  {PION_PASSE_BLANC, "h5", 28},
        {PION_PASSE_NOIR, "c2", 70},   {PION_PASSE_NOIR, "c6", 10},
        {PION_CANDIDAT_BLANC, "g6", 22}, {PION_CANDIDAT_NOIR, "b4", 13},
        // the knight table is not symmetric between the wings
        {TABLE_CAVALIER, "b2", -4},    {TABLE_CAVALIER, "g2", -3},
        {TABLE_CAVALIER, "c4", 5},     {TABLE_CAVALIER, "f4", 2},
        {TABLE_CAVALIER, "g7", -3},    {TABLE_CAVALIER, "c6", 20},
        {TABLE_FOU, "c5", 15},         {TABLE_FOU, "b2", 3},
        {TABLE_FOU, "c2", 0},          {TABLE_FOU, "d3", 6},
        {TABLE_DAME, "b2", -8},        {TABLE_DAME, "g7", -5},
        {TABLE_DAME, "d5", 5},         {TABLE_DAME, "c3", -2},
        {ROI_DEBUT, "g1", 25},         {ROI_DEBUT, "g8", 25},
        {ROI_DEBUT, "d8", -50},        {ROI_DEBUT, "e4", -50},
        {ROI_DEBUT, "b1", 20},         {ROI_DEBUT, "h8", 0},
        // rank 7 of the late-middlegame king table is not rank 2 mirrored
        {ROI_FINALE, "d2", 12},        {ROI_FINALE, "d7", 24},
        {ROI_FINALE, "a7", 6},         {ROI_FINALE, "g1", 3},
        {ROI_FINALE, "g8", 6},         {ROI_FINALE, "e4", 18},
        {MAT_ROI, "e1", 24},           {MAT_ROI, "d4", 72},
        {MAT_ROI, "b7", 32},           {MAT_ROI, "h1", 0},
        {ROI_KILLER, "a1", 30},        {ROI_KILLER, "h8", 30},
        {ROI_KILLER, "e5", 0},         {ROI_KILLER, "b2", 12},
    };
    for (const Cas& c : cas) EXPECT_EQ(c.t[idx(c.c)], c.v) << c.c;

    // The first index is the side, the second the rank: in these entries rank r for side 1 matches
    // 9 - r for side 2, so 8 pairs with 1 and 3 with 6.
    EXPECT_EQ(AVANCE_PION[1][8], 40);
    EXPECT_EQ(AVANCE_PION[1][3], 3);
    EXPECT_EQ(AVANCE_PION[2][1], 40);
    EXPECT_EQ(AVANCE_PION[2][6], 3);
    EXPECT_EQ(AVANCE_PION[2][7], 0);
    const int isole[9] = {0, 12, 16, 20, 22, 22, 20, 16, 12};
    EXPECT_EQ(0, memcmp(PION_ISOLE, isole, sizeof isole));
    EXPECT_EQ(COLONNE_OUVERTE[16], 25);
    EXPECT_EQ(COLONNE_OUVERTE[5], 9);
    EXPECT_EQ(COLONNE_DEMI_OUVERTE[16], 13);
    EXPECT_EQ(COLONNE_DEMI_OUVERTE[4], 5);
    const int vp[7] = {0, 1, 3, 3, 5, 9, 0};
    EXPECT_EQ(0, memcmp(val_piece, vp, sizeof vp));
}

// Each test of computed tables calls init itself, so it also passes when run alone.
TEST(TablesEval, ProximityAndDistanceWorkedValues) {
    init();
    struct Cas { int p; const char* a; const char* b; int v; };
    const Cas cas[] = {
        {2, "f6", "e8", 14},  {4, "a8", "e8", 16}, {4, "a1", "e8", 4},
        {3, "c4", "g8", 16},  {3, "c1", "e8", -8}, {5, "d1", "e8", 16},
        {2, "a1", "h8", -8},  {3, "a1", "b8", -8}, {4, "a1", "h8", -8},
        {5, "a1", "h7", -4},  {6, "a1", "h8", 6},  {6, "e4", "e4", 20},
        {5, "a1", "h8", 13},  {4, "e2", "e7", 15}, {1, "e2", "e3", 0},
    };
    for (const Cas& c : cas) EXPECT_EQ(PROXI_ROI[c.p][sq(c.a)][sq(c.b)], c.v) << c.p << c.a << c.b;
    // The larger of the two gaps: e2 to g7 is 2 files and 5 ranks, hence 5.
    EXPECT_EQ(drp[sq("e2")][sq("g7")], 5);
    EXPECT_EQ(drp[21][98], 7);
    // Both diagonal directions: a1 to h8 is 77 = 7 * 11, h1 to a8 is 63 = 7 * 9.
    EXPECT_EQ(mm_diagonale[21][98], 1);
    EXPECT_EQ(mm_diagonale[28][91], 1);
    EXPECT_EQ(mm_diagonale[21][22], 0);
    EXPECT_EQ(DISTANCE(3, 7), 4);
    EXPECT_EQ(DISTANCE(7, 3), 4);
}

TEST(TablesEval, ComputedTablesAreSymmetricAndBounded) {
    init();
    // Slots 0 and 1 keep their 99, because those two tables must be zero everywhere and never
    // reach the minimum below.
    int mini[7] = {99, 99, 99, 99, 99, 99, 99};
    for (int x = 0; x < 99; x++)
        for (int y = 0; y < 99; y++) {
            const bool jeu = playing(x) && playing(y);
            EXPECT_EQ(drp[x][y], drp[y][x]);
            if (!jeu) {
                EXPECT_EQ(drp[x][y], 0);
            }
            for (int p = 0; p < 7; p++) {
                const int v = PROXI_ROI[p][x][y];
                // ASSERT stops at the first mismatch; EXPECT could report tens of thousands of
                // them from this loop.
                ASSERT_EQ(v, PROXI_ROI[p][y][x]) << p << ' ' << x << ' ' << y;
                if (p <= 1 || !jeu) {
                    ASSERT_EQ(v, 0) << p << ' ' << x << ' ' << y;
                } else if (v < mini[p]) {
                    mini[p] = v;
                }
            }
        }
    // Equality, not a lower bound: the minimum must actually be reached on some pair of squares.
    EXPECT_EQ(mini[2], -8);
    EXPECT_EQ(mini[3], -8);
    EXPECT_EQ(mini[4], -8);
    EXPECT_EQ(mini[5], -4);
    EXPECT_EQ(mini[6], 6);
    // From a1 to h8; indices between ranks, such as 29 and 30, are skipped.
    for (int x = 21; x <= 98; x++) {
        if (!playing(x)) continue;
        EXPECT_EQ(mm_diagonale[x][x], 1);
        EXPECT_EQ(drp[x][x], 0);
        for (int p = 2; p <= 6; p++) EXPECT_EQ(PROXI_ROI[p][x][x], 20);
    }
}

TEST(TablesEval, RebuildingLeavesTablesUnchanged) {
    init();
    // Static because the copies take several hundred kilobytes of stack otherwise. Their
    // dimensions must match the tables, since memcpy takes its length from the copy.
    static int diag[120][120], proxi[7][99][99], dist[99][99];
    memcpy(diag, mm_diagonale, sizeof diag);
    memcpy(proxi, PROXI_ROI, sizeof proxi);
    memcpy(dist, drp, sizeof dist);
    // The second reset may rebuild or skip the tables; either passes, but adding onto the old
    // values would not.
    init();
    EXPECT_EQ(0, memcmp(diag, mm_diagonale, sizeof diag));
    EXPECT_EQ(0, memcmp(proxi, PROXI_ROI, sizeof proxi));
    EXPECT_EQ(0, memcmp(dist, drp, sizeof dist));
}

}  // namespace

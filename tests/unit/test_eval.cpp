// Census, game phase, piece evaluators, the static score and the
// repetition count.
#include <gtest/gtest.h>

#include <cstring>
#include "analyse.h"
#include "eval.h"
#include "position.h"

namespace {

// Places a position, takes the census and forces the phase the evaluator
// under test should see.
void pose_phase(const char* fen, int phase) {
    pose_position(fen);
    recensement();
    PHASE = phase;
}

std::string lit_sortie(FILE* f) {
    rewind(f);
    std::string s;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
}

class Eval : public ::testing::Test {
protected:
    void SetUp() override {
        init();
        sortie = tmpfile();
        ASSERT_NE(sortie, nullptr);
        e_valide = 0;
    }
    void TearDown() override {
        e_valide = 0;
        fclose(sortie);
        sortie = stdout;
    }
};

// --- census and phase ------------------------------------------------------

TEST_F(Eval, CensusOfTheInitialPosition) {
    recensement();
    EXPECT_EQ(materiel[1], 39);
    EXPECT_EQ(materiel[2], 39);
    const int attendu[7] = {0, 8, 2, 2, 2, 1, 1};
    for (int p = 0; p < 7; p++) {
        EXPECT_EQ(nb_pieces[1][p], attendu[p]) << p;
        EXPECT_EQ(nb_pieces[2][p], attendu[p]) << p;
    }
    for (int f = 1; f <= 8; f++) {
        EXPECT_EQ(pos_pion[1][f], 2);
        EXPECT_EQ(pos_pion[2][f], 7);
    }
    EXPECT_EQ(pos_pion[1][0], 8);
    EXPECT_EQ(pos_pion[1][9], 8);
    EXPECT_EQ(pos_pion[2][0], 0);
    EXPECT_EQ(pos_pion[2][9], 0);
    EXPECT_EQ(phase_en_cours(), 1);
}

TEST_F(Eval, PawnFrontIsTheRearmostPawnOfEachFile) {
    pose_position("4k3/3p4/8/3p4/8/4P3/4P3/4K3 w");
    recensement();
    EXPECT_EQ(pos_pion[1][5], 2);
    EXPECT_EQ(pos_pion[2][4], 7);
    EXPECT_EQ(pos_pion[1][4], 8);
    EXPECT_EQ(pos_pion[2][5], 0);
}

TEST_F(Eval, PhaseThresholdsOnTotalMaterial) {
    // {white, black, pawns per side, expected phase}
    const int cas[][4] = {
        {33, 33, 8, 1}, {33, 32, 8, 2}, {19, 19, 8, 2}, {19, 18, 8, 3},
        {9, 8, 4, 3},   {8, 8, 4, 4},   {1, 1, 1, 4},
    };
    for (const auto& c : cas) {
        memset(nb_pieces, 0, sizeof nb_pieces);
        materiel[1] = c[0];
        materiel[2] = c[1];
        nb_pieces[1][1] = nb_pieces[2][1] = c[2];
        EXPECT_EQ(phase_en_cours(), c[3]) << c[0] + c[1];
    }
}

TEST_F(Eval, PhaseOfSmallMaterial) {
    struct Cas { const char* fen; int phase; };
    const Cas cas[] = {
        {"4k3/8/8/8/8/8/8/4K3 w", 8},      // kings alone
        {"4k3/8/8/8/8/8/8/2B1K3 w", 8},    // one bishop
        {"4k3/8/8/8/8/8/8/1N2K3 w", 8},    // one knight
        {"4k3/8/8/8/8/8/8/1N2KN2 w", 7},   // two knights: Black bare
        {"4k3/8/5b2/8/8/8/8/2B1K3 w", 4},  // bishop each: total 6
        {"4k3/8/8/8/8/8/4P3/4K3 w", 7},    // a pawn is never drawn material
        {"4k3/4p3/8/8/8/8/8/4K3 w", 5},
        {"4k3/8/8/8/8/8/8/R3K3 w", 7},
        {"r3k3/8/8/8/8/8/8/4K3 w", 5},
    };
    for (const Cas& c : cas) {
        pose_position(c.fen);
        recensement();
        EXPECT_EQ(phase_en_cours(), c.phase) << c.fen;
    }
}

// --- mobility and piece terms ----------------------------------------------

TEST_F(Eval, MobilityCountsOnlyAfterTheTenthHalfMove) {
    EXPECT_EQ(mobilite_piece(1, 22, CAVALIER), 0);
    nb_coups = 10;
    EXPECT_EQ(mobilite_piece(1, 22, CAVALIER), 0);
    nb_coups = 11;
    EXPECT_EQ(mobilite_piece(1, 22, CAVALIER), 2);  // a3, c3
    EXPECT_EQ(mobilite_piece(1, 23, FOU), 0);
    EXPECT_EQ(mobilite_piece(1, 21, TOUR), 0);

    pose_position("4k3/8/8/8/3Q4/8/8/4K3 w");
    nb_coups = 11;
    EXPECT_EQ(mobilite_piece(1, case_de("d4"), DAME), 27);
    // Captures do not count: an enemy piece stops the line like an own one.
    pose_position("4k3/8/8/3r4/3Q4/8/8/4K3 w");
    nb_coups = 11;
    EXPECT_EQ(mobilite_piece(1, case_de("d4"), DAME), 23);
    EXPECT_EQ(mobilite_piece(2, case_de("d4"), DAME), 23);  // colour ignored
}

TEST_F(Eval, MinorPiecesAndQueen) {
    // Initial position, opening: no mobility, no proximity.
    recensement();
    PHASE = 1;
    EXPECT_EQ(eval_cavalier(1, 22), -16);
    EXPECT_EQ(eval_fou(2, 93), -16);
    EXPECT_EQ(eval_dame(1, 24), 0);
    EXPECT_EQ(atk[1], 0);
    EXPECT_EQ(atk[2], 0);

    // Later phases add the proximity to the enemy king, to atk as well.
    pose_phase("4k3/8/5N2/8/2B5/8/8/3QK3 w", 2);
    atk[1] = 0;
    EXPECT_EQ(eval_cavalier(1, case_de("f6")), -16 + 14);
    EXPECT_EQ(eval_fou(1, case_de("c4")), -16 + 4 + 10);  // moved bishop: +10
    EXPECT_EQ(eval_dame(1, case_de("d1")), 16 + TABLE_DAME[3]);
    EXPECT_EQ(atk[1], 14 + 4 + 16);
    EXPECT_EQ(atk[2], 0);
}

TEST_F(Eval, RookFileBonuses) {
    struct Cas { const char* fen; int c; const char* tour; int v; };
    const Cas cas[] = {
        // 16 pawns, no pawn at all on the h-file: open
        {"4k3/ppppppp1/p7/8/8/P7/PPPPPPP1/4K2R w", 1, "h1", -14 + 25},
        // only an enemy pawn on the file: half-open
        {"4k3/pppppppp/8/8/8/P7/PPPPPPP1/4K2R w", 1, "h1", -14 + 13},
        // own pawn on the file: nothing, whatever the enemy pawns
        {"4k3/ppppppp1/8/8/8/8/PPPPPPPP/4K2R w", 1, "h1", -14},
        {"4k2r/ppppppp1/p7/8/8/P7/PPPPPPP1/4K3 w", 2, "h8", -14 + 25},
        {"4k2r/ppppppp1/8/8/8/8/PPPPPPPP/4K3 w", 2, "h8", -14 + 12},  // 15 pawns
        // fewer pawns, smaller bonus: 4 pawns in all
        {"4k3/pp6/8/8/8/8/PP6/4K2R w", 1, "h1", -14 + 4},
    };
    for (const Cas& c : cas) {
        pose_phase(c.fen, 1);
        const int x = case_de(c.tour);
        const int v = c.c == 1 ? eval_tour(1, x, 8, 0) : eval_tour(2, x, 0, 8);
        EXPECT_EQ(v, c.v) << c.fen;
    }
}

// {position, phase, pawn square, score}
struct CasPion { const char* fen; int phase; const char* pion; int v; };

TEST_F(Eval, PawnTerms) {
    const CasPion cas[] = {
        // doubled: only the front pawn pays 12 (both isolated and passed)
        {"4k3/8/8/8/8/4P3/4P3/4K3 w", 2, "e3", 3 - 12 - 22 + 10},
        {"4k3/8/8/8/8/4P3/4P3/4K3 w", 2, "e2", 0 - 22 + 10},
        // isolated on the a- and d-files, blocked so not passed
        {"4k3/p7/8/8/P7/8/8/4K3 w", 2, "a4", 7 - 12},
        {"4k3/3p4/8/8/3P4/8/8/4K3 w", 2, "d4", 7 - 22},
        // backward: both neighbours further up
        {"4k3/3p4/8/8/2P1P3/3P4/8/4K3 w", 2, "d3", 3 - 8},
        // passed: a black pawn level on a neighbouring file does not count
        {"4k3/8/8/3pP3/8/8/8/4K3 w", 2, "e5", 12 - 22 + 28},
        // one square further up it does: candidate instead
        {"4k3/8/3p4/4P3/8/8/8/4K3 w", 2, "e5", 12 - 22 + 13},
        {"4k3/8/3p4/8/4P3/8/8/4K3 w", 2, "e4", 7 - 22 + 7},
        // passed in the endgame: king distances to the square in front
        {"4k3/8/4P3/8/8/8/8/4K3 w", 4, "e6", 18 - 22 + 2 * 46 + 20 * 1 - 4 * 6},
        // the opening uses the placement table
        {"4k3/8/3p4/8/8/8/4P3/4K3 w", 1, "e2", -40 - 22 + 4},

        // Black, mirrored
        {"4k3/3p4/8/3p4/8/8/8/4K3 w", 2, "d5", 7 - 12 - 22 + 16},
        {"4k3/3p4/8/3p4/8/8/8/4K3 w", 2, "d7", 0 - 22 + 10},
        {"4k3/8/3p4/2p1p3/8/8/3P4/4K3 w", 2, "d6", 3 - 8},
        {"4k3/8/8/4p3/8/3P4/8/4K3 w", 2, "e5", 7 - 22 + 7},
        {"4k3/8/8/8/8/4p3/8/4K3 w", 4, "e3", 18 - 22 + 2 * 46 + 20 * 1 - 4 * 6},
        {"4k3/4p3/8/8/8/8/8/4K3 w", 1, "e7", -40 - 22 + 10},
    };
    for (const CasPion& c : cas) {
        pose_phase(c.fen, c.phase);
        const int x = case_de(c.pion);
        const int v = couleur[x] == 1 ? eval_pion_blanc(x) : eval_pion_noir(x);
        EXPECT_EQ(v, c.v) << c.fen << ' ' << c.pion;
    }
    EXPECT_EQ(lit_sortie(sortie), "");
}

TEST_F(Eval, CandidatePawnsArePrintedOnlyOnRequest) {
    pose_phase("4k3/8/3p4/8/4P3/8/8/4K3 w", 2);
    eval_pion_blanc(55);
    EXPECT_EQ(lit_sortie(sortie), "");
    e_valide = 1;
    eval_pion_blanc(55);
    pose_phase("4k3/8/8/4p3/8/3P4/8/4K3 w", 2);
    eval_pion_noir(65);
    eval_pion_blanc(44);  // e5 stands ahead on a neighbouring file
    EXPECT_EQ(lit_sortie(sortie),
              "pion candidat : 55 \npion candidat : 65 \npion candidat : 44 \n");
}

TEST_F(Eval, KingShieldOnlyForAKingThatMoved) {
    struct Cas { const char* fen; int phase; const char* roi; int v; };
    const Cas cas[] = {
        {"6k1/8/8/8/8/7P/5PP1/6K1 w", 2, "g1", 25 + 15 + 15 - 15},
        {"6k1/5pp1/8/8/8/8/8/4K3 w", 1, "g8", 25 + 15 + 15 - 40},
        {"4k3/8/8/8/8/8/8/4K3 w", 2, "e1", 0},             // never moved
        {"4k3/8/8/8/8/8/8/K7 w", 2, "a1", 0 - 40 - 40},   // files a and b only
        {"4k3/8/8/8/8/8/8/7K w", 1, "h1", 0 - 40 - 40},
    };
    for (const Cas& c : cas) {
        pose_phase(c.fen, c.phase);
        const int x = case_de(c.roi);
        EXPECT_EQ(eval_roi(couleur[x], x), c.v) << c.fen;
    }
    pose_phase("4k3/8/8/8/8/8/8/4K3 w", 2);
    jouee[25] = 1;
    EXPECT_EQ(eval_roi(1, 25), -120);
}

TEST_F(Eval, KingSafeMovesPutTheBoardBack) {
    struct Cas { const char* fen; int phase; const char* roi; int v; };
    const Cas cas[] = {
        {"k7/8/8/8/4K3/8/8/8 w", 4, "e4", 72 + 8 * 4},
        // the enemy rook on d5 can be taken; d3, d4, e5, f5 are covered
        {"k7/8/8/3r4/4K3/8/8/8 w", 3, "e4", 18 + 4 * 3},
        // the king's own square is emptied: e3 is covered through it
        {"k3r3/8/8/8/4K3/8/8/8 w", 3, "e4", 18 + 6 * 3},
        // own pieces block, twice MAT_ROI in phase 5
        {"k7/8/8/8/3PK3/8/8/8 w", 5, "e4", 2 * 72 + 7 * 5},
        {"8/8/8/8/8/8/8/R3K2k w", 7, "h1", 0 + 3 * 7},
    };
    for (const Cas& c : cas) {
        pose_phase(c.fen, c.phase);
        int avant[120], avantc[120];
        memcpy(avant, echiquier, sizeof avant);
        memcpy(avantc, couleur, sizeof avantc);
        const int x = case_de(c.roi);
        EXPECT_EQ(eval_roi(couleur[x], x), c.v) << c.fen;
        EXPECT_EQ(0, memcmp(avant, echiquier, sizeof avant)) << c.fen;
        EXPECT_EQ(0, memcmp(avantc, couleur, sizeof avantc)) << c.fen;
    }
}

TEST_F(Eval, BlockedDevelopmentCompareSumsOfCodes) {
    struct Cas { const char* fen; int blanc; int noir; };
    const Cas cas[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 0, 0},
        {"4k3/8/8/8/8/3B4/3P4/4K3 w", 30, 0},
        {"4k3/8/8/8/8/3PP3/3PP3/2B2BKR w", 150, 0},
        {"r1k5/3pp3/3pp3/8/8/8/8/4K3 w", 0, 90},
        // a white knight on d7 reads like a black pawn
        {"4k3/3N4/3n4/8/8/8/8/4K3 w", 0, 30},
        // the rook test reads the piece code only
        {"4k3/8/8/8/8/8/8/6Kr w", 30, 0},
    };
    for (const Cas& c : cas) {
        pose_phase(c.fen, 1);
        EXPECT_EQ(piece_genante(1), c.blanc) << c.fen;
        EXPECT_EQ(piece_genante(2), c.noir) << c.fen;
        PHASE = 2;
        EXPECT_EQ(piece_genante(1), 0);
        EXPECT_EQ(piece_genante(2), 0);
    }
    init();
    EXPECT_EQ(p_et_c(25), 7);
    EXPECT_EQ(p_et_c(95), 8);
    EXPECT_EQ(p_et_c(45), 0);
}

// --- the static score ------------------------------------------------------

struct CasEval {
    const char* fen;
    int coups;  // nb_coups
    int phase, scb, scn, score;
};

TEST_F(Eval, WholePositions) {
    const CasEval cas[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 0, 1, 3888, 3888, 0},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b", 0, 1, 3888, 3888, 0},
        {"2r2rk1/pp3ppp/8/8/8/8/PP3PPP/2R2RK1 w", 40, 3, 1543, 1546, -3},
        {"8/8/8/8/8/8/8/R3K2k w", 40, 7, 568, -19, 587},
        {"8/8/8/8/8/8/8/R3K2k b", 40, 7, 568, -19, -587},
        // White bare: twice MAT_ROI and 5 per safe move for the lone king
        {"r3k2K/8/8/8/8/8/8/8 b", 40, 5, -25, 582, 607},
        // rook on the seventh, and the same rook on the second
        {"7k/1R6/8/8/8/8/8/7K w", 0, 7, 528, -33, 561},
        {"7k/8/8/8/8/8/1r6/7K b", 0, 5, -35, 522, 557},
        {"7k/8/8/8/8/8/1R6/7K w", 0, 7, 493, -19, 512},
        // bishop pair: 25 early, 50 later; each side without pawns loses 40
        {"2b1kb2/8/8/8/8/8/8/4K3 w", 0, 5, 33, 669, -636},
    };
    for (const CasEval& c : cas) {
        pose_position(c.fen);
        nb_coups = c.coups;
        const int s = eval();
        EXPECT_EQ(PHASE, c.phase) << c.fen;
        EXPECT_EQ(scb, c.scb) << c.fen;
        EXPECT_EQ(scn, c.scn) << c.fen;
        EXPECT_EQ(s, c.score) << c.fen;
    }
}

TEST_F(Eval, OnlyTheSignDependsOnTheSideToMove) {
    const char* positions[] = {
        "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/3P1N2/PPP2PPP/RNBQK2R",
        "8/5pk1/6p1/3P4/2K5/8/6P1/8",
        "4r1k1/1pp2ppp/p7/8/3N4/1P6/P1P2PPP/3R2K1",
    };
    for (const char* p : positions) {
        std::string f = std::string(p) + " w";
        pose_position(f.c_str());
        nb_coups = 30;
        const int blanc = eval();
        f = std::string(p) + " b";
        pose_position(f.c_str());
        nb_coups = 30;
        EXPECT_EQ(eval(), -blanc) << p;
    }
}

TEST_F(Eval, EarlyExits) {
    // Fifty-move draw: exactly 100, before any census.
    pose_position("8/8/8/8/8/8/8/R3K2k w");
    nb_coups = 40;
    materiel[1] = -1;
    regle_50[40] = 100;
    EXPECT_EQ(eval(), 0);
    EXPECT_EQ(materiel[1], -1);
    regle_50[40] = 99;
    EXPECT_EQ(eval(), 587);
    regle_50[40] = 101;
    EXPECT_EQ(eval(), 587);

    // The side to move can take the king.
    pose_position("4k3/8/8/8/8/8/8/4R1K1 w");
    atk[1] = 5;
    EXPECT_EQ(eval(), 10000);
    EXPECT_EQ(atk[1], 0);
    prof = 3;
    EXPECT_EQ(eval(), 9997);
    prof = 0;
    pose_position("4k3/8/8/8/8/8/8/4R1K1 b");  // merely in check
    EXPECT_LT(eval(), 10000 - 100);

    // Drawn material.
    pose_position("4k3/8/8/8/8/8/8/1N2K3 w");
    scb = scn = 7;
    EXPECT_EQ(eval(), 0);
    EXPECT_EQ(PHASE, 8);
    EXPECT_EQ(scb, 0);
    EXPECT_EQ(scn, 0);
}

TEST_F(Eval, ProximityTotalsAfterEval) {
    eval();
    EXPECT_EQ(atk[1], 0);
    EXPECT_EQ(atk[2], 0);
    // Knight f5 against the king on e8 (12), rook a1 (4), queen d1 (16).
    pose_position("4k3/8/8/5N2/8/8/8/R2QK3 w");
    eval();
    EXPECT_EQ(PHASE, 7);
    EXPECT_EQ(atk[1], 12 + 4 + 16);
    EXPECT_EQ(atk[2], 0);
}

// Boards that position editing can leave behind: any score will do, but
// nothing may read outside a table (the sanitizer build checks that).
TEST_F(Eval, BrokenBoardsStayInsideTheTables) {
    const char* fens[] = {
        "8/8/8/3q4/8/2N5/8/R7 w",                       // no kings
        "8/8/8/3q4/8/2N5/8/R7 b",
        "8/8/8/8/8/8/3P4/8 w",                          // a lone pawn
        "4P3/8/8/8/8/8/8/k3K2p w",                      // pawns on their last rank
        "p3k3/8/8/8/8/8/8/P3K3 b",                      // and on their first
        "4k3/pppppppp/8/PPPPPPP1/PPPPPPP1/PPPPPPP1/8/4K2R w",  // 29 pawns
        "4k3/ppppppp1/8/PPPPPPP1/PPPPPPP1/PPPPPPP1/8/4K2R b",
        "QQQQQQQQ/QQQQQQQ1/8/8/8/8/8/k3K3 b",           // fifteen queens
        "4k3/8/8/8/8/8/8/R7 w",                         // one side without a king
        "4k3/8/8/8/8/8/8/R7 b",
        "4K3/8/8/8/8/8/8/r7 w",
        "4k3/8/8/8/8/8/8/4K3 w",
    };
    // Whatever the board, the evaluation only reads it: the same score
    // twice and the board as it was. (A read outside a table shows under
    // the sanitizers.)
    const auto evalue_sans_toucher = [](const std::string& quoi) {
        int plateau[120], couleurs[120];
        memcpy(plateau, echiquier, sizeof plateau);
        memcpy(couleurs, couleur, sizeof couleurs);
        const int v = eval();
        EXPECT_EQ(eval(), v) << quoi;
        EXPECT_EQ(memcmp(plateau, echiquier, sizeof plateau), 0) << quoi;
        EXPECT_EQ(memcmp(couleurs, couleur, sizeof couleurs), 0) << quoi;
    };
    for (const char* f : fens) {
        for (int coups : {0, 40}) {
            pose_position(f);
            nb_coups = coups;
            e_valide = 1;
            evalue_sans_toucher(std::string(f) + " after " + std::to_string(coups));
            e_valide = 0;
        }
    }
    // Stale king squares, including ones outside the 99-wide tables.
    for (int k : {0, 5, 20, 99, 105, 119}) {
        pose_position("4k3/1p6/5N2/8/8/8/6P1/R3K3 w");
        pos_roi[1] = pos_roi[2] = k;
        evalue_sans_toucher("kings on " + std::to_string(k));
        recensement();
        for (int ph : {2, 4, 5, 7}) {
            PHASE = ph;
            eval_cavalier(1, case_de("f6"));
            eval_tour(1, case_de("a1"), 8, 0);
            eval_pion_blanc(case_de("g2"));
            eval_pion_noir(case_de("b7"));
        }
    }
    // More than 16 pawns: the file bonus stays the 16-pawn one.
    pose_phase("4k3/8/8/PPPPPPP1/PPPPPPP1/PPPPPPP1/8/4K2R w", 1);
    EXPECT_EQ(eval_tour(1, 28, 8, 0), -14 + 25);
}

// --- repetition ------------------------------------------------------------

TEST_F(Eval, RepetitionCountsEqualKeys) {
    EXPECT_EQ(repetition(), 1);
    const U64 cles[] = {5, 7, 5, 9, 5};
    for (int i = 0; i < 5; i++) hash_code[i] = cles[i];
    nb_coups = 4;
    EXPECT_EQ(repetition(), 3);
    nb_coups = 3;
    EXPECT_EQ(repetition(), 1);
}

TEST_F(Eval, RepetitionAlongAKnightDance) {
    const char* danse[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    int attendu = 1;
    EXPECT_EQ(repetition(), 1);
    for (int tour = 0; tour < 3; tour++) {
        for (const char* m : danse) {
            const int i = trouve_coup(m);
            ASSERT_GE(i, 0) << m;
            ASSERT_EQ(jouer_coup(i), 0);
        }
        EXPECT_EQ(repetition(), ++attendu);
    }
    // Black to move after Nf3 repeats only positions with Black to move.
    const int i = trouve_coup("g1f3");
    jouer_coup(i);
    EXPECT_EQ(repetition(), 4);
}

}  // namespace

// Perft: leaf counts and the move counters.
#include <gtest/gtest.h>
#include <cstring>
#include "position.h"
#include "analyse.h"

namespace {

// Index 0 of each list is a filler, so that a list index is the piece number. The parameters are
// references to arrays of 7, which lets callers pass braced lists.
void verifie_compteurs(const long long (&blancs)[7], const long long (&noirs)[7]) {
    for (int p = 1; p <= 6; p++) {
        EXPECT_EQ(nbp[1][p], blancs[p]) << "white piece " << p;
        EXPECT_EQ(nbp[2][p], noirs[p]) << "black piece " << p;
    }
    // No move may be tallied under colour 0 or piece 0.
    EXPECT_EQ(nbp[0][0] + nbp[1][0] + nbp[2][0] + nbp[0][1] + nbp[0][6], 0);
}

}  // namespace

TEST(Perft, InitialPosition) {
    const long long attendu[] = {1, 20, 400, 8902, 197281, 4865609};
    for (int p = 0; p <= 5; p++) {
        init();
        prof = 0;
        limite_pile[0] = 0;
        EXPECT_EQ(perft(p), attendu[p]) << p;
        // Tallies cover every ply, not just the last: White's add up to 8922, the 20 first moves
        // plus the 8902 of ply 3, and Black's to 400.
        if (p == 3) {
            verifie_compteurs({0, 5942, 1764, 556, 200, 340, 120}, {0, 320, 80, 0, 0, 0, 0});
            EXPECT_EQ(pep[1] + pep[2], 0);
        }
        if (p == 4) verifie_compteurs({0, 5942, 1764, 556, 200, 340, 120}, {0, 131557, 39204, 12266, 4458, 7563, 2633});
        // A black pawn needs two moves to reach its fourth rank, so Black's earliest en-passant
        // capture would be at ply 6, beyond this depth.
        if (p == 5) {
            EXPECT_EQ(pep[1], 258);
            EXPECT_EQ(pep[2], 0);
        }
        // The position and counters are those of the start.
        EXPECT_EQ(nb_coups, 0);
        EXPECT_EQ(prof, 0);
        EXPECT_EQ(side, BLANC);
    }
}

TEST(Perft, DepthZeroAndOneCounters) {
    init();
    prof = 0;
    // Depth 0 counts the position itself as one leaf and makes no move, so the tallies stay at
    // zero.
    EXPECT_EQ(perft(0), 1);
    verifie_compteurs({0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(perft(1), 20);
    verifie_compteurs({0, 16, 4, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0});
}

TEST(Perft, CountersAccumulateUntilReset) {
    init();
    prof = 0;
    EXPECT_EQ(perft(2), 400);
    EXPECT_EQ(perft(2), 400);
    // These are twice the tallies of one run: 16 pawn and 4 knight moves for White, 320 and 80 for
    // Black.
    verifie_compteurs({0, 32, 8, 0, 0, 0, 0}, {0, 640, 160, 0, 0, 0, 0});
}

TEST(Perft, NoLegalMoveCountsNothing) {
    for (const char* fen : {"7k/5Q2/6K1/8/8/8/8/8 b", "R6k/6pp/8/8/8/8/8/K7 b"}) {  // stalemate, mate
        pose_position(fen);
        for (int p = 1; p <= 3; p++) EXPECT_EQ(perft(p), 0) << fen << " " << p;
        verifie_compteurs({0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0});
    }
}

// The two positions with 9467 leaves are the same one with colours swapped, so a difference
// between them would point to code that treats one colour differently.
TEST(Perft, PublishedCountsOfTrickyPositions) {
    // Castling rights follow from the home squares; no en-passant target.
    struct Cas {
        const char* fen;
        int prof;
        long long n;
    } cas[] = {
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w", 1, 48},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w", 2, 2039},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w", 3, 97862},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w", 4, 43238},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w", 3, 9467},
        {"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b", 3, 9467},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w", 3, 62379},
        {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w", 3, 89890},
        {"n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b", 3, 9483},
    };
    for (const Cas& c : cas) {
        pose_position(c.fen);
        EXPECT_EQ(perft(c.prof), c.n) << c.fen << " depth " << c.prof;
    }
}

TEST(Perft, CountsAfterPlayedMovesUseTheEnPassantSquare) {
    // 1. e4 a6 2. e5 d5: White may take en passant at once.
    init();
    // Each text is looked up only once the move before it has been played, as it must be found in
    // the position then reached.
    for (const char* t : {"e2e4", "a7a6", "e4e5", "d7d5"}) jouer_coup(trouve_coup(t));
    prof = 0;
    const long long avec = perft(1);
    const long long pep_blanc = pep[1];
    EXPECT_EQ(pep_blanc, 1);
    // The same placement set up directly has no en-passant target: one move fewer.
    pose_position("rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w");
    // The missing move is e5d6, the capture en passant.
    EXPECT_EQ(perft(1), avec - 1);
}

TEST(Perft, StopsAtTheLastPly) {
    init();
    const int fond = TAILLE_LIMITE - 3;  // plies 98 and 99 have lists, 100 has none
    prof = fond;
    // No earlier ply has been generated here, so the start of this ply's list must be set by hand.
    limite_pile[fond] = 0;
    // Depth remains when ply 100 is reached, and such a branch counts 0 leaves. Even so, the moves
    // made are taken back, as the next two checks show.
    EXPECT_EQ(perft(5), 0);
    EXPECT_EQ(prof, fond);
    EXPECT_EQ(nb_coups, 0);
    prof = fond;
    // Two plies just fit: the leaves at ply 100 need no move list.
    EXPECT_EQ(perft(2), 400);
    prof = TAILLE_LIMITE - 1;
    EXPECT_EQ(perft(1), 0);
    prof = -1;
    EXPECT_EQ(perft(1), 0);
    prof = 0;
    // A negative depth gives 0, unlike depth 0, which gives 1.
    EXPECT_EQ(perft(-3), 0);
}

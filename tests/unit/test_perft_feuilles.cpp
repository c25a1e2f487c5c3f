// Perft counts the last ply without making the moves that cannot leave the
// king attacked: its counts and tallies must equal those of making every
// move, in positions with pins, checks, en passant and castling.
#include <gtest/gtest.h>
#include <cstring>
#include "position.h"

// Every legal move made and tested, as the counters are defined.
static long long perft_reference(int p) {
    if (p == 0) return 1;
    gen_coups();
    long long n = 0;
    for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++) {
        if (jouer_coup(i)) {
            dejouer_coup(i);
            continue;
        }
        const COUP& c = pile_coups[i];
        if (c.type == EN_PASSANT) pep[OPP(side)]++;
        nbp[OPP(side)][c.piece_jouee]++;
        n += perft_reference(p - 1);
        dejouer_coup(i);
    }
    return n;
}

// Runs both counts from the current position and compares the results and
// the counters.
static void compare(int p, const char* quoi) {
    long long nbp_ref[3][7], pep_ref[3];
    memset(nbp, 0, sizeof nbp);
    memset(pep, 0, sizeof pep);
    prof = 0;
    const long long attendu = perft_reference(p);
    memcpy(nbp_ref, nbp, sizeof nbp);
    memcpy(pep_ref, pep, sizeof pep);
    memset(nbp, 0, sizeof nbp);
    memset(pep, 0, sizeof pep);
    prof = 0;
    EXPECT_EQ(perft(p), attendu) << quoi << " depth " << p;
    EXPECT_EQ(memcmp(nbp, nbp_ref, sizeof nbp), 0) << quoi << " depth " << p;
    EXPECT_EQ(memcmp(pep, pep_ref, sizeof pep), 0) << quoi << " depth " << p;
}

TEST(PerftFeuilles, EditedPositionsWithPinsAndChecks) {
    for (const char* fen : {
             "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w",          // en passant along a pinned rank
             "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w",
             "4k3/4r3/8/8/4B3/8/4K3/8 w",                  // bishop pinned on the file
             "4k3/8/b7/8/8/3N4/4K3/8 w",                   // knight pinned on the diagonal
             "4k3/8/8/8/8/8/4K2r/8 w",                     // in check
             "4k3/8/8/8/4R3/8/4K3/8 b",                    // kings only on one side, rook on the file
             "8/8/8/8/8/8/8/4K3 w",                        // no black king
         }) {
        pose_position(fen);
        for (int p = 1; p <= 3; p++) compare(p, fen);
    }
}

TEST(PerftFeuilles, PositionsOfPlayedGames) {
    // Games of pseudo-random legal moves (a fixed generator, so every run
    // checks the same positions).
    unsigned graine = 2026;
    for (int partie = 0; partie < 12; partie++) {
        init();
        for (int demi = 0; demi < 90; demi++) {
            prof = 0;
            limite_pile[0] = 0;
            gen_coups();
            int legaux[256], n = 0;
            for (int i = limite_pile[0]; i < limite_pile[1] && n < 256; i++)
                if (coup_legal(i)) legaux[n++] = i;
            if (n == 0) break;
            if (demi % 5 == 0) compare(demi % 15 == 0 ? 3 : 2, "played game");
            prof = 0;
            gen_coups();
            graine = graine * 1103515245u + 12345u;
            ASSERT_EQ(jouer_coup(legaux[(graine >> 16) % n]), 0);
        }
    }
}

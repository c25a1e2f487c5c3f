// MT19937-64 and the Zobrist keys.
#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include "position.h"
#include "analyse.h"
#include "hash.h"

namespace {

void joue(std::initializer_list<const char*> textes) {
    for (const char* t : textes) {
        int i = trouve_coup(t);
        ASSERT_GE(i, 0) << t;
        ASSERT_EQ(jouer_coup(i), 0) << t;
    }
}

}  // namespace

TEST(Mt64, ReferenceOutputs) {
    U64 cle[4] = {0x12345, 0x23456, 0x34567, 0x45678};
    init_by_array64(cle, 4);
    EXPECT_EQ(genrand64_int64(), 7266447313870364031ULL);
    EXPECT_EQ(genrand64_int64(), 4946485549665804864ULL);
    // Seeding from one word is the standard generator's.
    for (U64 graine : {5489ULL, 1ULL, 0xDEADBEEFCAFEULL}) {
        init_genrand64(graine);
        std::mt19937_64 reference(graine);
        for (int i = 0; i < 1000; i++) ASSERT_EQ(genrand64_int64(), reference()) << graine << " draw " << i;
    }
}

TEST(Zobrist, TablesAfterReset) {
    init();
    EXPECT_EQ(hash_table[1][1][0], 7266447313870364031ULL);
    EXPECT_EQ(hash_table[1][1][1], 4946485549665804864ULL);
    for (int s = 0; s < 120; s++) {
        for (int k = 0; k < 3; k++) EXPECT_EQ(hash_table[0][k][s], 0u);
        for (int p = 0; p < 7; p++) EXPECT_EQ(hash_table[p][0][s], 0u);
    }
    EXPECT_EQ(hash_petit_roque[0], 0u);
    EXPECT_EQ(hash_grand_roque[0], 0u);
    EXPECT_NE(hash_side, 0u);
    EXPECT_NE(hash_ep[119], 0u);

    // Every reset draws the same keys.
    static U64 copie[7][3][120];
    memcpy(copie, hash_table, sizeof copie);
    const U64 ep0 = hash_ep[45], cote = hash_side, cle0 = hash_code[0];
    genrand64_int64();
    init();
    EXPECT_EQ(memcmp(copie, hash_table, sizeof copie), 0);
    EXPECT_EQ(hash_ep[45], ep0);
    EXPECT_EQ(hash_side, cote);
    EXPECT_EQ(hash_code[0], cle0);
    // And leaves the generator where drawing the keys leaves it.
    const U64 suivant = genrand64_int64();
    genrand64_int64();
    init();
    EXPECT_EQ(genrand64_int64(), suivant);
}

TEST(Zobrist, InitialKeyAndFirstMove) {
    init();
    EXPECT_EQ(hash_code[0], 10627419652554860734ULL);
    EXPECT_EQ(init_hash_position(), 10627419652554860734ULL);
    joue({"e2e4"});
    EXPECT_EQ(hash_code[1], 3192446026366794435ULL);
    EXPECT_EQ(hash_code[1], hash_code[0] ^ hash_table[1][1][35] ^ hash_table[1][1][55] ^ hash_side);
    // A double push adds no en-passant term.
    EXPECT_EQ(hash_code[1], init_hash_position() ^ hash_side);
}

TEST(Zobrist, SamePlacementSameKey) {
    init();
    joue({"g1f3", "g8f6", "f3g1", "f6g8"});
    EXPECT_EQ(hash_code[4], hash_code[0]);
    // Three king moves a side around a triangle: an odd number of White moves.
    pose_position("4k3/8/8/8/8/8/8/4K3 w");
    joue({"e1d1", "e8d8", "d1d2", "d8d7", "d2e1", "d7e8"});
    EXPECT_EQ(hash_code[6], hash_code[0]);
    // The side to move alone changes the key by the side term.
    pose_position("4k3/8/8/8/8/8/8/4K3 w");
    const U64 blanc = hash_code[0];
    pose_position("4k3/8/8/8/8/8/8/4K3 b");
    EXPECT_EQ(hash_code[0] ^ blanc, hash_side);
}

TEST(Zobrist, PromotionTerms) {
    pose_position("k6r/6P1/8/8/8/8/8/K7 w");  // pawn g7 (87) takes rook h8 (98)
    const U64 avant = hash_code[0];
    for (const char* t : {"g7h8q", "g7h8r", "g7h8b", "g7h8n"}) {
        int i = trouve_coup(t);
        ASSERT_GE(i, 0) << t;
        const int promue = 10 - pile_coups[i].type;
        EXPECT_EQ(maj_hash_position(avant, i), avant ^ hash_table[4][2][98] ^ hash_table[1][1][87] ^
                                                   hash_table[promue][1][98])
            << t;
        jouer_coup(i);
        EXPECT_EQ(hash_code[1], cle_complete()) << t;
        dejouer_coup();
    }
    // A promotion by a push has no capture term.
    int i = trouve_coup("g7g8q");
    EXPECT_EQ(maj_hash_position(avant, i), avant ^ hash_table[1][1][87] ^ hash_table[5][1][97]);
}

TEST(Zobrist, CastlingTermsStayInTheKey) {
    // Castling both ways versus the same placement reached by separate moves.
    pose_position("r3k2r/8/8/8/8/8/8/R3K2R w");
    joue({"e1g1", "e8c8"});
    const U64 roques = hash_code[2];
    EXPECT_EQ(roques, init_hash_position() ^ hash_petit_roque[1] ^ hash_grand_roque[2]);
    pose_position("r3k2r/8/8/8/8/8/8/R3K2R w");
    joue({"h1f1", "a8d8", "e1f2", "e8d7", "f2g1", "d7c8"});
    EXPECT_EQ(hash_code[6] ^ roques, hash_petit_roque[1] ^ hash_grand_roque[2]);
    // Later moves keep the castling terms.
    pose_position("r3k2r/8/8/8/8/8/8/R3K2R w");
    joue({"e1g1", "e8c8", "g1g2", "c8b8"});
    EXPECT_EQ(hash_code[4], init_hash_position() ^ hash_petit_roque[1] ^ hash_grand_roque[2]);
}

TEST(Zobrist, EnPassantTerm) {
    init();
    joue({"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"});
    EXPECT_EQ(hash_code[5], init_hash_position() ^ hash_side ^ hash_ep[74]);
    // Black takes en passant too.
    init();
    joue({"a2a3", "e7e5", "a3a4", "e5e4", "d2d4", "e4d3"});
    EXPECT_EQ(hash_code[6], init_hash_position() ^ hash_ep[44]);
}

TEST(Zobrist, UnknownMoveTypeLeavesTheKey) {
    init();
    int i = trouve_coup("e2e4");
    pile_coups[i].type = 9;
    EXPECT_EQ(maj_hash_position(12345, i), 12345u);
}

TEST(Zobrist, IncrementalKeyMatchesDefinitionOverTrees) {
    for (const char* fen : POSITIONS_VARIEES) {
        pose_position(fen);
        int vues = 0;
        parcours(3, [&] {
            ASSERT_EQ(hash_code[nb_coups], cle_complete());
            vues++;
        });
        EXPECT_GT(vues, 100);
        if (HasFailure()) FAIL() << fen;
    }
    // Lines with en-passant captures.
    init();
    joue({"e2e4", "a7a6", "e4e5", "d7d5"});
    parcours(3, [] { ASSERT_EQ(hash_code[nb_coups], cle_complete()); });
}

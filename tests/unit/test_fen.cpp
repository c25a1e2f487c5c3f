// FEN set-up and writing: round trips of tricky positions, every kind of
// refusal (the game kept exactly as it was), and what a set-up gives the
// move generator, the key and the counters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyse.h"
#include "gencoups.h"
#include "fen.h"
#include "globales.h"
#include "hash.h"
#include "inits.h"
#include "partie.h"

namespace {

std::string fen_courante() {
    char f[TAILLE_FEN];
    ecrit_fen(f);
    return f;
}

const char* const DEPART = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The position as the engine plays from it: board, side, key, fifty-move
// counter, and the moves the generator gives (castling and en passant
// included), each as from, to and kind.
std::vector<int> position_jouee() {
    std::vector<int> v(echiquier, echiquier + 120);
    v.insert(v.end(), couleur, couleur + 120);
    v.push_back(side);
    v.push_back((int)(hash_code[nb_coups] >> 32));
    v.push_back((int)hash_code[nb_coups]);
    v.push_back(regle_50[nb_coups]);
    prof = 0;
    limite_pile[0] = 0;
    gen_coups();
    for (int i = limite_pile[0]; i < limite_pile[1]; i++)
        v.insert(v.end(), {pile_coups[i].dep, pile_coups[i].arr, pile_coups[i].type});
    return v;
}

TEST(Fen, TrickyPositionsRoundTrip) {
    const char* const cas[] = {
        DEPART,
        // Castling rights with moved rooks, or rooks gone.
        "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1",
        "r3k3/8/8/8/8/8/8/4K2R b Kq - 3 40",
        "4k3/8/8/8/8/8/8/R3K2R w - - 0 1",
        // En-passant squares that can be taken and that cannot.
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
        "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 2",
        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
        // The fifty-move counter at its limits.
        "8/8/4k3/8/8/4K3/8/7R w - - 99 120",
        "8/8/4k3/8/8/4K3/8/7R b - - 100 120",
        "8/8/4k3/8/8/4K3/8/7R w - - 999999 999999",
        // White to move in check; sixteen pieces a side.
        "4k3/8/8/8/8/8/4q3/4K3 w - - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 0 1",
    };
    for (const char* f : cas) {
        init();
        ASSERT_EQ(pose_fen(f), 1) << f;
        EXPECT_EQ(fen_courante(), f);
        EXPECT_EQ(nb_coups, 0) << f;
        // Set up over a game in progress, the same FEN gives the same
        // position as from a reset: nothing of the game is left behind.
        const std::vector<int> avant = position_jouee();
        init();
        for (const char* c : {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4"})
            ASSERT_EQ(joue_texte(c), COUP_JOUE) << c;
        ASSERT_EQ(pose_fen(f), 1) << f;
        EXPECT_EQ(nb_coups, 0) << f;
        EXPECT_EQ(position_jouee(), avant) << f;
    }
}

TEST(Fen, LooseFormsAreAcceptedAndWrittenInFull) {
    struct Cas {
        const char* lue;
        const char* ecrite;
    } cas[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", DEPART},
        {"  rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR\tw qkQK -  0 1 \r", DEPART},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0", DEPART},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0007 12", "4k3/8/8/8/8/8/8/4K3 w - - 7 12"},
    };
    for (const Cas& c : cas) {
        init();
        ASSERT_EQ(pose_fen(c.lue), 1) << c.lue;
        EXPECT_EQ(fen_courante(), c.ecrite) << c.lue;
    }
}

TEST(Fen, IllegalPositionsAreRefusedAndTheGameKept) {
    const char* const refusees[] = {
        // Syntax.
        "",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/8 w KQkq - 0 1",
        "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkqK - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KK - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w AHah - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e9 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 1000000 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 moves",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
        // Kings missing or extra.
        "8/8/8/8/8/8/8/4K3 w - - 0 1",
        "4k3/8/8/8/8/8/8/8 b - - 0 1",
        "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",
        // Pawns on the first or last rank.
        "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",
        "4k3/8/8/8/8/8/8/p3K3 w - - 0 1",
        // The side not to move in check.
        "4k3/8/8/8/8/8/8/4K2r b - - 0 1",
        "4k3/4R3/8/8/8/8/8/4K3 w - - 0 1",
        // More than 16 pieces, or 8 pawns, a side.
        "4k3/8/8/8/8/Q7/PPPPPPPP/QQQQKQQQ w - - 0 1",
        "4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1",
        // A castling right whose king or rook is not on its square.
        "4k3/8/8/8/8/8/8/R3K3 w K - 0 1",
        "4k3/8/8/8/8/8/8/R4K1R w KQ - 0 1",
        "r3k2r/8/8/8/8/8/8/R3K2R w KQkqq - 0 1",
        "1r2k2r/8/8/8/8/8/8/4K3 w q - 0 1",
        // Impossible en-passant squares: wrong rank for the side, no pawn in
        // front, the square or the one behind it occupied.
        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e3 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq e3 0 1",
        "rnbqkbnr/pppp1ppp/4p3/4P3/8/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 1",
        "rnb1kbnr/ppppqppp/8/4p3/8/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 1",
    };
    for (const char* f : refusees) {
        init();
        // A game under way, with a set-up of its own and moves made.
        ASSERT_EQ(pose_fen("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQq - 5 9"), 1);
        for (const char* c : {"e2e4", "h7h6", "e4e5", "d7d5"}) ASSERT_EQ(joue_texte(c), COUP_JOUE);
        const std::string avant = fen_courante();
        const U64 cle = hash_code[nb_coups];
        EXPECT_EQ(pose_fen(f), 0) << f;
        EXPECT_EQ(fen_courante(), avant) << f;
        EXPECT_EQ(nb_coups, 4) << f;
        EXPECT_EQ(hash_code[nb_coups], cle) << f;
        // The game goes on from where it was: the en-passant capture is
        // still open, and the moves taken back are the game's.
        EXPECT_EQ(joue_texte("e5d6"), COUP_JOUE) << f;
        EXPECT_EQ(reprend(5), 1) << f;
        EXPECT_EQ(fen_courante(), "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQq - 5 9") << f;
    }
}

TEST(Fen, EnPassantSquareAndCastlingRightsReachTheGenerator) {
    struct Cas {
        const char* fen;
        const char* coup;
        int attendu;
    } cas[] = {
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", "e5f6", COUP_JOUE},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", "e5d6", COUP_INCONNU},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 3", "e5f6", COUP_INCONNU},
        {"rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 2", "e4d3", COUP_JOUE},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", "e1g1", COUP_JOUE},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", "e1c1", COUP_INCONNU},
        {"r3k2r/8/8/8/8/8/8/R3K2R b Kq - 0 1", "e8c8", COUP_JOUE},
        {"r3k2r/8/8/8/8/8/8/R3K2R b Kq - 0 1", "e8g8", COUP_INCONNU},
        {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", "e1g1", COUP_INCONNU},
        // A pawn on its second rank may still advance two squares.
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2e4", COUP_JOUE},
    };
    for (const Cas& c : cas) {
        init();
        ASSERT_EQ(pose_fen(c.fen), 1) << c.fen;
        EXPECT_EQ(joue_texte(c.coup), c.attendu) << c.fen << " " << c.coup;
    }
    // The en-passant capture takes the pawn, and its takeback puts it back.
    init();
    ASSERT_EQ(pose_fen(cas[0].fen), 1);
    ASSERT_EQ(joue_texte("e5f6"), COUP_JOUE);
    EXPECT_EQ(fen_courante(), "rnbqkbnr/ppp1p1pp/5P2/3p4/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3");
    ASSERT_EQ(reprend(1), 1);
    EXPECT_EQ(fen_courante(), cas[0].fen);
    // Nothing before the set-up can be taken back.
    EXPECT_EQ(reprend(1), 0);
    EXPECT_EQ(fen_courante(), cas[0].fen);
}

TEST(Fen, KeyAndCountersStartAfreshFromTheSetUp) {
    // The key computed from scratch is the one the moves lead to.
    init();
    for (const char* c : {"e2e4", "e7e5", "g1f3"}) ASSERT_EQ(joue_texte(c), COUP_JOUE);
    const U64 cle = hash_code[nb_coups];
    const std::string f = fen_courante();
    EXPECT_EQ(f, "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
    ASSERT_EQ(pose_fen(f.c_str()), 1);
    EXPECT_EQ(nb_coups, 0);
    EXPECT_EQ(hash_code[0], cle);
    EXPECT_EQ(regle_50[0], 1);
    EXPECT_EQ(side, NOIR);
    // The fifty-move counter and the move number go on from the set-up.
    ASSERT_EQ(joue_texte("b8c6"), COUP_JOUE);
    EXPECT_EQ(fen_courante(), "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    // A repetition counts from the set-up on.
    ASSERT_EQ(joue_texte("f3g1"), COUP_JOUE);
    ASSERT_EQ(joue_texte("c6b8"), COUP_JOUE);
    ASSERT_EQ(joue_texte("g1f3"), COUP_JOUE);
    EXPECT_EQ(hash_code[nb_coups], hash_code[0]);
}

}  // namespace

namespace {

TEST(Historique, ShorteningKeepsThePositionItsCountersAndItsRecentPast) {
    init();
    // Knight shuffles, then a double step: the FEN names its en-passant
    // square, the move number and the fifty-move counter.
    const char* cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int i = 0; i < 41; i++) ASSERT_EQ(joue_texte(cycle[i % 4]), COUP_JOUE);
    ASSERT_EQ(joue_texte("d7d5"), COUP_JOUE);
    ASSERT_EQ(joue_texte("f3d4"), COUP_JOUE);
    ASSERT_EQ(joue_texte("e7e5"), COUP_JOUE);
    const std::string avant = fen_courante();
    EXPECT_EQ(avant, "rnbqkbnr/ppp2ppp/8/3pp3/3N4/8/PPPPPPPP/RNBQKB1R w KQkq e6 0 23");
    raccourcit_historique(10);
    EXPECT_EQ(nb_coups, 10);
    EXPECT_EQ(fen_courante(), avant);
    // The en-passant square of the kept start is the one its position had.
    ASSERT_EQ(reprend(1), 1);
    EXPECT_EQ(fen_courante(), "rnbqkbnr/ppp1pppp/8/3p4/3N4/8/PPPPPPPP/RNBQKB1R b KQkq - 1 22");
    ASSERT_EQ(reprend(9), 1);
    EXPECT_EQ(reprend(1), 0);
    const std::string depart = fen_courante();
    EXPECT_EQ(depart, "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 34 18");
    // Going forward again, the kept keys still see a repetition.
    for (int i = 0; i < 4; i++) ASSERT_EQ(joue_texte(cycle[(i + 2) % 4]), COUP_JOUE);
    EXPECT_EQ(hash_code[nb_coups], hash_code[0]);
    EXPECT_EQ(fen_courante(), "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 38 20");
}

}  // namespace

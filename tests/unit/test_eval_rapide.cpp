// The evaluation's shortcuts: the pawn terms kept per pawn structure, and
// the census taken from the piece sets the search keeps. Neither may change
// a score.
#include <gtest/gtest.h>

#include "eval.h"
#include "position.h"

namespace {

// Score of the position set up from fen, as the search sees it (pawn terms
// possibly from earlier evaluations), and recomputed with every pawn term
// fresh: with e_valide set the pawn terms are always worked out again.
void compare_scores(const char* fen) {
    pose_position(fen);
    e_valide = 0;
    const int vu = eval();
    const int encore = eval();
    e_valide = 1;
    const int frais = eval();
    e_valide = 0;
    EXPECT_EQ(vu, frais) << fen;
    EXPECT_EQ(encore, frais) << fen;
}

TEST(CachePions, ScoresDoNotDependOnEarlierEvaluations) {
    init();
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    sortie = f;
    // One pawn structure under changing kings (they weigh on passed pawns
    // from phase 4 on), side to move and phases, then changed structures,
    // each right after the other.
    // a2 and h5 are passed, e4 and d6 are not.
    const char* positions[] = {
        "4k3/8/3p4/7p/4P3/8/P7/4K3 w",         // phase 4: kings count
        "8/8/3p4/2k4p/4P3/8/P7/6K1 w",
        "8/8/3p4/2k4p/4P3/8/P5K1/8 w",
        "8/8/3p4/2k4p/4P3/8/P5K1/8 b",
        "r2qk3/8/3p4/7p/4P3/8/P7/R2QK3 w",      // phase 3
        "rnbqkbnr/8/3p4/7p/4P3/8/P7/RNBQKBNR w",  // phase 1
        "r1bqkbnr/8/3p4/7p/4P3/8/P7/RNBQKBNR w",  // phase 2
        "4k3/8/3p4/7p/4P3/8/P7/4K3 w",
        "4k3/8/8/3p3p/4P3/8/P7/4K3 w",         // one pawn moved
        "4k3/8/8/3P3p/8/8/P7/4K3 b",           // taken
        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
    };
    for (int tour = 0; tour < 2; tour++)
        for (const char* fen : positions) compare_scores(fen);
    fclose(f);
    sortie = stdout;
}

// Every position of the tree below the current one, depth plies deep,
// made and unmade the search's way: the census from the kept piece sets
// must give the score of the census that reads the board.
void compare_arbre(int profondeur, int& positions) {
    gen_coups();
    for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++) {
        if (jouer_coup_recherche(i, 0) == 0) {
            positions++;
            suivi_actif = 1;
            const int suivi = eval();
            suivi_actif = 0;
            ASSERT_EQ(suivi, eval()) << "move " << i << " at ply " << prof;
            if (profondeur > 1) compare_arbre(profondeur - 1, positions);
        }
        dejouer_coup_recherche();
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(SuiviPieces, CensusFromTheKeptSetsMatchesTheBoard) {
    // Castling both ways, en passant, promotions with and without capture.
    const struct {
        const char* fen;
        int prof;
    } cas[] = {
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w", 2},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w", 3},
        {"n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b", 3},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 3},
    };
    init();
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    sortie = f;
    for (const auto& c : cas) {
        pose_position(c.fen);
        // Past the tenth half-move, so that mobility counts too.
        nb_coups = 20;
        hash_code[20] = init_hash_position();
        regle_50[20] = 0;
        prof = 0;
        suivi_reconstruit();
        int positions = 0;
        compare_arbre(c.prof, positions);
        EXPECT_GT(positions, 100) << c.fen;
        suivi_actif = 0;
    }
    fclose(f);
    sortie = stdout;
}

}  // namespace

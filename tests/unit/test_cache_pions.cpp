// The evaluation keeps the pawn terms of the pawn structures it has seen:
// a score must never depend on what was evaluated before it.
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

}  // namespace

// The search signature: the benchmark's positions searched at a fixed
// depth give fixed node counts, scores and best lines.
//
// Any change that alters the search tree (generation order, ordering
// values, pruning, evaluation, repetition handling...) changes these
// figures. Such a change must update them on purpose, together with
// SIGNATURE_BENCH in bench/bench_nelk.cpp, and say in its commit message
// why the tree changed. An optimisation must leave them as they are.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../../bench/positions.h"
#include "dossier_vide.h"

namespace {

// Plies taken off every benchmark depth, so the test stays fast under the
// sanitizers.
constexpr int REDUCTION_TEST = 3;

struct ATTENDU {
    const char* nom;
    uint64_t noeuds;
    // Last progress line without its time field: depth, nodes, score, line.
    const char* derniere_ligne;
};

constexpr ATTENDU ATTENDUS[] = {
    {"espagnole", 8241,
     "5 8241 19 b7b5 a4b3 f6e4 d2d4"},
    {"gambit_dame", 21329,
     "5 21329 110 g5e7 d8e7 e1g1 d7f6"},
    {"sicilienne", 71005,
     "5 71005 74 g5f6 d7f6 g4g5 f6d7"},
    {"en_passant", 35334,
     "5 35334 14 f1e2 c5d4 c3d4 c8d7"},
    {"longue_partie", 14036,
     "5 14036 149 h4g3 f2g3 h5g5 g3f2 g5e3 f2e3 b7b6"},
    {"kiwipete", 11725,
     "4 11725 71 e2a6 b4c3 d2c3 h3g2 f3g2 e6d5"},
    {"promotions", 47456,
     "4 47456 -435 c4c5 b6c5 b4c5 a3c5 g1h1 b2a1 d1a1 a8a7"},
    {"milieu", 26022,
     "5 26022 -70 c1d2 d5c4 f1c4 c8d7"},
    {"finale_tours", 50310,
     "7 50310 16 b4f4 h4g3 f4f3 g3g2 a5b4 h5c5 f3c3 c5c3 b4c3"},
    {"finale_pions", 19195,
     "9 19195 0 g3f3 f6e6 f3e3 e6d6 e3d3 d6e6 d3e3"},
};
constexpr uint64_t SIGNATURE_TEST = 304653;

// Runs in an empty directory (no opening book) with the output captured;
// the progress lines of each search go to a journal of their own.
class Signature : public DossierVide {
protected:
    void SetUp() override {
        DossierVide::SetUp();
        journal = tmpfile();
        ASSERT_NE(journal, nullptr);
    }
    void TearDown() override {
        if (journal) fclose(journal);
        DossierVide::TearDown();
    }
    FILE* journal = nullptr;
};

TEST_F(Signature, PositionsSetUpAsTyped) {
    for (const POSITION_BENCH& p : POSITIONS_BENCH) {
        ASSERT_EQ(prepare_position(p), 1) << p.nom;
        // Moves go through the move parser and make; edits leave the side
        // chosen last to move.
        if (p.coups) {
            int n = 1;
            for (const char* s = p.coups; *s; s++) n += *s == ' ';
            EXPECT_EQ(nb_coups, n) << p.nom;
        } else {
            const char* s = strchr(p.placement, ' ');
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(side, s[1] == 'b' ? NOIR : BLANC) << p.nom;
        }
    }
}

TEST_F(Signature, NodeCountsScoresAndLinesAreFixed) {
    ASSERT_EQ(NB_POSITIONS_BENCH, (int)(sizeof ATTENDUS / sizeof ATTENDUS[0]));
    uint64_t total = 0, empreinte = EMPREINTE_DEPART;
    for (int i = 0; i < NB_POSITIONS_BENCH; i++) {
        const POSITION_BENCH& p = POSITIONS_BENCH[i];
        ASSERT_STREQ(p.nom, ATTENDUS[i].nom);
        ASSERT_EQ(prepare_position(p), 1) << p.nom;
        RESULTAT_BENCH r;
        cherche_position(p.profondeur - REDUCTION_TEST, journal, &r, &empreinte);
        EXPECT_GE(r.coup, 0) << p.nom;
        EXPECT_EQ(r.noeuds, ATTENDUS[i].noeuds) << p.nom;
        EXPECT_EQ(std::string(r.derniere_ligne), ATTENDUS[i].derniere_ligne) << p.nom;
        total += r.noeuds;
    }
    EXPECT_EQ(total, SIGNATURE_TEST);
}

// The same search twice in one process gives the same tree: nothing
// carries over from one search to the next.
TEST_F(Signature, RepeatedSearchIsIdentical) {
    const POSITION_BENCH& p = POSITIONS_BENCH[0];
    RESULTAT_BENCH a, b;
    uint64_t e1 = EMPREINTE_DEPART, e2 = EMPREINTE_DEPART;
    ASSERT_EQ(prepare_position(p), 1);
    cherche_position(p.profondeur - REDUCTION_TEST, journal, &a, &e1);
    ASSERT_EQ(prepare_position(p), 1);
    cherche_position(p.profondeur - REDUCTION_TEST, journal, &b, &e2);
    EXPECT_EQ(a.noeuds, b.noeuds);
    EXPECT_EQ(e1, e2);
}

}  // namespace

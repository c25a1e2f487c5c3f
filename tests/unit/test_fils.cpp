// The strong search on several threads: the shared table under concurrent
// stores and probes, searches on 2 and 4 threads, the node cap over all
// threads, and the thread count's bounds. Run under ThreadSanitizer in CI
// (the suites whose names start with Fils).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "analyse.h"
#include "cherche_forte.h"
#include "../partie_longue.h"
#include "dossier_vide.h"
#include "eval.h"
#include "fen.h"
#include "gencoups.h"
#include "parallele.h"
#include "position.h"
#include "recherche_forte.h"
#include "table.h"
#include "temps.h"

namespace {

// What each key of the hammer test stores: every field depends on the key,
// so an entry mixing two writes shows.
struct Attendu {
    int coup, score, eval, prof, borne;
};
Attendu attendu(int i) {
    return {1 + (int)((unsigned)i * 2654435761u % 32767u), (int)((unsigned)i * 37u % 8000u) - 4000,
            (int)((unsigned)i * 13u % 2000u) - 1000, i % 60, 1 + i % 3};
}

TEST(FilsTable, ConcurrentStoresAndProbesNeverYieldAnotherPositionsData) {
    ASSERT_EQ(table_taille(1), 1);
    table_vide();
    table_nouvelle_recherche();
    // Keys that all share one bucket: every store pushes another key's
    // entry around while the other threads probe it.
    constexpr int NB_CLES = 24;
    constexpr U64 CLE_SEAU = 0x8000000000000000ULL;
    std::atomic<long> melanges{0}, trouves{0};
    std::vector<std::thread> fils;
    for (int t = 0; t < 4; t++) {
        fils.emplace_back([&, t] {
            uint32_t x = 12345u + 977u * (unsigned)t;
            long m = 0, n = 0;
            for (int k = 0; k < 400000; k++) {
                x = x * 1664525u + 1013904223u;
                const int i = (int)(x >> 8) % NB_CLES;
                const U64 cle = CLE_SEAU + 1 + (U64)i * 0x1000;
                const Attendu a = attendu(i);
                if ((x >> 4) & 1) {
                    table_range(cle, 0, a.prof, a.borne, a.score, a.eval, a.coup);
                } else {
                    ENTREE_TABLE e;
                    if (!table_sonde(cle, 0, &e)) continue;
                    n++;
                    m += e.coup != a.coup || e.score != a.score || e.eval != a.eval || e.prof != a.prof ||
                         (e.borne_age & 3) != a.borne;
                }
            }
            melanges += m;
            trouves += n;
        });
    }
    for (auto& f : fils) f.join();
    EXPECT_EQ(melanges.load(), 0);
    EXPECT_GT(trouves.load(), 0);
    table_taille(0);
}

class FilsRecherche : public DossierVide {
protected:
    void SetUp() override {
        DossierVide::SetUp();
        ASSERT_EQ(table_taille(16), 1);
        table_vide();
        oublie_recherche_forte();
    }
    void TearDown() override {
        fixe_fils_recherche(1);
        noeuds_max = 0;
        table_taille(0);
        DossierVide::TearDown();
    }
    static inline int profondeur_vue;
    static void retient(int p, int, const COUP*, int, int) { profondeur_vue = p; }
    int cherche(int profondeur) {
        profondeur_vue = 0;
        return cherche_forte_a(profondeur, retient);
    }
};

TEST_F(FilsRecherche, TwoAndFourThreadsPlayLegalMovesAndFindMates) {
    struct Cas {
        const char* fen;
        const char* coup;  // the only good move, or nullptr
    } cas[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", nullptr},
        {"r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5Q2/PPPP1PPP/RNB1K1NR w KQkq - 4 4", "f3f7"},
        {"r5rk/6pp/7N/8/8/1Q6/6PP/6K1 w - - 0 1", "h6f7"},
        {"8/3q1P1k/8/8/8/8/8/K7 w - - 0 1", nullptr},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", nullptr},
    };
    for (int fils : {2, 4}) {
        ASSERT_EQ(fixe_fils_recherche(fils), fils);
        for (const Cas& c : cas) {
            ASSERT_EQ(pose_fen(c.fen), 1) << c.fen;
            const int m = cherche(7);
            ASSERT_GE(m, 0) << c.fen;
            EXPECT_TRUE(coup_legal(m)) << c.fen;
            EXPECT_EQ(nb_coups, 0) << "the main board is back at the root";
            if (c.coup) {
                const COUP& k = pile_coups[m];
                const std::string t = {(char)('a' + k.dep % 10 - 1), (char)('0' + k.dep / 10 - 1),
                                       (char)('a' + k.arr % 10 - 1), (char)('0' + k.arr / 10 - 1)};
                EXPECT_EQ(t, c.coup) << fils << " threads: " << c.fen;
            } else {
                // Depth 7 completed and reported by the main thread alone.
                EXPECT_EQ(profondeur_vue, 7) << c.fen;
            }
            // The search's end leaves the stop flag as the main thread left it.
            EXPECT_EQ(fin_recherche, 0);
        }
    }
}

TEST_F(FilsRecherche, NodeCapIsOnTheNodesOfAllThreads) {
    ASSERT_EQ(fixe_fils_recherche(4), 4);
    ASSERT_EQ(pose_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"), 1);
    noeuds_max = 30000;
    const int m = cherche(100);
    EXPECT_GE(m, 0);
    EXPECT_EQ(fin_recherche, 1);
    EXPECT_GE(noeuds_total(), 30000u);
    // The helpers' nodes are in the total: the main thread alone stopped
    // short of the cap.
    EXPECT_LT(noeuds, noeuds_total());
}

TEST(FilsNombre, CountsOutOfRangeTakeTheNearestBoundAndTextIsRefused) {
    struct Cas {
        const char* texte;
        int lu;        // 0: refused
        int en_place;  // the count set
    } cas[] = {
        {"2", 1, 2},        {" 3 ", 1, 3},       {"0", 1, 1},         {"-4", 1, 1},
        {"257", 1, FILS_MAX}, {"99999999999", 1, FILS_MAX}, {"abc", 0, 0}, {"2x", 0, 0},
        {"", 0, 0},         {"1", 1, 1},
    };
    for (const Cas& c : cas) {
        int n = -1;
        EXPECT_EQ(lit_fils(c.texte, &n), c.lu) << c.texte;
        if (!c.lu) continue;
        EXPECT_EQ(fixe_fils_recherche(n), c.en_place) << c.texte;
        EXPECT_EQ(fils_recherche(), c.en_place) << c.texte;
    }
    fixe_fils_recherche(1);
}

// A helper's history: the game's last FENETRE_AIDE half-moves, renumbered
// from 0, in which it sees the same position, keys, fifty-move count and
// repetitions as the main thread, which keeps the whole game untouched.
TEST(FilsHistorique, AHelperHoldsTheGamesEndAndSeesItsRepetitions) {
    init();
    ASSERT_EQ(pose_fen(partie_longue::FEN), 1);
    std::vector<std::string> c = partie_longue::avec_repetition(494);
    const std::string nulle = c.back();
    c.pop_back();
    for (const std::string& m : c) {
        const int i = trouve_coup(m.c_str());
        ASSERT_GE(i, 0) << m;
        ASSERT_EQ(jouer_coup(i), 0) << m;
    }
    prof = 0;
    ASSERT_EQ(nb_coups, 501);
    struct Vu {
        int nb_coups, regle_50, repetee;
        U64 cle, cle_table;
    };
    // What a thread sees before and after Black's king goes back to g8
    // (the third time for the position after 494 half-moves).
    const auto regarde = [&nulle](Vu v[2]) {
        for (int k = 0; k < 2; k++) {
            v[k] = {nb_coups, regle_50[nb_coups], meme_position_que(nb_coups - 4), hash_code[nb_coups],
                    cle_table()};
            if (k == 0) jouer_coup(trouve_coup(nulle.c_str()));
        }
        dejouer_coup();
        prof = 0;
    };
    static COPIE_PARTIE copie;
    copie_partie(&copie);
    Vu principal[2], aide[2];
    regarde(principal);
    std::thread fil([&] {
        pose_partie(copie);
        regarde(aide);
    });
    fil.join();
    EXPECT_EQ(aide[0].nb_coups, FENETRE_AIDE);
    EXPECT_EQ(aide[1].nb_coups, FENETRE_AIDE + 1);
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(aide[k].regle_50, principal[k].regle_50) << k;
        EXPECT_EQ(aide[k].repetee, principal[k].repetee) << k;
        EXPECT_EQ(aide[k].cle, principal[k].cle) << k;
        EXPECT_EQ(aide[k].cle_table, principal[k].cle_table) << k;
    }
    EXPECT_EQ(principal[1].repetee, 1);
    EXPECT_EQ(nb_coups, 501);
    EXPECT_EQ(hash_code[nb_coups], principal[0].cle);
}

}  // namespace

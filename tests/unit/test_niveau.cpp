// Playing levels: their limits, the choice among the best lines, and the
// strong search held to a level on real positions.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "analyse.h"
#include "dossier_vide.h"
#include "fen.h"
#include "horloge.h"
#include "interface.h"
#include "niveau.h"
#include "parallele.h"
#include "recherche_forte.h"
#include "table.h"
#include "temps.h"

namespace {

TEST(Niveau, LimitsGrowWithTheEloAndTheTemperatureFalls) {
    PARAMETRES_NIVEAU avant = parametres_niveau(ELO_MIN);
    EXPECT_EQ(avant.profondeur, 1);
    for (int elo = ELO_MIN + 1; elo <= ELO_MAX; elo++) {
        const PARAMETRES_NIVEAU p = parametres_niveau(elo);
        EXPECT_GE(p.profondeur, avant.profondeur) << elo;
        EXPECT_GE(p.noeuds, avant.noeuds) << elo;
        EXPECT_LE(p.temperature, avant.temperature) << elo;
        EXPECT_GT(p.temperature, 0) << elo;
        EXPECT_EQ(p.marge, 3 * p.temperature) << elo;
        EXPECT_GE(p.lignes, 2) << elo;
        avant = p;
    }
    // The ends of the range are the table's, and beyond them the nearest.
    EXPECT_GT(parametres_niveau(ELO_MAX).profondeur, parametres_niveau(ELO_MIN).profondeur + 5);
    EXPECT_EQ(parametres_niveau(ELO_MAX + 500).noeuds, parametres_niveau(ELO_MAX).noeuds);
    EXPECT_EQ(parametres_niveau(0).noeuds, parametres_niveau(ELO_MIN).noeuds);
}

TEST(Niveau, OnlyEloInRangeIsTaken) {
    struct Cas {
        const char* texte;
        int lu;  // 0: refused
    } cas[] = {
        {"800", 800},  {"2200", 2200}, {" 1500 ", 1500}, {"1234", 1234}, {"799", 0},     {"2201", 0},
        {"0", 0},      {"-1500", 0},   {"abc", 0},       {"", 0},        {"1500 x", 0},  {"15OO", 0},
        {"1e3", 0},    {"99999999999999999999", 0},
    };
    for (const Cas& c : cas) {
        int elo = -7;
        EXPECT_EQ(lit_elo(c.texte, &elo), c.lu != 0) << c.texte;
        EXPECT_EQ(elo, c.lu ? c.lu : -7) << c.texte;
    }
    ASSERT_EQ(fixe_niveau(1200), 1);
    for (int v : {ELO_MIN - 1, ELO_MAX + 1, -1, 100000}) {
        EXPECT_EQ(fixe_niveau(v), 0) << v;
        EXPECT_EQ(niveau_elo, 1200) << v;
    }
    EXPECT_EQ(fixe_niveau(0), 1);
    EXPECT_FALSE(niveau_actif());
}

// How often each rank is chosen over many positions (keys).
std::vector<double> frequences(const std::vector<int>& scores, int elo, int tirages) {
    std::vector<double> f(scores.size(), 0);
    for (int k = 0; k < tirages; k++) {
        const int r = choisit_ligne(scores.data(), (int)scores.size(), elo, 0x1234567ULL * (k + 1));
        EXPECT_GE(r, 0);
        EXPECT_LT(r, (int)scores.size());
        f[r] += 1.0 / tirages;
    }
    return f;
}

TEST(Niveau, ChoiceFollowsTheLossAndTheLevel) {
    fixe_graine_niveau(42);
    struct Cas {
        std::vector<int> scores;
        int elo;
        std::vector<double> attendu;  // weights exp(-loss / T) within the margin, normalised
    } cas[] = {
        // T = 150, margin 450: the last line loses too much.
        {{0, -10, -30, -500}, 800, {0.3631, 0.3397, 0.2973, 0}},
        // T = 8, margin 24.
        {{0, -10, -30, -500}, 2200, {0.7773, 0.2227, 0, 0}},
        {{35, 35, 35}, 1500, {1 / 3.0, 1 / 3.0, 1 / 3.0}},
        // A queen left hanging is never played, at any level.
        {{120, -780}, ELO_MIN, {1, 0}},
        // A mate found is always played.
        {{9995, 9000, 8000}, ELO_MIN, {1, 0, 0}},
    };
    for (const Cas& c : cas) {
        const std::vector<double> f = frequences(c.scores, c.elo, 4000);
        for (size_t i = 0; i < f.size(); i++) {
            if (c.attendu[i] == 0) {
                EXPECT_EQ(f[i], 0) << c.elo << " rank " << i;
            } else {
                EXPECT_NEAR(f[i], c.attendu[i], 0.04) << c.elo << " rank " << i;
            }
        }
    }
    // One line: no choice.
    const int seul = 50;
    EXPECT_EQ(choisit_ligne(&seul, 1, ELO_MIN, 99), 0);
    fixe_graine_niveau(0);
}

TEST(Niveau, SameSeedSameChoiceOtherSeedsOthers) {
    const int scores[4] = {0, 0, 0, 0};
    std::vector<int> premiers, seconds, autres;
    for (U64 cle = 1; cle <= 64; cle++) {
        fixe_graine_niveau(7);
        premiers.push_back(choisit_ligne(scores, 4, 1000, cle));
        seconds.push_back(choisit_ligne(scores, 4, 1000, cle));
        fixe_graine_niveau(8);
        autres.push_back(choisit_ligne(scores, 4, 1000, cle));
    }
    fixe_graine_niveau(0);
    EXPECT_EQ(premiers, seconds);
    EXPECT_NE(premiers, autres);
}

TEST(Niveau, AShortThinkStillTakesSomeOfTheBudget) {
    EXPECT_EQ(reflexion_minimale(0), 0);
    EXPECT_EQ(reflexion_minimale(2000), 500);
    EXPECT_EQ(reflexion_minimale(100000), 1000);
    EXPECT_LE(reflexion_minimale(3), 3);
}

// The strong search through the driver, on one thread, the book off.
class NiveauRecherche : public DossierVide {
protected:
    int biblio_avant = 1;
    void SetUp() override {
        DossierVide::SetUp();
        ASSERT_EQ(choisit_recherche(1, 4), 1);
        fixe_fils_recherche(1);
        biblio_avant = biblio_active;
        biblio_active = 0;
        lignes_voulues = 1;
        fixe_graine_niveau(1);
    }
    void TearDown() override {
        fixe_niveau(0);
        fixe_graine_niveau(0);
        biblio_active = biblio_avant;
        lignes_voulues = 1;
        choisit_recherche(0, 0);
        DossierVide::TearDown();
    }
    // The move of a search from the FEN's position with a fresh table, to
    // depth profondeur (and the level in force): its UCI text.
    static std::string joue(const std::string& fen, int profondeur, uint64_t* n = nullptr) {
        EXPECT_EQ(pose_fen(fen.c_str()), 1) << fen;
        nouvelle_partie_forte();
        temps_max = TEMPS_DEFAUT;
        temps_fixe = 0;
        efface_limites_fortes();
        prof_max = profondeur;
        const int m = nelk_joue(nullptr);
        if (n) *n = noeuds_total();
        if (m < 0) return "-";
        char t[6];
        texte_uci(pile_coups[m], t);
        // The move played is legal, and heads the line kept for pondering.
        EXPECT_TRUE(coup_legal(m)) << fen << " " << t;
        if (longueur_retenue > 0) {
            EXPECT_TRUE(meme_coup(ligne_retenue[0], pile_coups[m])) << fen;
        }
        return t;
    }
    static std::vector<std::string> ouvertures() {
        std::ifstream f(std::string(NELK_SOURCE_DIR) + "/tools/ouvertures.fen");
        std::vector<std::string> v;
        for (std::string l; std::getline(f, l);)
            if (!l.empty()) v.push_back(l);
        EXPECT_GE(v.size(), 20u);
        return v;
    }
};

TEST_F(NiveauRecherche, LowestLevelPlaysOtherMovesThanFullStrength) {
    const auto fens = ouvertures();
    int differents = 0;
    for (const auto& fen : fens) {
        fixe_niveau(0);
        uint64_t n_fort = 0, n_faible = 0;
        const std::string fort = joue(fen, 7, &n_fort);
        fixe_niveau(ELO_MIN);
        const std::string faible = joue(fen, 7, &n_faible);
        EXPECT_NE(faible, "-") << fen;
        // The level searches far fewer nodes than the depth asked for.
        EXPECT_LT(n_faible * 10, n_fort) << fen;
        differents += faible != fort;
    }
    EXPECT_GE(differents, (int)fens.size() / 3);
}

TEST_F(NiveauRecherche, SameSeedSamePlayOtherSeedOtherPlay) {
    const auto fens = ouvertures();
    fixe_niveau(1000);
    std::vector<std::string> a, b, c;
    for (const auto& fen : fens) a.push_back(joue(fen, 20));
    for (const auto& fen : fens) b.push_back(joue(fen, 20));
    fixe_graine_niveau(2);
    for (const auto& fen : fens) c.push_back(joue(fen, 20));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// What a person would not miss: a mate in one, taking back a queen. At
// every level and with any seed.
TEST_F(NiveauRecherche, ObviousMovesAreFoundAtEveryLevel) {
    struct Cas {
        const char* fen;
        std::vector<std::string> coups;  // any of them
    } cas[] = {
        {"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", {"a1a8"}},
        {"r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5Q2/PPPP1PPP/RNB1K1NR w KQkq - 4 4", {"f3f7"}},
        {"r5rk/6pp/7N/8/8/1Q6/6PP/6K1 w - - 0 1", {"h6f7", "b3g8"}},
        // The queen has just taken the knight on f3.
        {"rnb1kbnr/pppp1ppp/8/4p3/4P3/5q2/PPPP1PPP/RNBQKB1R w KQkq - 0 3", {"g2f3", "d1f3"}},
        // The queen on d4 hangs to the knight and to the queen, or after
        // the check Qe2+ all the same.
        {"r1b1kbnr/pppp1ppp/2n5/8/3q4/5N2/PPP2PPP/RNBQKB1R w KQkq - 0 5", {"f3d4", "d1d4", "d1e2"}},
    };
    for (int elo : {ELO_MIN, 1200, 1600, ELO_MAX}) {
        fixe_niveau(elo);
        for (const Cas& c : cas) {
            for (U64 graine = 1; graine <= 6; graine++) {
                fixe_graine_niveau(graine);
                const std::string m = joue(c.fen, 20);
                bool attendu = false;
                for (const auto& a : c.coups) attendu = attendu || m == a;
                EXPECT_TRUE(attendu) << c.fen << " at " << elo << " seed " << graine << ": " << m;
            }
        }
    }
}

// A mate in two is beyond the lowest level's sight, not the highest's.
TEST_F(NiveauRecherche, DeeperTacticsEscapeTheLowestLevel) {
    const char* fen = "kbK5/pp6/1P6/8/8/8/8/R7 w - - 0 1";
    fixe_niveau(ELO_MIN);
    joue(fen, 20);
    EXPECT_LT(score_forte, SCORE_MAT_MIN);
    fixe_niveau(ELO_MAX);
    for (U64 graine = 1; graine <= 4; graine++) {
        fixe_graine_niveau(graine);
        EXPECT_EQ(joue(fen, 20), "a1a6") << graine;
        EXPECT_EQ(score_forte, 9997);
    }
}

// The level is read at each search: set, changed or dropped between two
// searches, the next one follows it; dropped, the search is node for node
// the full strength's again.
TEST_F(NiveauRecherche, LevelTakesEffectAtTheNextSearch) {
    const std::string fen = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";
    uint64_t plein = 0, bas = 0, haut = 0, encore = 0;
    const std::string fort = joue(fen, 8, &plein);
    fixe_niveau(ELO_MIN);
    joue(fen, 8, &bas);
    fixe_niveau(ELO_MAX);
    joue(fen, 8, &haut);
    fixe_niveau(0);
    EXPECT_EQ(joue(fen, 8, &encore), fort);
    EXPECT_EQ(encore, plein);
    EXPECT_LT(bas, haut);
    EXPECT_LT(bas, plein);
    EXPECT_LE(bas, 4 * parametres_niveau(ELO_MIN).noeuds);
}

// Several lines shown: the level's choice does not change how many.
TEST_F(NiveauRecherche, OnlyTheLinesAskedForAreReported) {
    static int vus[LIGNES_MAX + 1];
    static int max_vu;
    const RAPPORT r = {nullptr, [](const ITERATION& it) {
                           vus[it.multipv]++;
                           if (it.multipv > max_vu) max_vu = it.multipv;
                       }};
    const char* fen = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";
    for (int voulues : {1, 2, 6}) {
        for (int& v : vus) v = 0;
        max_vu = 0;
        lignes_voulues = voulues;
        fixe_niveau(1600);
        ASSERT_EQ(pose_fen(fen), 1);
        nouvelle_partie_forte();
        temps_max = TEMPS_DEFAUT;
        efface_limites_fortes();
        prof_max = 20;
        ASSERT_GE(nelk_joue(&r), 0);
        if (voulues == 1) {
            EXPECT_GT(vus[0], 0);
            EXPECT_EQ(max_vu, 0);
        } else {
            EXPECT_EQ(vus[0], 0);
            EXPECT_EQ(max_vu, voulues);
        }
    }
}

}  // namespace

// The search: move picking, best line, quiescence, alpha-beta and the
// iterative-deepening driver.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "analyse.h"
#include "dossier_vide.h"
#include "eval.h"
#include "globales.h"
#include "interface.h"
#include "nelk.h"
#include "partie.h"
#include "position.h"
#include "recherche.h"
#include "temps.h"

namespace {

// A starter that keeps what the driver reports instead of printing it.
ITERATION iterations[64];
COUP lignes[64][TAILLE_MEILLEUR];
int nb_iterations, nb_departs;
void releve_depart() { nb_departs++; }
void releve_iteration(const ITERATION& it) {
    if (nb_iterations >= 64) return;
    iterations[nb_iterations] = it;
    for (int i = 0; i < it.longueur && i < TAILLE_MEILLEUR; i++) lignes[nb_iterations][i] = it.ligne[i];
    nb_iterations++;
}
const RAPPORT releve_iterations = {releve_depart, releve_iteration};

class Recherche : public DossierVide {
protected:
    void SetUp() override {
        DossierVide::SetUp();
        noeuds = 0;
        fin_recherche = 0;
        fin = INT64_MAX;   // direct calls are never cut off by the clock
        suite_vp = 0;
        foundPV = 0;
        PAS_DE_NUL_MOVE = 0;
        memset(vp, 0, sizeof vp);
        nb_iterations = nb_departs = 0;
    }
    // A search limited to a depth, as the console's "sd" sets it.
    int cherche(int profondeur, const RAPPORT* rapport = &rapport_console) {
        prof_max = profondeur;
        temps_max = TEMPS_DEFAUT;
        return nelk_joue(rapport);
    }
    // Plays a move given as text at the game position.
    void joue(const char* texte) {
        int m = trouve_coup(texte);
        ASSERT_NE(m, -1) << texte;
        ASSERT_EQ(jouer_coup(m), 0) << texte;
        prof = 0;
    }
};

// A hand-made list at ply 0 with the given keys.
void pose_liste(const int* vals, int n) {
    prof = 0;
    limite_pile[0] = 0;
    limite_pile[1] = n;
    for (int i = 0; i < n; i++) {
        pile_coups[i] = COUP{};
        pile_coups[i].dep = 21 + i;
        pile_coups[i].arr = 31 + i;
        pile_coups[i].val = vals[i];
    }
}

TEST_F(Recherche, PickTakesHighestKeyThenLowestIndexAndMarksItTaken) {
    const int vals[] = {5, 7, 7, -10000, 3, 1000049, 999999};
    pose_liste(vals, 7);
    const int attendu[] = {5, 6, 1, 2, 0, 4};
    for (int m : attendu) {
        EXPECT_EQ(meilleur_coup_suivant(), m);
        EXPECT_EQ(pile_coups[m].val, -10000);
    }
    EXPECT_EQ(meilleur_coup_suivant(), -1);

    pose_liste(vals, 0);
    EXPECT_EQ(meilleur_coup_suivant(), -1);
}

TEST_F(Recherche, TriVpLiftsTheFirstMoveWithTheBestLineSquares) {
    // Four promotion entries share their squares: the first one is lifted.
    const int vals[] = {3, 0, 0, 0, 0};
    pose_liste(vals, 5);
    for (int i = 1; i <= 4; i++) {
        pile_coups[i].dep = 87;
        pile_coups[i].arr = 97;
        pile_coups[i].type = PROMO_DAME + i - 1;
    }
    vp[0][0].dep = 87;
    vp[0][0].arr = 97;
    suite_vp = 1;
    tri_vp();
    EXPECT_EQ(suite_vp, 1);
    EXPECT_EQ(pile_coups[1].val, 10000000);
    EXPECT_EQ(pile_coups[2].val, 0);
    EXPECT_EQ(meilleur_coup_suivant(), 1);
    EXPECT_EQ(meilleur_coup_suivant(), 0);
    EXPECT_EQ(meilleur_coup_suivant(), 2);

    // No match (an all-zero line, as in the first iteration), and an
    // empty list: the walk down the old line ends.
    pose_liste(vals, 5);
    vp[0][0] = COUP{};
    tri_vp();
    EXPECT_EQ(suite_vp, 0);
    for (int i = 0; i < 5; i++) EXPECT_EQ(pile_coups[i].val, vals[i]);
    suite_vp = 1;
    pose_liste(vals, 0);
    tri_vp();
    EXPECT_EQ(suite_vp, 0);
}

TEST_F(Recherche, LmrOnlyForQuietNonCheckingPieceMoves) {
    // White may castle king-side, capture the knight on c3, push e2 and
    // promote on b7; black's king stands on g8.
    pose_position("r5k1/1P6/8/8/8/2n5/4P3/1NB1K2R w");
    struct Cas { const char* coup; int attendu; } cas[] = {
        {"b1a3", 1},   // quiet knight move
        {"h1h8", 0},   // rook move giving check
        {"e1g1", 1},   // castling
        {"b1c3", 0},   // capture
        {"e2e4", 0},   // pawn move
        {"b7b8n", 0},  // promotion (to a knight: no check)
        {"b7a8n", 0},  // capturing promotion
        {"h1h5", 1},   // quiet rook move, no check
        {"c1h6", 1},   // quiet bishop move, no check
        {"h1h7", 1},   // quiet rook move along the file, no check
    };
    for (const Cas& c : cas) {
        int m = trouve_coup(c.coup);
        ASSERT_NE(m, -1) << c.coup;
        jouer_coup(m);
        EXPECT_EQ(lmr_valide(m), c.attendu) << c.coup;
        dejouer_coup();
    }
}

TEST_F(Recherche, CopieVariantePrincipaleAppendsTheChildLine) {
    const int zeros[] = {0, 0};
    pose_liste(zeros, 2);
    pile_coups[1].dep = 35;
    pile_coups[1].arr = 55;
    prof = 1;
    vp[2][2].dep = 85; vp[2][2].arr = 65;
    vp[2][3].dep = 26; vp[2][3].arr = 62;
    vp[1][4].dep = 11; vp[1][4].arr = 12;   // beyond the child's end: untouched
    longueur_vp[2] = 4;
    copie_variante_principale(1);
    EXPECT_EQ(vp[1][1].dep, 35); EXPECT_EQ(vp[1][1].arr, 55);
    EXPECT_EQ(vp[1][2].dep, 85); EXPECT_EQ(vp[1][2].arr, 65);
    EXPECT_EQ(vp[1][3].dep, 26); EXPECT_EQ(vp[1][3].arr, 62);
    EXPECT_EQ(vp[1][4].dep, 11);
    EXPECT_EQ(longueur_vp[1], 4);

    // An empty child line: the node's line is the move alone.
    longueur_vp[2] = 2;
    copie_variante_principale(1);
    EXPECT_EQ(longueur_vp[1], 2);
}

TEST_F(Recherche, QuiescenceStandPat) {
    // No capture for white, not in check: max(alpha, eval) within the window.
    pose_position("4k3/8/8/8/8/8/4P3/4K3 w");
    const int v = eval();
    prof = 0; limite_pile[0] = 0; limite_pile[1] = 777;
    EXPECT_EQ(quiesc(v - 50, v + 50), v);
    EXPECT_EQ(quiesc(v + 10, v + 50), v + 10);
    // At or above beta: beta, and no list generated.
    limite_pile[1] = 777;
    EXPECT_EQ(quiesc(v - 50, v), v);
    EXPECT_EQ(limite_pile[1], 777);
    // At the ply limit the evaluation comes back unchanged, outside the window.
    prof = 100;
    EXPECT_EQ(quiesc(v + 100, v + 200), v);
    prof = 0;

    // Mated (fool's mate, white to move): no mate score here, only the
    // stand-pat floor.
    pose_position("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w");
    const int w = eval();
    EXPECT_EQ(quiesc(-10000, 10000), w);
    EXPECT_EQ(quiesc(w + 5, 10000), w + 5);

    // A free queen: the capture raises alpha, the history counter of the
    // move is raised by 10 x ply (ply 0 here: nothing).
    pose_position("4k3/8/8/3q4/4P3/8/8/4K3 w");
    const int avant = eval();
    const int r = quiesc(-10000, 10000);
    EXPECT_GT(r, avant);
    EXPECT_EQ(pile_coups[meilleur[0]].dep, 55);
    EXPECT_EQ(pile_coups[meilleur[0]].arr, 64);
    EXPECT_EQ(vp[0][0].dep, 55);
    EXPECT_EQ(longueur_vp[0], 1);
    EXPECT_EQ(mhh[55][64], 0);
    // The same raise three plies down adds 30.
    prof = 3;
    limite_pile[3] = 0;
    nb_coups = 0;
    EXPECT_EQ(quiesc(-10000, 10000), r);
    EXPECT_EQ(mhh[55][64], 30);
    EXPECT_EQ(prof, 3);
    prof = 0;
}

TEST_F(Recherche, AlphaBetaMateAndStalemateAtTheRoot) {
    pose_position("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w");
    prof = 0;
    EXPECT_EQ(alpha_beta(-10000, 10000, 3, 1), -10000);
    pose_position("k7/2Q5/1K6/8/8/8/8/8 b");
    prof = 0;
    EXPECT_EQ(alpha_beta(-10000, 10000, 3, 1), 0);
    // The driver gives up at once on both: no move, no progress line.
    pose_position("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w");
    EXPECT_EQ(cherche(100), -1);
    pose_position("k7/2Q5/1K6/8/8/8/8/8 b");
    EXPECT_EQ(cherche(100), -1);
    EXPECT_EQ(sortie_texte(),
              "  P    Noeuds     Score    Meilleur coup\n\n"
              "  P    Noeuds     Score    Meilleur coup\n\n");
}

TEST_F(Recherche, MateInOneFoundByTheSecondIteration) {
    pose_position("6k1/5ppp/8/8/8/8/8/R5K1 w");
    const int m = cherche(100);
    ASSERT_NE(m, -1);
    EXPECT_EQ(pile_coups[m].dep, 21);
    EXPECT_EQ(pile_coups[m].arr, 91);
    const std::string s = sortie_texte();
    ASSERT_EQ(s.rfind("  P    Noeuds     Score    Meilleur coup\n\n", 0), 0u);
    // Two progress lines: after depth 1 (printed 2) and after depth 2
    // (printed 3, score 9999), then the driver returns.
    size_t ligne2 = s.find('\n', s.find('\n', 0) + 1) + 1;
    int d = 0, sc = 0, sec = -1;
    unsigned long long n = 0;
    char sep[8];
    ASSERT_EQ(sscanf(s.c_str() + ligne2, "%d %llu %d %d%3c", &d, &n, &sc, &sec, sep), 5);
    EXPECT_EQ(d, 2);
    EXPECT_LT(sc, 9000);
    size_t ligne3 = s.find('\n', ligne2) + 1;
    ASSERT_EQ(sscanf(s.c_str() + ligne3, "%d %llu %d %d", &d, &n, &sc, &sec), 4);
    EXPECT_EQ(d, 3);
    EXPECT_EQ(sc, 9999);
    EXPECT_EQ(n, noeuds);
    EXPECT_EQ(s.compare(ligne3, 3, "  3"), 0);
    EXPECT_EQ(s.find('\n', ligne3) + 1, s.size());
    // The exact shape of the console line: "%3d  %9d  %5d %d   ".
    char attendu[64];
    snprintf(attendu, sizeof attendu, "%3d  %9llu  %5d %d   ", 3, n, 9999, sec);
    EXPECT_EQ(s.compare(ligne3, strlen(attendu), attendu), 0) << s;
}

TEST_F(Recherche, MateInTwo) {
    pose_position("k7/8/2K5/8/8/8/8/7R w");
    const int m = cherche(100, &releve_iterations);
    ASSERT_NE(m, -1);
    // The mate shows as 9997 after depth 4, the last iteration reported.
    ASSERT_GE(nb_iterations, 1);
    EXPECT_EQ(iterations[nb_iterations - 1].profondeur, 4);
    EXPECT_EQ(iterations[nb_iterations - 1].score, 9997);
    // Play it and let black answer; white then mates in one.
    ASSERT_EQ(jouer_coup(m), 0);
    prof = 0;
    const int r = cherche(100, nullptr);
    ASSERT_NE(r, -1);
    ASSERT_EQ(jouer_coup(r), 0);
    prof = 0;
    const int mat = cherche(100, nullptr);
    ASSERT_NE(mat, -1);
    ASSERT_EQ(jouer_coup(mat), 0);
    prof = 0;
    EXPECT_EQ(cherche(100, nullptr), -1);
    EXPECT_TRUE(atak(side, pos_roi[side]));
}

TEST_F(Recherche, RepetitionScoresZeroBelowTheRootOnly) {
    joue("g1f3"); joue("g8f6"); joue("f3g1"); joue("f6g8");
    ASSERT_EQ(repetition(), 2);
    noeuds = 0;
    prof = 1;
    limite_pile[1] = 0;
    EXPECT_EQ(alpha_beta(-10000, 10000, 3, 1), 0);
    EXPECT_EQ(noeuds, 1u);
    prof = 0;
    alpha_beta(-10000, 10000, 1, 1);
    EXPECT_GT(noeuds, 2u);
}

// Editing keeps the keys of the board it replaced, so a position can share
// the key of one from before a pawn move: the search must still see it.
TEST_F(Recherche, RepetitionAcrossAnEditAndAPawnMove) {
    joue("e2e4");
    // Put the pawn back by hand, as an edit would, white to move again.
    echiquier[55] = 0; couleur[55] = 0;
    echiquier[35] = PION; couleur[35] = BLANC; jouee[35] = 0; jouee[55] = 0;
    side = BLANC;
    joue("e2e4");
    ASSERT_EQ(hash_code[2], hash_code[0]);
    ASSERT_EQ(repetition(), 2);
    noeuds = 0;
    prof = 1;
    limite_pile[1] = 0;
    EXPECT_EQ(alpha_beta(-10000, 10000, 3, 1), 0);
    EXPECT_EQ(noeuds, 1u);
    prof = 0;
}

// The console progress lines of a search with their time field taken out:
// "depth nodes score: line".
std::string lignes_sans_temps(const std::string& s) {
    std::string r;
    size_t p = s.find("\n\n");
    if (p == std::string::npos) return r;
    for (p += 2; p < s.size();) {
        size_t fin = s.find('\n', p);
        if (fin == std::string::npos) fin = s.size();
        int d, sc, sec, lu = 0;
        unsigned long long n;
        if (sscanf(s.c_str() + p, "%d %llu %d %d   %n", &d, &n, &sc, &sec, &lu) == 4 && lu > 0) {
            char tete[64];
            snprintf(tete, sizeof tete, "%d %llu %d:", d, n, sc);
            r += tete;
            r += " " + s.substr(p + lu, fin - p - lu) + "\n";
        }
        p = fin + 1;
    }
    return r;
}

// Fixed-depth searches give the same nodes, scores and lines every time;
// the figures are this search's signature and change whenever its move
// order, pruning, evaluation or repetition handling does. A change that
// alters them must do so on purpose and say why.
TEST_F(Recherche, FixedDepthSignatures) {
    struct Cas {
        const char* position;
        int profondeur;
        unsigned long long noeuds;
        const char* derniere;   // last progress line, without its time
    };
    const Cas cas[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 5, 15127,
         "6 15127 42: d2d4  d7d5  c1f4  c8g4  b1c3  "},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w", 4, 86629,
         "5 86629 71: e2a6  b4c3  d2c3  h3g2  f3g2  e6d5  "},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w", 7, 140368,
         "8 140368 16: b4f4  h4g3  f4f3  g3g2  a5b4  h5c5  f3c3  c5c3  b4c3  "},
        {"r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w", 5, 117708,
         "6 117708 43: b1c3  g8f6  d2d3  e8g8  e1g1  "},
    };
    for (const Cas& c : cas) {
        std::string lignes[2];
        unsigned long long n[2];
        int coup[2];
        for (int k = 0; k < 2; k++) {
            pose_position(c.position);
            nouvelle_sortie();
            coup[k] = cherche(c.profondeur);
            n[k] = noeuds;
            lignes[k] = lignes_sans_temps(sortie_texte());
        }
        ASSERT_NE(coup[0], -1) << c.position;
        EXPECT_EQ(n[0], n[1]) << c.position;
        EXPECT_EQ(coup[0], coup[1]) << c.position;
        EXPECT_EQ(lignes[0], lignes[1]) << c.position;
        const size_t debut_derniere = lignes[0].rfind('\n', lignes[0].size() - 2);
        const std::string derniere = lignes[0].substr(
            debut_derniere == std::string::npos ? 0 : debut_derniere + 1);
        EXPECT_EQ(n[0], c.noeuds) << c.position;
        EXPECT_EQ(derniere, std::string(c.derniere) + "\n") << c.position;
    }
}

TEST_F(Recherche, NoMoveMadeWithoutRoomInTheHistory) {
    // Knights back and forth to three half-moves short of the history's last
    // entry (past the longest game: a position set up beyond it): the search
    // lines reach the end of the history and must score those nodes by
    // evaluation.
    const int fin = TAILLE_HISTO - 1;
    const char* tour[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int i = 0; i < fin - 3; i++) joue(tour[i % 4]);
    ASSERT_EQ(nb_coups, fin - 3);
    EXPECT_NE(cherche(5, nullptr), -1);
    EXPECT_EQ(nb_coups, fin - 3);
    joue("e2e4"); joue("e7e5");
    EXPECT_NE(cherche(3, nullptr), -1);   // one make left: the root can still move
    EXPECT_EQ(nb_coups, fin - 1);
    joue("d2d4");
    ASSERT_EQ(nb_coups, fin);
    // A node below the root with no room left: its evaluation, not a mate
    // or stalemate score.
    const int v = eval();
    prof = 1;
    limite_pile[1] = 0;
    EXPECT_EQ(alpha_beta(-10000, 10000, 3, 1), v);
    EXPECT_EQ(quiesc(-10000, 10000), v);
    prof = 0;
    EXPECT_EQ(cherche(3, nullptr), -1);   // the root has no move to make
    EXPECT_EQ(nb_coups, fin);

    // A node whose list would not fit on the move stack is scored likewise.
    pose_position("4k3/8/8/8/8/8/4P3/4K3 w");
    const int w = eval();
    prof = 0;
    limite_pile[0] = TAILLE_PILE - 100;
    noeuds = 0;
    EXPECT_EQ(alpha_beta(-10000, 10000, 4, 1), w);
    EXPECT_EQ(quiesc(-10000, 10000), w);
    EXPECT_EQ(noeuds, 2u);
    limite_pile[0] = 0;

    // A crowded edited position: long capture sequences and full lists at
    // every ply stay inside the move stack.
    pose_position("qqqqkqqq/qqqqqqqq/8/8/8/8/QQQQQQQQ/QQQQKQQQ w");
    // (The capture trees are huge: the cap may stop even the first
    // iteration, so only the table bounds are checked here.)
    noeuds_max = 20000;
    cherche(4, nullptr);
    EXPECT_EQ(nb_coups, 0);
    EXPECT_EQ(prof, 0);
}

TEST_F(Recherche, BudgetZeroStopsAtTheFirstPoll) {
    temps_max = 0;
    prof_max = 100;
    const int m = nelk_joue(&rapport_console);
    // The iterations that end before node 511 count; the one running at
    // the poll of node 511 is cut off and prints nothing.
    ASSERT_NE(m, -1);
    EXPECT_EQ(fin_recherche, 1);
    EXPECT_GE(noeuds, 511u);
    EXPECT_LT(noeuds, 1022u);
    const std::string s = sortie_texte();
    const std::string entete = "  P    Noeuds     Score    Meilleur coup\n\n";
    ASSERT_EQ(s.rfind(entete, 0), 0u) << s;
    int lignes = 0;
    for (size_t p = entete.size(); p < s.size(); p = s.find('\n', p) + 1) {
        int d;
        unsigned long long n;
        ASSERT_EQ(sscanf(s.c_str() + p, "%d %llu", &d, &n), 2) << s;
        EXPECT_EQ(d, lignes + 2);
        EXPECT_LT(n, 511u);
        lignes++;
    }
    EXPECT_GE(lignes, 1);
}

TEST_F(Recherche, NodeCapStopsAtTheNextPoll) {
    noeuds_max = 1000;
    const int m = cherche(100, nullptr);
    ASSERT_NE(m, -1);
    EXPECT_EQ(fin_recherche, 1);
    EXPECT_GE(noeuds, 1022u);
    EXPECT_LT(noeuds, 1533u);

    // Cut inside the first iteration (1192 nodes here): the best root move
    // found so far, or the first legal root move while the first root move is
    // still being searched (never -1 while a legal move exists).
    const char* kiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w";
    pose_position(kiwipete);
    nouvelle_sortie();
    noeuds_max = 1022;
    const int r = cherche(100);
    EXPECT_LT(noeuds, 1192u);
    EXPECT_NE(r, -1);
    EXPECT_EQ(r, meilleur[0]);
    EXPECT_EQ(sortie_texte(), "  P    Noeuds     Score    Meilleur coup\n\n");
    pose_position(kiwipete);
    noeuds_max = 511;
    const int premier = cherche(100);
    EXPECT_EQ(meilleur[0], -1);
    ASSERT_NE(premier, -1);
    EXPECT_EQ(premier, limite_pile[0]);  // the first generated move is legal here
    EXPECT_TRUE(coup_legal(premier));
}

TEST_F(Recherche, DriverReportsEachIterationAndPrintsNothing) {
    // The console's lines come from its report: the same search reported to
    // a starter that keeps the iterations prints nothing at all, and each
    // iteration carries the line the console would have printed.
    const char* position = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5Q2/PPPP1PPP/RNB1K1NR w";
    pose_position(position);
    const int m = cherche(4, &releve_iterations);
    ASSERT_NE(m, -1);
    EXPECT_EQ(sortie_texte(), "");
    EXPECT_EQ(nb_departs, 1);
    ASSERT_EQ(nb_iterations, 4);
    for (int i = 0; i < nb_iterations; i++) {
        const ITERATION& it = iterations[i];
        EXPECT_EQ(it.profondeur, i + 1);
        EXPECT_GE(it.ms, 0);
        if (i > 0) {
            EXPECT_GT(it.noeuds, iterations[i - 1].noeuds);
        }
        ASSERT_GE(it.longueur, 1) << i;
    }
    EXPECT_EQ(iterations[3].noeuds, noeuds);
    // The last line starts with the move returned, and every move of it is
    // legal in turn from the root.
    const ITERATION& der = iterations[nb_iterations - 1];
    EXPECT_EQ(lignes[3][0].dep, pile_coups[m].dep);
    EXPECT_EQ(lignes[3][0].arr, pile_coups[m].arr);
    for (int i = 0; i < der.longueur; i++) {
        const int k = trouve_coup(lignes[3][i]);
        ASSERT_NE(k, -1) << i;
        ASSERT_EQ(jouer_coup(k), 0) << i;
    }
    for (int i = 0; i < der.longueur; i++) dejouer_coup();

    // The console's report of the same search: its header, and one line
    // per iteration with the next depth in the depth field.
    pose_position(position);
    nouvelle_sortie();
    cherche(4);
    const std::string s = sortie_texte();
    ASSERT_EQ(s.rfind("  P    Noeuds     Score    Meilleur coup\n\n", 0), 0u) << s;
    size_t p = s.find("\n\n") + 2;
    for (int i = 0; i < 4; i++) {
        int d, sc;
        unsigned long long n;
        ASSERT_EQ(sscanf(s.c_str() + p, "%d %llu %d", &d, &n, &sc), 3) << s;
        EXPECT_EQ(d, iterations[i].profondeur + 1);
        EXPECT_EQ(n, iterations[i].noeuds);
        EXPECT_EQ(sc, iterations[i].score);
        p = s.find('\n', p) + 1;
    }
    EXPECT_EQ(p, s.size());
}

}  // namespace

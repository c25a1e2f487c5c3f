// The learned evaluation: loading and refusing network files, the
// accumulators kept move by move against those computed afresh, the
// vector code against the plain code, and the search using them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "analyse.h"
#include "cherche_forte.h"
#include "dossier_vide.h"
#include "eval.h"
#include "eval_forte.h"
#include "fichier_reseau.h"
#include "fen.h"
#include "horloge.h"
#include "niveau.h"
#include "parallele.h"
#include "position.h"
#include "recherche_forte.h"
#include "reseau.h"
#include "table.h"
#include "temps.h"

namespace {

// A network file of random weights over the whole allowed range of the
// first layer, so that every input moves every unit, and clipping happens
// both ways: a version 1 file (one output), or with seaux > 0 a version 2
// file whose eight outputs differ (seaux == 1: eight copies of the one
// output the version 1 file of the same seed has).
std::vector<unsigned char> reseau_aleatoire(unsigned graine, int seaux = 0) {
    std::mt19937 g(graine);
    std::uniform_int_distribution<int> w1(-RESEAU_POIDS_MAX, RESEAU_POIDS_MAX), w2(-3000, 3000);
    std::vector<unsigned char> o;
    for (const char* c = "NELKNNUE"; *c; c++) o.push_back((unsigned char)*c);
    ecrit32(o, seaux ? 2 : 1);
    ecrit32(o, RESEAU_ENTREES);
    ecrit32(o, RESEAU_CACHEE);
    if (seaux) ecrit32(o, RESEAU_SEAUX);
    for (int i = 0; i < RESEAU_ENTREES * RESEAU_CACHEE; i++) ecrit16(o, w1(g) / 4);
    for (int i = 0; i < RESEAU_CACHEE; i++) ecrit16(o, w1(g) / 2);
    std::vector<int> w(2 * RESEAU_CACHEE);
    for (int& x : w) x = w2(g);
    const int b = w2(g) * 100;
    const int n = seaux ? RESEAU_SEAUX : 1;
    for (int k = 0; k < n; k++)
        for (int x : w) ecrit16(o, seaux == 1 ? x : x * (k + 1) / n * (k % 2 ? -1 : 1));
    for (int k = 0; k < n; k++) ecrit32(o, (uint32_t)(int32_t)(seaux == 1 ? b : b + 1000000 * k));
    ecrit32(o, 0);
    resigne(o);
    return o;
}

// The evaluation of a few positions: what tells one network from another.
std::vector<int> empreinte() {
    static const char* const fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    };
    std::vector<int> v;
    for (const char* f : fens) {
        EXPECT_EQ(pose_fen(f), 1) << f;
        v.push_back(eval_reseau());
        v.push_back(eval_reseau_scalaire());
    }
    return v;
}

// Every test leaves the program's own network in place and the
// hand-written evaluation chosen.
class Reseau : public ::testing::Test {
protected:
    void SetUp() override {
        init();
        choisit_reseau(0);
        ASSERT_EQ(charge_reseau_integre(), RESEAU_OK);
    }
    void TearDown() override {
        fixe_niveau(0);
        suivi_actif = 0;
        reseau_controle = 0;
        choisit_reseau(0);
        charge_reseau_integre();
        init();
    }
};

TEST_F(Reseau, TheProgramsOwnNetworkLoadsAndScoresTheStartPositionLevel) {
    EXPECT_EQ(reseau_integre_en_place(), 1);
    EXPECT_STREQ(nom_reseau(), "<default>");
    // The same file on disk, as the source tree has it, loads too.
    EXPECT_EQ(charge_reseau(NELK_SOURCE_DIR "/reseau/defaut.nnue"), RESEAU_OK);
    EXPECT_EQ(reseau_integre_en_place(), 0);
    EXPECT_EQ(charge_reseau("<default>"), RESEAU_OK);
    EXPECT_EQ(reseau_integre_en_place(), 1);
    EXPECT_EQ(charge_reseau(""), RESEAU_OK);
    ASSERT_EQ(pose_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"), 1);
    // Symmetric: the same score for either side to move.
    const int blancs = eval_reseau();
    ASSERT_EQ(pose_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"), 1);
    EXPECT_EQ(eval_reseau(), blancs);
    EXPECT_LT(blancs < 0 ? -blancs : blancs, 50);
}

TEST_F(Reseau, BadFilesAreRefusedAndTheNetworkInPlaceStays) {
    const std::vector<unsigned char> bon = reseau_aleatoire(7);
    ASSERT_EQ(bon.size(), RESEAU_TAILLE_FICHIER_V1);
    const std::string dossier = ::testing::TempDir();
    const std::string chemin_bon = dossier + "/nelk_reseau_bon.nnue";
    ASSERT_TRUE(ecrit_fichier(chemin_bon, bon));
    ASSERT_EQ(charge_reseau(chemin_bon.c_str()), RESEAU_OK);
    EXPECT_STREQ(nom_reseau(), chemin_bon.c_str());
    const std::vector<int> avant = empreinte();

    // A file altered in one way each; the checksum made right again after
    // the change unless the case is about the checksum.
    struct CAS {
        const char* nom;
        int attendu;
        void (*altere)(std::vector<unsigned char>&);
        bool resigner;
    };
    const CAS cas[] = {
        {"empty", RESEAU_TAILLE, [](std::vector<unsigned char>& o) { o.clear(); }, false},
        {"truncated", RESEAU_TAILLE, [](std::vector<unsigned char>& o) { o.resize(o.size() / 2); }, false},
        {"one byte short", RESEAU_TAILLE, [](std::vector<unsigned char>& o) { o.pop_back(); }, false},
        {"one byte over", RESEAU_TAILLE, [](std::vector<unsigned char>& o) { o.push_back(0); }, false},
        {"magic", RESEAU_MAGIE, [](std::vector<unsigned char>& o) { o[0] = 'X'; }, true},
        {"version 3", RESEAU_VERSION, [](std::vector<unsigned char>& o) { o[8] = 3; }, true},
        {"version 2 with the size of version 1", RESEAU_TAILLE, [](std::vector<unsigned char>& o) { o[8] = 2; },
         true},
        {"inputs", RESEAU_DIMENSIONS, [](std::vector<unsigned char>& o) { o[12] = 0x01; }, true},
        {"hidden size", RESEAU_DIMENSIONS, [](std::vector<unsigned char>& o) { o[17] = 2; }, true},
        {"a weight flipped", RESEAU_SOMME, [](std::vector<unsigned char>& o) { o[20 + 1000] ^= 0x10; }, false},
        {"checksum", RESEAU_SOMME, [](std::vector<unsigned char>& o) { o.back() ^= 1; }, false},
        // 506 in the last first-layer weight, then in the last bias.
        {"W1 over 505", RESEAU_VALEURS,
         [](std::vector<unsigned char>& o) {
             const size_t i = 20 + (size_t)RESEAU_ENTREES * RESEAU_CACHEE * 2 - 2;
             o[i] = 506 & 0xFF;
             o[i + 1] = 506 >> 8;
         },
         true},
        {"B1 under -505", RESEAU_VALEURS,
         [](std::vector<unsigned char>& o) {
             const size_t i = 20 + (size_t)RESEAU_ENTREES * RESEAU_CACHEE * 2;
             const int v = -506;
             o[i] = (unsigned char)(v & 0xFF);
             o[i + 1] = (unsigned char)((v >> 8) & 0xFF);
         },
         true},
        // Output weights so large that the output's sum could overflow.
        {"W2 too large", RESEAU_VALEURS,
         [](std::vector<unsigned char>& o) {
             const size_t i = 20 + (size_t)RESEAU_ENTREES * RESEAU_CACHEE * 2 + RESEAU_CACHEE * 2;
             for (int j = 0; j < 2 * RESEAU_CACHEE; j++) {
                 o[i + 2 * j] = 0xFF;
                 o[i + 2 * j + 1] = 0x7F;
             }
         },
         true},
    };
    for (const CAS& c : cas) {
        std::vector<unsigned char> o = bon;
        c.altere(o);
        if (c.resigner) resigne(o);
        const std::string chemin = dossier + "/nelk_reseau_mauvais.nnue";
        ASSERT_TRUE(ecrit_fichier(chemin, o));
        EXPECT_EQ(charge_reseau(chemin.c_str()), c.attendu) << c.nom;
        EXPECT_EQ(charge_reseau_octets(o.data(), o.size()), c.attendu) << c.nom;
        EXPECT_STRNE(message_reseau(c.attendu), "?");
        EXPECT_STRNE(message_reseau_fr(c.attendu), "?");
        // Nothing of it came in.
        EXPECT_STREQ(nom_reseau(), chemin_bon.c_str()) << c.nom;
        EXPECT_EQ(empreinte(), avant) << c.nom;
        remove(chemin.c_str());
    }
    EXPECT_EQ(charge_reseau((dossier + "/nelk_pas_de_reseau.nnue").c_str()), RESEAU_ABSENT);
    EXPECT_EQ(charge_reseau(dossier.c_str()), RESEAU_ABSENT);  // a directory
    EXPECT_EQ(empreinte(), avant);
    // The program's own network comes back over it.
    ASSERT_EQ(charge_reseau_integre(), RESEAU_OK);
    EXPECT_NE(empreinte(), avant);
    remove(chemin_bon.c_str());
}

// A version 2 file: eight outputs, the one used chosen by the number of
// pieces. Its own faults are refused like a version 1 file's, and eight
// copies of one output score as the version 1 file that has it.
TEST_F(Reseau, VersionTwoFilesHaveAnOutputPerBucket) {
    const std::vector<unsigned char> v1 = reseau_aleatoire(5), copies = reseau_aleatoire(5, 1),
                                     seaux = reseau_aleatoire(5, 2);
    ASSERT_EQ(copies.size(), RESEAU_TAILLE_FICHIER);
    ASSERT_EQ(charge_reseau_octets(v1.data(), v1.size()), RESEAU_OK);
    const std::vector<int> un = empreinte();
    ASSERT_EQ(charge_reseau_octets(copies.data(), copies.size()), RESEAU_OK);
    EXPECT_EQ(empreinte(), un);
    ASSERT_EQ(charge_reseau_octets(seaux.data(), seaux.size()), RESEAU_OK);
    const std::vector<int> huit = empreinte();
    EXPECT_NE(huit, un);

    struct CAS {
        const char* nom;
        int attendu;
        void (*altere)(std::vector<unsigned char>&);
    };
    constexpr size_t DEBUT_W2 = 24 + (size_t)RESEAU_ENTREES * RESEAU_CACHEE * 2 + RESEAU_CACHEE * 2;
    const CAS cas[] = {
        {"seven outputs", RESEAU_DIMENSIONS, [](std::vector<unsigned char>& o) { o[20] = 7; }},
        {"one output", RESEAU_DIMENSIONS, [](std::vector<unsigned char>& o) { o[20] = 1; }},
        {"version 1 with the size of version 2", RESEAU_TAILLE, [](std::vector<unsigned char>& o) { o[8] = 1; }},
        {"truncated", RESEAU_TAILLE, [](std::vector<unsigned char>& o) { o.resize(o.size() - 4); }},
        // The last bucket's output weights so large that its sum could
        // overflow, the others sound.
        {"W2 of the last bucket too large", RESEAU_VALEURS,
         [](std::vector<unsigned char>& o) {
             const size_t i = DEBUT_W2 + (size_t)(RESEAU_SEAUX - 1) * 2 * RESEAU_CACHEE * 2;
             for (int j = 0; j < 2 * RESEAU_CACHEE; j++) {
                 o[i + 2 * j] = 0xFF;
                 o[i + 2 * j + 1] = 0x7F;
             }
         }},
    };
    for (const CAS& c : cas) {
        std::vector<unsigned char> o = seaux;
        c.altere(o);
        resigne(o);
        EXPECT_EQ(charge_reseau_octets(o.data(), o.size()), c.attendu) << c.nom;
        EXPECT_EQ(empreinte(), huit) << c.nom;
    }
}

// Positions for the arithmetic: openings, middlegames, many pieces,
// promotions, bare kings.
const char* const TABLE_POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
    "QQQQQQQk/QQQQQQQQ/8/8/8/8/qqqqqqqq/Kqqqqqqq b - - 0 1",
    "r1bq1rk1/pp2bppp/2n2n2/3p4/3P4/2NBPN2/PP3PPP/R2Q1RK1 b - - 3 10",
};

TEST_F(Reseau, VectorAndScalarCodeGiveTheSameNumbers) {
    SCOPED_TRACE(simd_reseau());
    for (unsigned graine : {0u, 1u, 2u, 3u}) {
        if (graine > 0) {
            const std::vector<unsigned char> o = reseau_aleatoire(graine, graine == 3 ? 2 : 0);
            ASSERT_EQ(charge_reseau_octets(o.data(), o.size()), RESEAU_OK);
        }
        for (const char* fen : TABLE_POSITIONS) {
            if (!pose_fen(fen)) continue;  // a position the FEN reader refuses
            int16_t vec[2][RESEAU_CACHEE], sca[2][RESEAU_CACHEE];
            accumulateurs_frais(vec, 0);
            accumulateurs_frais(sca, 1);
            EXPECT_EQ(memcmp(vec, sca, sizeof vec), 0) << fen << " network " << graine;
            EXPECT_EQ(eval_reseau(), eval_reseau_scalaire()) << fen << " network " << graine;
        }
    }
}

// The trainer's own evaluator (tools/evalue_reseau.py) wrote the integer
// score of each position of these tables with the fixture's networks (one
// of each version, the second with eight different outputs): the engine
// must give exactly that number, in the vector and the plain code, and
// stay within a centipawn or two of the float score (the quantisation
// error of these small networks).
TEST_F(Reseau, ScoresAreThoseOfTheTrainersEvaluator) {
  for (const char* nom : {"reseau", "seaux"}) {
    SCOPED_TRACE(nom);
    const std::string dossier = NELK_SOURCE_DIR "/tests/fixtures/reseau/";
    ASSERT_EQ(charge_reseau((dossier + nom + ".nnue").c_str()), RESEAU_OK);
    std::ifstream table(dossier + (std::string(nom) == "reseau" ? "evaluations" : nom) + ".txt");
    ASSERT_TRUE(table.good());
    std::string ligne;
    int lues = 0;
    while (std::getline(table, ligne)) {
        if (ligne.empty() || ligne[0] == '#') continue;
        const size_t a = ligne.find(';'), b = ligne.rfind(';');
        ASSERT_NE(a, b) << ligne;
        const std::string fen = ligne.substr(0, a);
        const double flottant = std::stod(ligne.substr(a + 1, b - a - 1));
        const int entier = std::stoi(ligne.substr(b + 1));
        // The table also holds positions for the trainer's bounds that the
        // engine refuses to set up (a side to move giving check).
        if (!pose_fen(fen.c_str())) continue;
        EXPECT_EQ(eval_reseau(), entier) << fen;
        EXPECT_EQ(eval_reseau_scalaire(), entier) << fen;
        EXPECT_NEAR(eval_reseau(), flottant, 3.0) << fen;
        lues++;
    }
    EXPECT_GE(lues, 20);
  }
}

// A level plays with the hand-written evaluation, with which the levels'
// strengths were measured, even when the network is chosen.
TEST_F(Reseau, ALevelEvaluatesByHand) {
    ASSERT_EQ(pose_fen("r1bq1rk1/pp2bppp/2n2n2/3p4/3P4/2NBPN2/PP3PPP/R2Q1RK1 b - - 3 10"), 1);
    const int main_ecrite = eval_forte();
    choisit_reseau(1);
    ASSERT_EQ(eval_forte(), eval_reseau());
    ASSERT_NE(eval_reseau(), main_ecrite);
    ASSERT_EQ(fixe_niveau(1500), 1);
    EXPECT_EQ(eval_forte(), main_ecrite);
    fixe_niveau(0);
    EXPECT_EQ(eval_forte(), eval_reseau());
}

TEST_F(Reseau, ScoresStayWithinTheEvaluationBound) {
    // A network whose output bias alone is far beyond the bound.
    std::vector<unsigned char> o = reseau_aleatoire(3);
    const int32_t b2 = 400000000;
    for (int i = 0; i < 4; i++) o[o.size() - 8 + i] = (unsigned char)((uint32_t)b2 >> (8 * i));
    resigne(o);
    ASSERT_EQ(charge_reseau_octets(o.data(), o.size()), RESEAU_OK);
    ASSERT_EQ(pose_fen("4k3/8/8/8/8/8/8/4K3 w - - 0 1"), 1);
    EXPECT_EQ(eval_reseau(), EVAL_FORTE_MAX);
    EXPECT_EQ(eval_reseau_scalaire(), EVAL_FORTE_MAX);
    // And the rounding: toward zero, as the trainer's integer division.
    for (int32_t b : {-40799, -40800, 40799, 40800, 16319, -16319, 16320}) {
        std::vector<unsigned char> z = reseau_aleatoire(4);
        const size_t deb_w2 = 20 + (size_t)RESEAU_ENTREES * RESEAU_CACHEE * 2 + RESEAU_CACHEE * 2;
        for (size_t i = deb_w2; i < deb_w2 + 4 * RESEAU_CACHEE; i++) z[i] = 0;
        for (int i = 0; i < 4; i++) z[z.size() - 8 + i] = (unsigned char)((uint32_t)b >> (8 * i));
        resigne(z);
        ASSERT_EQ(charge_reseau_octets(z.data(), z.size()), RESEAU_OK);
        EXPECT_EQ(eval_reseau(), (int)((int64_t)b * 400 / (RESEAU_QA * RESEAU_QB))) << b;
    }
}

// The search's make and unmake from the current position, with the piece
// sets and the accumulators kept: the kept accumulators must equal those
// computed afresh at every step, and so must the score.
class Suivi : public Reseau {
protected:
    void SetUp() override {
        Reseau::SetUp();
        const std::vector<unsigned char> o = reseau_aleatoire(11);
        ASSERT_EQ(charge_reseau_octets(o.data(), o.size()), RESEAU_OK);
        reseau_utilise = 1;
    }
    void racine(const char* fen) {
        ASSERT_EQ(pose_fen(fen), 1) << fen;
        prof = 0;
        limite_pile[0] = 0;
        suivi_reconstruit();
        ASSERT_EQ(reseau_suivi, 1);
    }
    static void compare(const std::string& ou) {
        int16_t suivi[2][RESEAU_CACHEE], frais[2][RESEAU_CACHEE];
        accumulateurs_courants(suivi);
        accumulateurs_frais(frais, 1);
        ASSERT_EQ(memcmp(suivi, frais, sizeof suivi), 0) << ou;
        ASSERT_EQ(eval_reseau(), eval_reseau_scalaire()) << ou;
    }
};

std::string texte_coup(const COUP& c) {
    std::string t = {(char)('a' + c.dep % 10 - 1), (char)('0' + c.dep / 10 - 1), (char)('a' + c.arr % 10 - 1),
                     (char)('0' + c.arr / 10 - 1)};
    if (c.type >= PROMO_DAME) t += "qrbn"[c.type - PROMO_DAME];
    return t;
}

TEST_F(Suivi, AccumulatorsFollowLongGamesWithEveryKindOfMoveAndTakebacks) {
    // Games of random legal moves, where a castling, an en-passant capture
    // or a promotion is played whenever there is one; every few moves some
    // are taken back; some moves are made two at a time before the
    // accumulators are looked at, so that they are worked out over
    // several plies at once.
    const char* const departs[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b KQkq - 0 1",
        "r3k2r/1P4P1/8/2pP4/8/8/1p4p1/R3K2R w KQkq c6 0 1",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
    };
    int vus[9] = {};
    int repris = 0;
    std::mt19937 g(2024);
    for (const char* fen : departs) {
        racine(fen);
        if (HasFatalFailure()) return;
        compare(fen);
        std::string partie = fen;
        for (int coup = 0; coup < 160 && prof < PROF_LIMITE - 4; coup++) {
            gen_coups();
            std::vector<int> legaux, speciaux;
            for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++) {
                const int illegal = jouer_coup_recherche(i, 0);
                dejouer_coup_recherche();
                if (illegal) continue;
                legaux.push_back(i);
                if (pile_coups[i].type >= PETIT_ROQUE) speciaux.push_back(i);
            }
            if (legaux.empty()) break;
            const std::vector<int>& choix = speciaux.empty() ? legaux : speciaux;
            const int i = choix[g() % choix.size()];
            vus[pile_coups[i].type]++;
            partie += " " + texte_coup(pile_coups[i]);
            ASSERT_EQ(jouer_coup_recherche(i, 0), 0);
            if (coup % 5 != 3) compare(partie);
            if (HasFatalFailure()) return;
            if (coup % 9 == 8 && prof >= 2) {
                dejouer_coup_recherche();
                dejouer_coup_recherche();
                partie += " (2 back)";
                repris++;
                compare(partie);
                if (HasFatalFailure()) return;
            }
        }
        suivi_actif = 0;
    }
    // Every kind of move came up, captures, castlings both ways and the
    // four promotions included.
    for (int t = NORMAL; t <= PROMO_CAVALIER; t++) EXPECT_GT(vus[t], 0) << "move type " << t;
    EXPECT_GT(repris, 10);
}

TEST_F(Suivi, AccumulatorsFollowEveryMoveOfSmallTrees) {
    // The trees under the table's positions, rich in special moves: every
    // node checked.
    for (const char* fen : TABLE_POSITIONS) {
        if (!pose_fen(fen)) continue;
        racine(fen);
        if (HasFatalFailure()) return;
        int noeuds = 0;
        std::function<void(int)> arbre = [&](int p) {
            compare("node");
            noeuds++;
            if (p == 0 || HasFatalFailure()) return;
            gen_coups();
            for (int i = limite_pile[prof]; i < limite_pile[prof + 1] && !HasFatalFailure(); i++) {
                if (!jouer_coup_recherche(i, 0)) arbre(p - 1);
                dejouer_coup_recherche();
            }
        };
        // Deeper where there are few moves.
        arbre(fen[0] == '8' || fen[0] == 'n' ? 3 : 2);
        EXPECT_GT(noeuds, 10) << fen;
        suivi_actif = 0;
    }
}

// The strong search with the network, every accumulator it works out
// from its parent also computed afresh and compared.
class RechercheReseau : public DossierVide {
protected:
    void SetUp() override {
        DossierVide::SetUp();
        init();
        ASSERT_EQ(table_taille(1), 1);
        const std::vector<unsigned char> o = reseau_aleatoire(5);
        ASSERT_EQ(charge_reseau_octets(o.data(), o.size()), RESEAU_OK);
        choisit_reseau(1);
        table_vide();
        oublie_recherche_forte();
        reseau_controle = 1;
    }
    void TearDown() override {
        reseau_controle = 0;
        suivi_actif = 0;
        choisit_reseau(0);
        charge_reseau_integre();
        fixe_fils_recherche(1);
        table_taille(0);
        init();
        DossierVide::TearDown();
    }
    int cherche(int profondeur) { return cherche_forte_a(profondeur, nullptr); }
};

TEST_F(RechercheReseau, TheSearchsAccumulatorsMatchThoseComputedAfresh) {
    for (int fils : {1, 2}) {
        ASSERT_EQ(fixe_fils_recherche(fils), fils);
        for (const char* fen : TABLE_POSITIONS) {
            // Bare kings are a draw the search never asks the network about.
            if (!strpbrk(fen, "PNBRQpnbrq") || !pose_fen(fen)) continue;
            const long controles = reseau_controles(), ecarts = reseau_ecarts();
            const int m = cherche(fils == 1 ? 6 : 5);
            EXPECT_GE(m, 0) << fen;
            EXPECT_GT(reseau_controles(), controles + 100) << fen;
            EXPECT_EQ(reseau_ecarts(), ecarts) << fen << " on " << fils << " threads";
            table_vide();
        }
    }
}

TEST_F(RechercheReseau, TheHandWrittenEvaluationStaysWhenTheNetworkIsOff) {
    ASSERT_EQ(pose_fen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"), 1);
    EXPECT_EQ(eval_forte(), eval_reseau());
    choisit_reseau(0);
    const int main_ecrite = eval_forte();
    EXPECT_NE(main_ecrite, eval_reseau());
    // No accumulator is kept while the network is off.
    suivi_reconstruit();
    EXPECT_EQ(reseau_suivi, 0);
    suivi_actif = 0;
}

// Nobody can mate without pawns and with at most a minor piece each: the
// strong search scores a draw there with either evaluation, although the
// network itself gives such positions a score.
TEST_F(RechercheReseau, PositionsNobodyCanWinAreDrawsWithTheNetworkToo) {
    struct CAS {
        const char* fen;
        bool nulle;
    };
    const CAS cas[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
        {"4k3/8/8/8/8/8/8/4KN2 w - - 0 1", true},
        {"4k3/8/8/8/8/8/8/4KB2 b - - 0 1", true},
        {"4kn2/8/8/8/8/8/8/4KB2 w - - 0 1", true},
        {"4kb2/8/8/8/8/8/8/3NK3 b - - 0 1", true},
        {"4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", false},
        {"4k3/8/8/8/8/8/8/4KR2 w - - 0 1", false},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false},
    };
    for (int reseau : {1, 0}) {
        choisit_reseau(reseau);
        for (const CAS& c : cas) {
            ASSERT_EQ(pose_fen(c.fen), 1) << c.fen;
            EXPECT_EQ(eval_forte() == 0, c.nulle) << c.fen << (reseau ? " with the network" : " by hand");
            if (reseau) {
                EXPECT_NE(eval_reseau(), 0) << c.fen;
            }
        }
    }
    // A search of king and knight against king scores a draw at every depth.
    choisit_reseau(1);
    ASSERT_EQ(pose_fen("8/8/3k4/8/8/4KN2/8/8 w - - 0 1"), 1);
    static int plus_grand_ecart;
    plus_grand_ecart = 0;
    cherche_forte_a(5, [](int, int score, const COUP*, int, int) {
        if (score > plus_grand_ecart) plus_grand_ecart = score;
        if (-score > plus_grand_ecart) plus_grand_ecart = -score;
    });
    EXPECT_EQ(plus_grand_ecart, 0);
}

}  // namespace

// The strong search's parts: the transposition table, its key, static
// exchange evaluation, the evaluation, and the search on small positions.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "analyse.h"
#include "dossier_vide.h"
#include "echange.h"
#include "eval.h"
#include "eval_forte.h"
#include "fen.h"
#include "nelk.h"
#include "partie.h"
#include "poids_forte.h"
#include "position.h"
#include "recherche_forte.h"
#include "table.h"
#include "temps.h"

namespace {

// Keys that share one bucket whatever the table's size: they differ only
// in bits far below the bucket index.
constexpr U64 CLE_SEAU = 0x8000000000000000ULL;

class Table : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(table_taille(1), 1);
        table_vide();
    }
    void TearDown() override { table_taille(0); }
};

TEST_F(Table, ScoresAndBoundsComeBackMatesRelativeToTheProbingPly) {
    struct Cas {
        int ply_range, ply_sonde, score, attendu;
    } cas[] = {
        {0, 0, 35, 35},
        {5, 9, -120, -120},
        {3, 3, 9995, 9995},    // mate at ply 5 seen from ply 3
        {3, 7, 9995, 9991},    // the same mate two plies from a node at ply 7
        {6, 2, 9990, 9994},
        {4, 8, -9994, -9990},  // being mated, seen deeper
        {8, 4, -9990, -9994},
        {0, 0, 9000, 9000},    // the mate bound itself is an ordinary score
    };
    for (const Cas& c : cas) {
        table_vide();
        const U64 cle = CLE_SEAU + 77;
        table_range(cle, c.ply_range, 7, BORNE_BASSE, c.score, 12, 0x1234);
        ENTREE_TABLE e;
        ASSERT_EQ(table_sonde(cle, c.ply_sonde, &e), 1);
        EXPECT_EQ(e.score, c.attendu) << c.score << " stored at ply " << c.ply_range << ", probed at " << c.ply_sonde;
        EXPECT_EQ(e.prof, 7);
        EXPECT_EQ(e.borne_age & 3, BORNE_BASSE);
        EXPECT_EQ(e.eval, 12);
        EXPECT_EQ(e.coup, 0x1234);
        EXPECT_EQ(table_sonde(cle + 1, c.ply_sonde, &e), 0);
    }
}

TEST_F(Table, DeepEntriesStayWhileTheLastOneAlwaysGetsIn) {
    // Three deep results fill the entries kept by depth.
    for (int i = 0; i < 3; i++) table_range(CLE_SEAU + i, 0, 10 + i, BORNE_EXACTE, i, 0, 0);
    // A stream of shallow ones passes through the always-replaced entry.
    for (int i = 3; i < 20; i++) table_range(CLE_SEAU + i, 0, 1, BORNE_EXACTE, i, 0, 0);
    ENTREE_TABLE e;
    for (int i = 0; i < 3; i++) EXPECT_EQ(table_sonde(CLE_SEAU + i, 0, &e), 1) << i;
    EXPECT_EQ(table_sonde(CLE_SEAU + 19, 0, &e), 1);
    EXPECT_EQ(table_sonde(CLE_SEAU + 18, 0, &e), 0);
    // A deeper one than the shallowest kept takes its place, which moves to
    // the always-replaced entry.
    table_range(CLE_SEAU + 50, 0, 11, BORNE_EXACTE, 50, 0, 0);
    EXPECT_EQ(table_sonde(CLE_SEAU + 50, 0, &e), 1);
    EXPECT_EQ(table_sonde(CLE_SEAU + 0, 0, &e), 1);
    EXPECT_EQ(table_sonde(CLE_SEAU + 19, 0, &e), 0);
    // In a later search, the old entries give way even to shallow ones.
    table_nouvelle_recherche();
    for (int i = 60; i < 63; i++) table_range(CLE_SEAU + i, 0, 1, BORNE_HAUTE, i, 0, 0);
    for (int i = 60; i < 63; i++) EXPECT_EQ(table_sonde(CLE_SEAU + i, 0, &e), 1) << i;
}

TEST_F(Table, SamePositionKeepsItsMoveAndItsDeeperResult) {
    const U64 cle = CLE_SEAU + 5;
    table_range(cle, 0, 12, BORNE_BASSE, 80, 3, 0x0abc);
    // A shallow bound of the same search keeps the deeper result...
    table_range(cle, 0, 3, BORNE_HAUTE, -40, 3, 0);
    ENTREE_TABLE e;
    ASSERT_EQ(table_sonde(cle, 0, &e), 1);
    EXPECT_EQ(e.prof, 12);
    EXPECT_EQ(e.score, 80);
    EXPECT_EQ(e.coup, 0x0abc);
    // ...an exact one replaces it, and a result without a move keeps the move.
    table_range(cle, 0, 3, BORNE_EXACTE, -40, 3, 0);
    ASSERT_EQ(table_sonde(cle, 0, &e), 1);
    EXPECT_EQ(e.prof, 3);
    EXPECT_EQ(e.score, -40);
    EXPECT_EQ(e.coup, 0x0abc);
}

// Each bucket of four entries is one cache line: the table starts on a
// 64-byte boundary, whatever its size, and its first and last buckets are
// its own and start empty.
TEST_F(Table, BucketsStartOnCacheLines) {
    for (int mo : {1, 3, 16, 2, 1}) {
        ASSERT_EQ(table_taille(mo), 1) << mo;
        ASSERT_NE(table_adresse(), nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(table_adresse()) % 64, 0u) << mo << " MB";
        for (U64 cle : {(U64)1, ~(U64)0}) {
            ENTREE_TABLE e;
            EXPECT_EQ(table_sonde(cle, 0, &e), 0) << mo;
            table_range(cle, 0, 5, BORNE_EXACTE, 7, 0, 0);
            ASSERT_EQ(table_sonde(cle, 0, &e), 1) << mo;
            EXPECT_EQ(e.score, 7);
        }
    }
    ASSERT_EQ(table_taille(0), 1);
    EXPECT_EQ(table_adresse(), nullptr);
}

TEST_F(Table, SizesRefusedKeepTheTableInPlace) {
    table_range(CLE_SEAU, 0, 4, BORNE_EXACTE, 9, 0, 0);
    const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGE_SIZE);
    const long long moitie_machine = (long long)pages * page / 2 / (1 << 20);
    std::vector<int> refusees = {-1, INT_MIN, TABLE_MO_MAX + 1, INT_MAX};
    if (moitie_machine < TABLE_MO_MAX) refusees.push_back((int)moitie_machine + 1);
    ENTREE_TABLE e;
    for (int mo : refusees) {
        EXPECT_EQ(table_taille(mo), 0) << mo;
        EXPECT_EQ(table_mo(), 1);
        EXPECT_EQ(table_sonde(CLE_SEAU, 0, &e), 1) << mo;
    }
    // The same size again allocates nothing and keeps the entries.
    EXPECT_EQ(table_taille(1), 1);
    EXPECT_EQ(table_sonde(CLE_SEAU, 0, &e), 1);
    // A new size starts empty; no table finds nothing and stores nothing.
    EXPECT_EQ(table_taille(2), 1);
    EXPECT_EQ(table_mo(), 2);
    EXPECT_EQ(table_sonde(CLE_SEAU, 0, &e), 0);
    EXPECT_EQ(table_taille(0), 1);
    table_range(CLE_SEAU, 0, 4, BORNE_EXACTE, 9, 0, 0);
    EXPECT_EQ(table_sonde(CLE_SEAU, 0, &e), 0);
}

// The position as the table must tell it apart, written from scratch: the
// FEN's placement, side and castling rights, and its en-passant square only
// when a pawn stands to take on it (as the generator would).
std::string position_de_la_table() {
    char fen[TAILLE_FEN];
    ecrit_fen(fen);
    std::string f(fen);
    std::string champs[4];
    size_t debut = 0;
    for (int i = 0; i < 4; i++) {
        const size_t fin = f.find(' ', debut);
        champs[i] = f.substr(debut, fin - debut);
        debut = fin + 1;
    }
    prof = 0;
    limite_pile[0] = 0;
    gen_coups();
    bool prenable = false;
    for (int i = limite_pile[0]; i < limite_pile[1]; i++) prenable |= pile_coups[i].type == EN_PASSANT;
    return champs[0] + " " + champs[1] + " " + champs[2] + " " + (prenable ? champs[3] : "-");
}

// Over games that open with a scripted line and go on at random, the key
// made from the game's incremental key at probe time names the same
// position (as written from scratch) every time it comes back, and no two
// positions share one. The scripted lines come back to boards seen before
// with castling rights or an en-passant capture gone, where the game's key
// alone is equal.
TEST(CleTable, OneKeyPerPositionOverLongGames) {
    const std::vector<std::vector<const char*>> ouvertures = {
        {"g1f3", "g8f6", "h1g1", "h8g8", "g1h1", "g8h8", "f3g1", "f6g8"},
        {"e2e4", "a7a6", "e4e5", "d7d5", "g1f3", "g8f6", "f3g1", "f6g8", "b1c3", "b8c6"},
        {"b1c3", "b8c6", "a1b1", "a8b8", "b1a1", "b8a8", "e2e4", "e7e5", "e1e2", "e8e7", "e2e1", "e7e8"},
    };
    std::mt19937 hasard(20261214);
    int seuls_termes = 0, positions = 0;
    for (int partie = 0; partie < 30; partie++) {
        init();
        const std::vector<const char*>& ouverture = ouvertures[partie % ouvertures.size()];
        // Within one game: the game's key carries its castlings and
        // en-passant captures so far, which every later position shares.
        std::map<U64, std::string> par_cle, par_cle_jeu;
        for (int n = 0; n < 400 && nb_coups < TAILLE_HISTO - 2; n++) {
            const std::string pos = position_de_la_table();
            auto it = par_cle.emplace(cle_table(), pos).first;
            ASSERT_EQ(it->second, pos) << "move " << n << " of game " << partie;
            auto jt = par_cle_jeu.emplace(hash_code[nb_coups], pos).first;
            seuls_termes += jt->second != pos;
            positions++;
            int choix = -1;
            if (n < (int)ouverture.size()) {
                choix = trouve_coup(ouverture[n]);
                ASSERT_GE(choix, 0) << ouverture[n];
            } else {
                prof = 0;
                limite_pile[0] = 0;
                gen_coups();
                std::vector<int> legaux;
                for (int i = limite_pile[0]; i < limite_pile[1]; i++)
                    if (coup_legal(i)) legaux.push_back(i);
                if (legaux.empty()) break;
                choix = legaux[hasard() % legaux.size()];
            }
            ASSERT_EQ(jouer_coup(choix), 0);
            // The game's key itself stays what it always was.
            ASSERT_EQ(hash_code[nb_coups], cle_complete());
        }
    }
    EXPECT_GT(positions, 5000);
    EXPECT_GE(seuls_termes, 30);
}

// Exchanges on one square: defended and undefended targets, a slider
// joining from behind the piece that took, en passant, promotions, and a
// king that may not take a defended piece.
TEST(Echange, TableOfCaptures) {
    struct Cas {
        const char* fen;
        const char* coup;
        int attendu;
    } cas[] = {
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", 100},
        {"4k3/8/2p5/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", 0},
        {"4k3/8/2p5/3p4/8/8/8/3QK3 w - - 0 1", "d1d5", 100 - 975},
        {"4k3/8/8/3p4/8/8/8/3QK3 w - - 0 1", "d1d5", 100},
        // The rook behind the first one takes back the pawn that took.
        {"4k3/8/2p5/3p4/8/8/3R4/3RK3 w - - 0 1", "d2d5", 100 - 500 + 100},
        {"1k1r4/1pp4p/p7/4p3/8/P5P1/1PP4P/2K1R3 w - - 0 1", "e1e5", 100},
        {"1k1r3q/1ppn3p/p4b2/4p3/8/P2N2P1/1PP1R1BP/2K1Q3 w - - 0 1", "d3e5", 100 - 325},
        // A knight takes a rook defended by a pawn: still a rook for a knight.
        {"4k3/8/2p5/3r4/8/4N3/8/4K3 w - - 0 1", "e3d5", 500 - 325},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 100},
        {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7d8q", 500 + 975 - 100},
        {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8q", -100},
        {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", "e1d2", 100},
        {"4k3/8/8/8/8/2p5/3p4/4K3 w - - 0 1", "e1d2", 100 - 20000},
        // A quiet move to a square the enemy pawn covers.
        {"4k3/8/8/2p5/8/8/8/3QK3 w - - 0 1", "d1d4", -975},
        {"4k3/8/8/8/8/8/8/3QK3 w - - 0 1", "d1d4", 0},
        // Black takes too.
        {"4k3/8/8/3p4/4Q3/5P2/8/4K3 b - - 0 1", "d5e4", 975 - 100},
    };
    init();
    for (const Cas& c : cas) {
        ASSERT_EQ(pose_fen(c.fen), 1) << c.fen;
        const int m = trouve_coup(c.coup);
        ASSERT_GE(m, 0) << c.fen << " " << c.coup;
        EXPECT_EQ(echange(pile_coups[m]), c.attendu) << c.fen << " " << c.coup;
    }
}

// The board seen from the other side: ranks reversed, colours and the side
// to move swapped.
void retourne_plateau() {
    int e[120], c[120];
    for (int x = 0; x < 120; x++) {
        e[x] = echiquier[x];
        c[x] = couleur[x];
    }
    for (int r = 1; r <= 8; r++)
        for (int f = 0; f < 8; f++) {
            const int x = 10 * r + 11 + f, y = 10 * (9 - r) + 11 + f;
            echiquier[y] = e[x];
            couleur[y] = c[x] ? OPP(c[x]) : AUCUNE;
        }
    const int roi_blanc = pos_roi[BLANC];
    pos_roi[BLANC] = 10 * (9 - (pos_roi[NOIR] / 10 - 1)) + 11 + pos_roi[NOIR] % 10 - 1;
    pos_roi[NOIR] = 10 * (9 - (roi_blanc / 10 - 1)) + 11 + roi_blanc % 10 - 1;
    side = OPP(side);
}

// Every term comes in a white and a black form: a position and its mirror
// image score the same for their side to move, through the pawn hash too.
TEST(EvalForte, SameScoreForAPositionAndItsMirror) {
    const char* fens[] = {
        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "2r3k1/pp3ppp/8/3P4/8/8/PP3PPP/2R3K1 b - - 0 1",
        "6k1/8/8/8/8/8/8/4B1K1 w - - 0 1",
        "4k3/8/8/8/8/8/8/2R1K3 w - - 0 1",
        // Pieces on the king's zone; passed pawns with kings near and far.
        "r1bq1rk1/ppp2ppp/2n5/3Np1N1/2B1P1Q1/8/PPP2PPP/R3K2R b KQ - 0 1",
        "8/5k2/8/2P5/1K6/8/6p1/8 w - - 0 1",
    };
    init();
    for (const char* f : fens) {
        ASSERT_EQ(pose_fen(f), 1) << f;
        const int v = eval_forte();
        vide_pions_forte();
        EXPECT_EQ(eval_forte(), v) << f;
        retourne_plateau();
        EXPECT_EQ(eval_forte(), v) << f;
    }
}

TEST(EvalForte, TermsPointTheRightWay) {
    struct Cas {
        const char* mieux;
        const char* moins_bien;
    } cas[] = {
        // A passed pawn beats a blocked one; doubled and isolated pawns lose.
        {"4k3/8/8/3P4/8/8/8/4K3 w - - 0 1", "4k3/8/3p4/3P4/8/8/8/4K3 w - - 0 1"},
        {"4k3/pp6/8/8/8/8/PP6/4K3 w - - 0 1", "4k3/pp6/8/8/8/P7/P7/4K3 w - - 0 1"},
        // The bishop pair, and a rook on an open file.
        {"4k3/pppppppp/8/8/8/8/PPPPPPPP/2B1KB2 w - - 0 1", "4k3/pppppppp/8/8/8/8/PPPPPPPP/2B1KN2 w - - 0 1"},
        {"6k1/pppp1ppp/8/8/8/8/PPPP1PPP/4R1K1 w - - 0 1", "6k1/pppp1ppp/8/8/8/8/PPPPRPPP/6K1 w - - 0 1"},
        // A sheltered king, and a knight in the centre rather than a corner.
        {"rnbq1rk1/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1RK1 w - - 0 1", "rnbq1rk1/pppppppp/8/8/8/6P1/PPPPPP1P/RNBQ1RK1 w - - 0 1"},
        {"4k3/p7/8/8/3N4/8/P7/4K3 w - - 0 1", "4k3/p7/8/8/8/8/P7/N3K3 w - - 0 1"},
    };
    init();
    for (const Cas& c : cas) {
        ASSERT_EQ(pose_fen(c.mieux), 1) << c.mieux;
        const int a = eval_forte();
        ASSERT_EQ(pose_fen(c.moins_bien), 1) << c.moins_bien;
        EXPECT_GT(a, eval_forte()) << c.mieux << " against " << c.moins_bien;
    }
    // Bare kings and a minor piece: nobody can win.
    ASSERT_EQ(pose_fen("4k3/8/8/8/8/8/8/4KN2 w - - 0 1"), 1);
    EXPECT_EQ(eval_forte(), 0);
}

// Every weight has its own name; a changed weight moves the score of a
// position that has its term, at once (the piece squares and the pawn
// hash follow), and putting it back gives the score back.
TEST(PoidsForte, ChangesReachTheScoreAndUndoExactly) {
    std::map<std::string, int> noms;
    char nom[TAILLE_NOM_POIDS];
    for (int i = 0; i < NB_POIDS; i++) {
        nom_poids_forte(i, nom);
        EXPECT_EQ(noms.count(nom), 0u) << nom;
        noms[nom] = i;
        EXPECT_EQ(poids_forte(i).mg, POIDS_FORTE_DEFAUT[i].mg) << nom;
        EXPECT_EQ(poids_forte(i).eg, POIDS_FORTE_DEFAUT[i].eg) << nom;
    }
    struct Cas {
        const char* fen;
        const char* poids;
    } cas[] = {
        {"4k3/pp6/8/8/8/P7/P7/4K3 w - - 0 1", "pion_double"},
        {"4k3/pp6/8/8/8/8/P6P/4K3 b - - 0 1", "pion_isole"},
        {"4k3/8/8/3P4/8/8/8/4K3 w - - 0 1", "passe.5"},
        {"4k3/p7/8/8/3N4/8/P7/4K3 w - - 0 1", "cases.cavalier.d4"},
        {"4k3/p7/8/8/4N3/8/P7/4K3 b - - 0 1", "cases.cavalier.d4"},  // e4 reads d4
        {"4k3/p7/8/8/8/8/P7/4K2R w - - 0 1", "materiel.tour"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "trait"},
    };
    init();
    for (const Cas& c : cas) {
        ASSERT_EQ(noms.count(c.poids), 1u) << c.poids;
        const int i = noms[c.poids];
        ASSERT_EQ(pose_fen(c.fen), 1) << c.fen;
        const int avant = eval_forte();
        const MG_EG v = poids_forte(i);
        change_poids_forte(i, {v.mg + 240, v.eg + 240});
        EXPECT_NE(eval_forte(), avant) << c.fen << " " << c.poids;
        change_poids_forte(i, v);
        EXPECT_EQ(eval_forte(), avant) << c.fen << " " << c.poids;
    }
}

// A stored move is used only when the position has it: same squares but
// another promotion piece, or squares that name no move here, give none.
TEST(CoupDeCode, FindsOnlyMovesOfThePosition) {
    init();
    ASSERT_EQ(pose_fen("3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1"), 1);
    for (const char* t : {"e7e8q", "e7e8n", "e7d8r", "e1d2"}) {
        const int m = trouve_coup(t);
        ASSERT_GE(m, 0) << t;
        EXPECT_EQ(coup_de_code(code_coup(pile_coups[m])), m) << t;
    }
    COUP c = pile_coups[trouve_coup("e1d2")];
    c.arr = 98;  // e1h8
    EXPECT_EQ(coup_de_code(code_coup(c)), -1);
    c = pile_coups[trouve_coup("e7e8q")];
    c.dep = 84;  // d7e8q: no pawn on d7
    EXPECT_EQ(coup_de_code(code_coup(c)), -1);
    EXPECT_EQ(coup_de_code(0), -1);
}

// The strong search from the position on the board, as the driver runs it.
class RechercheForte : public DossierVide {
protected:
    void SetUp() override {
        DossierVide::SetUp();
        ASSERT_EQ(table_taille(1), 1);
        table_vide();
        oublie_recherche_forte();
    }
    void TearDown() override {
        table_taille(0);
        DossierVide::TearDown();
    }
    static inline std::vector<COUP> lignes[64];
    static void retient(int p, int, const COUP* l, int n, int) {
        if (p < 64) lignes[p].assign(l, l + n);
    }
    // The move chosen at depth profondeur (or in ms milliseconds).
    // The node count may start elsewhere than at 0 (the clock and the node
    // cap are looked at when it reaches a multiple of NOEUDS_PAR_CONTROLE).
    int cherche(int profondeur, int64_t ms = INT64_MAX / 4, uint64_t noeuds_depart = 0) {
        for (auto& l : lignes) l.clear();
        suivi_reconstruit();
        prof = 0;
        limite_pile[0] = 0;
        gen_coups();
        fin_recherche = 0;
        noeuds = noeuds_depart;
        debut = get_ms();
        fin = ms >= INT64_MAX / 4 ? INT64_MAX / 2 : debut + ms;
        prof_max = profondeur;
        const int m = recherche_forte(retient);
        suivi_actif = 0;
        return m;
    }
    // Whether the moves of a reported line are legal one after the other.
    static bool legale(const std::vector<COUP>& l) {
        size_t n = 0;
        bool ok = true;
        for (; n < l.size() && ok; n++) {
            prof = 0;
            limite_pile[0] = 0;
            gen_coups();
            int trouve = -1;
            for (int i = limite_pile[0]; i < limite_pile[1]; i++)
                if (code_coup(pile_coups[i]) == code_coup(l[n])) trouve = i;
            ok = trouve >= 0 && jouer_coup(trouve) == 0;
            if (trouve >= 0 && !ok) n++;
            if (!ok) break;
        }
        for (size_t i = 0; i < n; i++) dejouer_coup();
        prof = 0;
        return ok;
    }
    static std::string texte(const COUP& c) {
        std::string t = {(char)('a' + c.dep % 10 - 1), (char)('0' + c.dep / 10 - 1),
                         (char)('a' + c.arr % 10 - 1), (char)('0' + c.arr / 10 - 1)};
        if (c.type >= PROMO_DAME) t += "qrbn"[c.type - PROMO_DAME];
        return t;
    }
};

TEST_F(RechercheForte, ShortMatesFound) {
    struct Cas {
        const char* fen;
        const char* coup;
        int score;
    } cas[] = {
        {"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", "a1a8", 9999},
        {"r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5Q2/PPPP1PPP/RNB1K1NR w KQkq - 4 4", "f3f7", 9999},
        {"kbK5/pp6/1P6/8/8/8/8/R7 w - - 0 1", "a1a6", 9997},
        // Smothered.
        {"r5rk/6pp/7N/8/8/1Q6/6PP/6K1 w - - 0 1", "h6f7", 9999},
    };
    for (const Cas& c : cas) {
        ASSERT_EQ(pose_fen(c.fen), 1) << c.fen;
        table_vide();
        const int m = cherche(8);
        ASSERT_GE(m, 0) << c.fen;
        EXPECT_EQ(texte(pile_coups[m]), c.coup) << c.fen;
        EXPECT_EQ(score_forte, c.score) << c.fen;
        for (const auto& l : lignes) EXPECT_TRUE(legale(l)) << c.fen;
    }
}

TEST_F(RechercheForte, SimpleTrapsAvoided) {
    struct Cas {
        const char* fen;
        const char* piege;
        int profondeur;
    } cas[] = {
        // The pawn is defended: the recapture is seen in quiescence, from
        // the first iteration on.
        {"4k3/8/2p5/3p4/8/8/PPP5/3QK3 w - - 0 1", "d1d5", 1},
        {"4k3/8/2p5/3p4/8/8/PPP5/3QK3 w - - 0 1", "d1d5", 6},
        // The pawn on e5 costs the knight that takes it: Nxe5 Nxe5.
        {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", "f3e5", 1},
        {"r1bqkb1r/pppp1ppp/2n2n2/4p3/4P3/2N2N2/PPPP1PPP/R1BQKB1R w KQkq - 4 4", "f3e5", 7},
        // Taking the pawn leaves the first rank to a back-rank mate.
        {"r5k1/5ppp/8/3p4/8/8/5PPP/3R2K1 w - - 0 1", "d1d5", 7},
    };
    for (const Cas& c : cas) {
        ASSERT_EQ(pose_fen(c.fen), 1) << c.fen;
        table_vide();
        const int m = cherche(c.profondeur);
        ASSERT_GE(m, 0) << c.fen;
        EXPECT_NE(texte(pile_coups[m]), c.piege) << c.fen << " at depth " << c.profondeur;
        for (const auto& l : lignes) EXPECT_TRUE(legale(l)) << c.fen;
    }
}

// A mate given on the hundredth half-move without a capture or a pawn move
// is a mate, not a draw by the fifty-move rule. The side to move is in
// check, so the search's first iteration already looks at the mated
// position with a depth left, not in its quiescence search: the king steps
// aside and uncovers the rook.
TEST_F(RechercheForte, AMateOnTheHundredthHalfMoveIsAMate) {
    for (const char* fen : {"kr6/1p6/2p5/1p6/K7/8/8/R7 w - - 99 80", "r7/8/8/k7/1P6/2P5/1P6/KR6 b - - 99 80"}) {
        ASSERT_EQ(pose_fen(fen), 1) << fen;
        table_vide();
        const int m = cherche(4);
        ASSERT_GE(m, 0) << fen;
        EXPECT_EQ(score_forte, 9999) << fen << " " << texte(pile_coups[m]);
        ASSERT_EQ(jouer_coup(m), 0);
        EXPECT_EQ(regle_50[nb_coups], 100);
        EXPECT_EQ(fin_sans_coup(), FIN_MAT) << fen << " " << texte(pile_coups[m]);
        dejouer_coup();
    }
}

// A search cut before its first root move is searched through (here at
// its very first node, by the node cap) plays the move the table holds for
// the root, an earlier search's best, rather than the first move generated.
TEST_F(RechercheForte, AFirstIterationCutShortPlaysTheTablesMove) {
    for (const char* f : POSITIONS_VARIEES) {
        char fen[TAILLE_FEN];
        snprintf(fen, sizeof fen, "%s - - 0 1", f);
        ASSERT_EQ(pose_fen(fen), 1) << fen;
        table_vide();
        const int m = cherche(6);
        ASSERT_GE(m, 0) << fen;
        const std::string meilleur = texte(pile_coups[m]);
        noeuds_max = 1;
        const int coupe = cherche(6, INT64_MAX / 4, NOEUDS_PAR_CONTROLE - 1);
        noeuds_max = 0;
        EXPECT_EQ(noeuds, NOEUDS_PAR_CONTROLE) << fen;
        ASSERT_GE(coupe, 0) << fen;
        EXPECT_TRUE(lignes[1].empty()) << fen;
        EXPECT_EQ(texte(pile_coups[coupe]), meilleur) << fen;
    }
}

// However many pieces are on the board, the evaluation stays below the
// mate scores: a pile of queens is not taken for being mated, and the
// mate it gives is found.
TEST_F(RechercheForte, APileOfPiecesIsNoMate) {
    ASSERT_EQ(pose_fen("7k/8/8/8/8/8/QNQQQQQ1/QQRRBBNK w - - 0 1"), 1);
    const int m = cherche(4);
    ASSERT_GE(m, 0);
    EXPECT_EQ(score_forte, 9999) << texte(pile_coups[m]);
    for (const auto& l : lignes) EXPECT_TRUE(legale(l));
    ASSERT_EQ(jouer_coup(m), 0);
    EXPECT_EQ(fin_sans_coup(), FIN_MAT) << texte(pile_coups[m]);
    dejouer_coup();
    for (int c = BLANC; c <= NOIR; c++) {
        side = c;
        suivi_actif = 0;
        EXPECT_LE(eval_forte(), EVAL_FORTE_MAX);
        EXPECT_GE(eval_forte(), -EVAL_FORTE_MAX);
    }
    side = BLANC;
}

// A knight checks from h7 and f6 in turn, and the black king can only go
// from e8 to f8 and back: four half-moves later the board is the same. It
// is the same position, a draw, only when Black's right to castle and the
// en-passant capture the first position offered are both gone by then;
// the search of depth 3 meets that board where it still has a move to
// search, and then sees the knight's checks cost White its position. Deep
// enough, the checks repeat for good: a draw either way.
TEST_F(RechercheForte, RepetitionSeesCastlingRightsAndEnPassant) {
    struct Cas {
        const char* fen;
        bool nulle;  // at depth 3
    } cas[] = {
        {"r2qk1r1/3bnpnN/8/8/8/8/8/7K w - - 0 1", true},
        {"r2qk1r1/3bnpnN/8/8/8/8/8/7K w q - 0 1", false},
        {"r2qk1r1/3bnpnN/8/1pP5/8/8/8/7K w - - 0 1", true},
        {"r2qk1r1/3bnpnN/8/1pP5/8/8/8/7K w - b6 0 1", false},
    };
    for (const Cas& c : cas) {
        ASSERT_EQ(pose_fen(c.fen), 1) << c.fen;
        table_vide();
        ASSERT_GE(cherche(3), 0);
        if (c.nulle) EXPECT_EQ(score_forte, 0) << c.fen;
        else EXPECT_LT(score_forte, -1000) << c.fen;
        table_vide();
        ASSERT_GE(cherche(8), 0);
        EXPECT_EQ(score_forte, 0) << c.fen;
    }
}

// Entries of the table under the keys of the positions the search will
// meet, each with a move that is not legal there (as a key collision would
// leave them): the search still plays and reports legal moves only.
TEST_F(RechercheForte, MovesFromCollidingEntriesAreNeverPlayed) {
    for (const char* f : POSITIONS_VARIEES) {
        char fen[TAILLE_FEN];
        snprintf(fen, sizeof fen, "%s - - 0 1", f);
        ASSERT_EQ(pose_fen(fen), 1) << fen;
        table_vide();
        // e1-e8 and its neighbours: no piece ever has them all.
        COUP faux{};
        faux.dep = 25;
        faux.arr = 95;
        const int code_faux = code_coup(faux);
        parcours(2, [&] {
            if (coup_de_code(code_faux) < 0)
                table_range(cle_table(), prof, 1, BORNE_AUCUNE, 0, 0, code_faux);
        });
        prof = 0;
        const int m = cherche(5);
        ASSERT_GE(m, 0) << fen;
        EXPECT_TRUE(coup_legal(m)) << fen;
        for (const auto& l : lignes) EXPECT_TRUE(legale(l)) << fen;
    }
}

}  // namespace

// Move generation: order, fields, special moves, the capture generator and
// the bounds of the move stack.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "position.h"
#include "analyse.h"
#include "gencoups.h"

namespace {

std::string nom_case(int s) {
    std::string t;
    t += (char)('a' + s % 10 - 1);
    t += (char)('0' + s / 10 - 1);
    return t;
}

std::string texte(const COUP& c) { return nom_case(c.dep) + nom_case(c.arr); }

// The list of the current ply as "e2e4" texts.
std::vector<std::string> liste() {
    std::vector<std::string> v;
    for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++) v.push_back(texte(pile_coups[i]));
    return v;
}

// The moves of the current ply that start on square dep.
std::vector<COUP> coups_de(int dep) {
    std::vector<COUP> v;
    for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++)
        if (pile_coups[i].dep == dep) v.push_back(pile_coups[i]);
    return v;
}

bool contient_type(int type) {
    for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++)
        if (pile_coups[i].type == type) return true;
    return false;
}

void joue(std::initializer_list<const char*> textes) {
    for (const char* t : textes) {
        int i = trouve_coup(t);
        ASSERT_GE(i, 0) << t;
        ASSERT_EQ(jouer_coup(i), 0) << t;
    }
}

bool memes_coups(const COUP& a, const COUP& b) {
    return a.dep == b.dep && a.arr == b.arr && a.piece_jouee == b.piece_jouee && a.piece_prise == b.piece_prise &&
           a.type == b.type && a.ep == b.ep && a.val == b.val;
}

// gen_prises at the current ply must give gen_coups' list without its
// quiet moves and castlings, entry for entry.
void compare_prises() {
    gen_coups();
    std::vector<COUP> attendu;
    for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++) {
        const COUP& c = pile_coups[i];
        if (c.type != NORMAL && c.type != PETIT_ROQUE && c.type != GRAND_ROQUE) attendu.push_back(c);
    }
    gen_prises();
    ASSERT_EQ(limite_pile[prof + 1] - limite_pile[prof], (int)attendu.size());
    for (size_t k = 0; k < attendu.size(); k++)
        ASSERT_TRUE(memes_coups(pile_coups[limite_pile[prof] + k], attendu[k]))
            << texte(attendu[k]) << " entry " << k;
}

}  // namespace

TEST(GenCoups, InitialPositionOrder) {
    init();
    prof = 0;
    limite_pile[0] = 0;
    gen_coups();
    std::vector<std::string> attendu = {"b1a3", "b1c3", "g1f3", "g1h3"};
    for (char f = 'a'; f <= 'h'; f++) {
        attendu.push_back(std::string(1, f) + "2" + f + "3");
        attendu.push_back(std::string(1, f) + "2" + f + "4");
    }
    EXPECT_EQ(liste(), attendu);
    for (int i = limite_pile[0]; i < limite_pile[1]; i++) {
        EXPECT_EQ(pile_coups[i].val, 0);
        EXPECT_EQ(pile_coups[i].piece_prise, 0);
        EXPECT_EQ(pile_coups[i].type, NORMAL);
    }
    EXPECT_EQ(pile_coups[5].ep, 41);  // a2a4 passes over a3
    EXPECT_EQ(pile_coups[4].ep, 0);
}

TEST(GenCoups, BlackOrderAfterE4) {
    init();
    joue({"e2e4"});
    prof = 0;
    gen_coups();
    std::vector<std::string> attendu;
    for (char f = 'a'; f <= 'h'; f++) {
        attendu.push_back(std::string(1, f) + "7" + f + "6");
        attendu.push_back(std::string(1, f) + "7" + f + "5");
    }
    for (const char* t : {"b8c6", "b8a6", "g8h6", "g8f6"}) attendu.push_back(t);
    EXPECT_EQ(liste(), attendu);
}

TEST(GenCoups, ValuesFromHistoryAndCaptures) {
    init();
    mhh[22][43] = 12;
    mhh[35][55] = 40;
    int i = trouve_coup("b1c3");
    EXPECT_EQ(pile_coups[i].val, 12);
    EXPECT_EQ(pile_coups[trouve_coup("e2e4")].val, 40);
    // Pawn takes queen, king takes pawn.
    pose_position("4k3/8/8/3q4/4P3/8/3pK3/8 w");
    i = trouve_coup("e4d5");
    EXPECT_EQ(pile_coups[i].type, PRISE);
    EXPECT_EQ(pile_coups[i].piece_prise, DAME);
    EXPECT_EQ(pile_coups[i].val, 1000049);
    i = trouve_coup("e2d2");
    EXPECT_EQ(pile_coups[i].val, 1000004);
    EXPECT_EQ(eval_rapide(55, 64, PRISE), 1000049);
    mhh[55][65] = 9;
    EXPECT_EQ(eval_rapide(55, 65, NORMAL), 9);
    EXPECT_EQ(eval_rapide(55, 65, PROMO_DAME), 9);
}

TEST(GenCoups, EnPassantRightAfterTheDoubleStepOnly) {
    init();
    joue({"e2e4", "a7a6", "e4e5", "d7d5"});
    EXPECT_EQ(ep[3], 74);
    prof = 0;
    gen_coups();
    std::vector<COUP> v = coups_de(65);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(texte(v[0]), "e5e6");
    EXPECT_EQ(texte(v[1]), "e5d6");
    EXPECT_EQ(v[1].type, EN_PASSANT);
    EXPECT_EQ(v[1].piece_prise, PION);
    EXPECT_EQ(v[1].val, 999999);
    EXPECT_EQ(v[1].ep, 0);

    // One move pair later the chance is gone.
    joue({"h2h3", "h7h6"});
    gen_coups();
    EXPECT_FALSE(contient_type(EN_PASSANT));
}

TEST(GenCoups, NoEnPassantWithoutAPreviousMove) {
    pose_position("4k3/8/8/3pP3/8/8/8/4K3 w");
    for (int i = 0; i < TAILLE_HISTO; i++) ep[i] = 74;
    gen_coups();
    EXPECT_FALSE(contient_type(EN_PASSANT));
    gen_prises();
    EXPECT_FALSE(contient_type(EN_PASSANT));
}

TEST(GenCoups, StaleEnPassantSquareCreatesNoPawn) {
    // White has just pushed e2e4; a null move hands the turn back to White
    // with ep[0] still e3. The pawn on d2 must not "take" on e3.
    init();
    joue({"e2e4"});
    side = BLANC;
    prof = 0;
    gen_coups();
    EXPECT_FALSE(contient_type(EN_PASSANT));
    gen_prises();
    EXPECT_FALSE(contient_type(EN_PASSANT));

    // An edited position with a stale target and no pawn to take.
    pose_position("4k3/8/8/4P3/8/8/8/4K3 w");
    ep[0] = 74;  // d6, but nothing stands on d5
    nb_coups = 1;
    hash_code[1] = hash_code[0];
    gen_coups();
    EXPECT_FALSE(contient_type(EN_PASSANT));
}

TEST(GenCoups, PromotionsPushThenCapture) {
    pose_position("k6r/6P1/8/8/8/8/8/K7 w");  // pawn g7, rook h8, g8 and f8 empty
    mhh[87][97] = 5;
    mhh[87][98] = 7;
    gen_coups();
    std::vector<COUP> v = coups_de(87);
    ASSERT_EQ(v.size(), 8u);
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(v[k].type, PROMO_DAME + k % 4);
        EXPECT_EQ(v[k].piece_jouee, PION);
        EXPECT_EQ(v[k].arr, k < 4 ? 97 : 98);
        EXPECT_EQ(v[k].piece_prise, k < 4 ? 0 : TOUR);
        EXPECT_EQ(v[k].val, k < 4 ? 5 : 7);
    }

    // Black promotes downwards; b1 holds a white knight.
    pose_position("k7/8/8/8/8/8/p7/KN6 b");
    gen_coups();
    v = coups_de(31);
    ASSERT_EQ(v.size(), 4u);  // a1 is blocked by the king
    EXPECT_EQ(v[0].arr, 22);
    EXPECT_EQ(v[0].piece_prise, CAVALIER);
}

TEST(GenCoups, PawnPushes) {
    // e3 occupied: no push, no double push; d2 with d4 occupied: single push only.
    pose_position("4k3/8/8/8/3n4/4N3/3PP3/4K3 w");
    gen_coups();
    EXPECT_TRUE(coups_de(35).empty());
    std::vector<COUP> v = coups_de(34);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(texte(v[0]), "d2d3");
    // A pawn that has moved does not double-step, wherever it stands.
    pose_position("4k3/8/8/8/8/8/8/4K3 w");
    echiquier[35] = PION;
    couleur[35] = BLANC;
    jouee[35] = 2;
    gen_coups();
    EXPECT_EQ(coups_de(35).size(), 1u);
}

TEST(GenCoups, CastlingConditions) {
    struct Cas {
        const char* fen;
        bool petit, grand;
    } cas[] = {
        {"4k3/8/8/8/8/8/8/R3K2R w", true, true},
        {"4k2r/8/8/8/8/8/8/R3K2R w", true, true},    // only h1 attacked
        {"4kr2/8/8/8/8/8/8/R3K2R w", false, true},   // f1 attacked
        {"4k1r1/8/8/8/8/8/8/R3K2R w", false, true},  // g1 attacked
        {"4r1k1/8/8/8/8/8/8/R3K2R w", false, false}, // in check
        {"1r2k3/8/8/8/8/8/8/R3K2R w", true, true},   // b1 attacked but empty: allowed
        {"2r1k3/8/8/8/8/8/8/R3K2R w", true, false},  // c1 attacked
        {"3rk3/8/8/8/8/8/8/R3K2R w", true, false},   // d1 attacked
        {"4k3/8/8/8/8/8/8/RN2K1NR w", false, false}, // b1 and g1 occupied
        {"r3k2r/8/8/8/8/8/8/4K3 b", true, true},
        {"r3k2r/8/8/8/8/8/8/4K2B b", true, true},    // only the a8 corner attacked
        {"r3k2r/8/8/8/8/8/8/1Q2K3 b", true, true},   // b8 attacked but empty: allowed
        {"r3k2r/8/8/8/8/8/8/2Q1K3 b", true, false},  // c8 attacked
    };
    for (const auto& c : cas) {
        pose_position(c.fen);
        gen_coups();
        int roi = pos_roi[side];
        std::vector<COUP> v = coups_de(roi);
        bool petit = false, grand = false;
        for (const COUP& m : v) {
            if (m.type == PETIT_ROQUE) {
                petit = true;
                EXPECT_EQ(m.arr, roi + 2);
                EXPECT_EQ(m.piece_jouee, ROI);
            }
            if (m.type == GRAND_ROQUE) {
                grand = true;
                EXPECT_EQ(m.arr, roi - 2);
            }
        }
        EXPECT_EQ(petit, c.petit) << c.fen;
        EXPECT_EQ(grand, c.grand) << c.fen;
        // Castling comes first in the king's list, king side before queen side.
        if (petit) {
            EXPECT_EQ(v[0].type, PETIT_ROQUE) << c.fen;
        }
        if (grand) {
            EXPECT_EQ(v[petit ? 1 : 0].type, GRAND_ROQUE) << c.fen;
        }
    }
}

TEST(GenCoups, CastlingNeedsUntouchedKingAndRook) {
    pose_position("4k3/8/8/8/8/8/8/R3K2R w");
    joue({"h1h2", "e8d8", "h2h1", "d8e8"});  // the rook came back
    gen_coups();
    EXPECT_FALSE(contient_type(PETIT_ROQUE));
    EXPECT_TRUE(contient_type(GRAND_ROQUE));
    joue({"e1d1", "e8d8", "d1e1", "d8e8"});  // the king came back
    gen_coups();
    EXPECT_FALSE(contient_type(GRAND_ROQUE));

    // Once castled, a side cannot castle that way again.
    pose_position("4k3/8/8/8/8/8/8/R3K2R w");
    petit_roque[1] = 1;
    gen_coups();
    EXPECT_FALSE(contient_type(PETIT_ROQUE));
    EXPECT_TRUE(contient_type(GRAND_ROQUE));
}

TEST(GenCoups, CastlingNeedsTheOwnRookInTheCorner) {
    // Untouched but empty corners (as position editing can leave them).
    pose_position("4k3/8/8/8/8/8/8/4K3 w");
    gen_coups();
    EXPECT_FALSE(contient_type(PETIT_ROQUE));
    EXPECT_FALSE(contient_type(GRAND_ROQUE));
    // Another piece than the own rook on an untouched corner.
    for (const char* fen : {"4k3/8/8/8/8/8/8/N3K2N w", "4k3/8/8/8/8/8/8/n3K2n w"}) {
        pose_position(fen);
        jouee[21] = jouee[28] = 0;
        gen_coups();
        EXPECT_FALSE(contient_type(PETIT_ROQUE)) << fen;
        EXPECT_FALSE(contient_type(GRAND_ROQUE)) << fen;
    }
}

TEST(GenCoups, PinnedPiecesAndKingIntoCheckAreListed) {
    pose_position("4r2k/8/8/8/8/8/4N3/4K3 w");
    gen_coups();
    EXPECT_EQ(coups_de(35).size(), 6u);  // all knight moves of the pinned knight
    pose_position("3r3k/8/8/8/8/8/8/4K3 w");
    gen_coups();
    EXPECT_EQ(coups_de(25).size(), 5u);  // d1 and d2 included
}

TEST(GenPrises, InitialPositionIsEmpty) {
    init();
    prof = 0;
    limite_pile[0] = 0;
    gen_prises();
    EXPECT_EQ(limite_pile[1], limite_pile[0]);
}

TEST(GenPrises, PromotionsAndCaptures) {
    pose_position("n3k3/1P6/8/8/p7/8/8/R3K3 w");  // b7, knight a8, rook a1, pawn a4
    mhh[82][92] = 3;
    mhh[82][91] = 4;
    gen_prises();
    std::vector<COUP> v = coups_de(82);
    ASSERT_EQ(v.size(), 8u);
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(v[k].type, PROMO_DAME + k % 4);
        EXPECT_EQ(v[k].arr, k < 4 ? 92 : 91);
        EXPECT_EQ(v[k].piece_prise, k < 4 ? 0 : CAVALIER);
        EXPECT_EQ(v[k].val, k < 4 ? 3 : 4);
    }
    v = coups_de(21);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(texte(v[0]), "a1a4");
    EXPECT_EQ(v[0].val, 1000000 + 10 * PION - TOUR);
    // A white piece on a2 stops the rook's ray.
    pose_position("4k3/8/8/8/p7/8/P7/R3K3 w");
    gen_prises();
    EXPECT_TRUE(coups_de(21).empty());
    // The king takes a defended piece too.
    pose_position("4k3/8/8/8/8/2b5/3r4/4K3 w");
    gen_prises();
    v = coups_de(25);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(texte(v[0]), "e1d2");
}

TEST(GenPrises, EnPassantWithoutThePush) {
    init();
    joue({"e2e4", "a7a6", "e4e5", "d7d5"});
    prof = 0;
    gen_prises();
    std::vector<COUP> v = coups_de(65);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].type, EN_PASSANT);
    EXPECT_EQ(v[0].val, 999999);
}

TEST(GenPrises, EqualsFilteredFullListEverywhere) {
    for (const char* fen : POSITIONS_VARIEES) {
        pose_position(fen);
        for (int a = 21; a < 99; a++)
            for (int b = 21; b < 99; b++) mhh[a][b] = (a * 7 + b * 13) % 50;
        int positions_vues = 0;
        parcours(3, [&] {
            compare_prises();
            positions_vues++;
        });
        EXPECT_GT(positions_vues, 100) << fen;
        if (HasFailure()) FAIL() << fen;
    }
}

TEST(Pile, ListsStopAtTheEndOfTheStack) {
    // Fifteen queens a side.
    const char* fen = "qqqqqqqk/qqqq4/qqqq4/8/8/4QQQQ/4QQQQ/KQQQQQQQ w";
    pose_position(fen);
    gen_coups();
    const int complet = limite_pile[1];
    ASSERT_GT(complet, 80);
    std::vector<COUP> tout(pile_coups, pile_coups + complet);

    // A list that starts near the end is cut short, and what it holds is
    // the start of the full list.
    for (int debut : {TAILLE_PILE - 150, TAILLE_PILE - 30, TAILLE_PILE - 1, TAILLE_PILE}) {
        limite_pile[0] = debut;
        gen_coups();
        EXPECT_GE(limite_pile[1], debut);
        EXPECT_LE(limite_pile[1], TAILLE_PILE);
        for (int i = debut; i < limite_pile[1]; i++)
            ASSERT_TRUE(memes_coups(pile_coups[i], tout[i - debut])) << debut;
        gen_prises();
        EXPECT_LE(limite_pile[1], TAILLE_PILE);
    }

    // Lists stacked ply after ply fill the stack and stop there.
    limite_pile[0] = 2000;
    for (prof = 0; prof < TAILLE_LIMITE - 1; prof++) {
        side = prof % 2 ? NOIR : BLANC;
        gen_coups();
        ASSERT_LE(limite_pile[prof + 1], TAILLE_PILE);
        ASSERT_GE(limite_pile[prof + 1], limite_pile[prof]);
    }
    EXPECT_GT(limite_pile[TAILLE_LIMITE - 1], TAILLE_PILE - 30);
    prof = 0;
}

TEST(Pile, NoListOutsideThePlyTable) {
    init();
    limite_pile[TAILLE_LIMITE - 1] = 7;
    prof = TAILLE_LIMITE - 1;  // would write limite_pile[101]
    gen_coups();
    gen_prises();
    EXPECT_EQ(limite_pile[TAILLE_LIMITE - 1], 7);
    limite_pile[0] = 5;
    prof = -1;  // would write limite_pile[0]
    gen_coups();
    gen_prises();
    EXPECT_EQ(limite_pile[0], 5);
    prof = 0;
}

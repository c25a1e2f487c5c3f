// The reset position, the attack test, making and unmaking moves.
#include <gtest/gtest.h>
#include <cstring>
#include "position.h"
#include "analyse.h"
#include "biblio.h"
#include "eval.h"
#include "temps.h"

namespace {

// Everything a make and its unmake must leave as they found it.
struct Etat {
    int echiquier[120], couleur[120], jouee[120];
    int pos_roi[3], petit_roque[3], grand_roque[3];
    int side, prof, nb_coups;
    U64 cle;

    static Etat lire() {
        Etat e;
        memcpy(e.echiquier, ::echiquier, sizeof e.echiquier);
        memcpy(e.couleur, ::couleur, sizeof e.couleur);
        memcpy(e.jouee, ::jouee, sizeof e.jouee);
        memcpy(e.pos_roi, ::pos_roi, sizeof e.pos_roi);
        memcpy(e.petit_roque, ::petit_roque, sizeof e.petit_roque);
        memcpy(e.grand_roque, ::grand_roque, sizeof e.grand_roque);
        e.side = ::side;
        e.prof = ::prof;
        e.nb_coups = ::nb_coups;
        e.cle = hash_code[::nb_coups];
        return e;
    }
    bool operator==(const Etat& o) const {
        return !memcmp(echiquier, o.echiquier, sizeof echiquier) && !memcmp(couleur, o.couleur, sizeof couleur) &&
               !memcmp(jouee, o.jouee, sizeof jouee) && !memcmp(pos_roi, o.pos_roi, sizeof pos_roi) &&
               !memcmp(petit_roque, o.petit_roque, sizeof petit_roque) &&
               !memcmp(grand_roque, o.grand_roque, sizeof grand_roque) && side == o.side && prof == o.prof &&
               nb_coups == o.nb_coups && cle == o.cle;
    }
};

// The board invariants of a sound position.
void verifie_invariants() {
    for (int s = 0; s < 120; s++) {
        if (!case_valide(s)) {
            ASSERT_EQ(echiquier[s], CADRE) << s;
            ASSERT_EQ(couleur[s], 0) << s;
            continue;
        }
        ASSERT_GE(echiquier[s], 0);
        ASSERT_LE(echiquier[s], ROI);
        ASSERT_EQ(echiquier[s] == VIDE, couleur[s] == 0) << s;
    }
    for (int c = 1; c <= 2; c++) {
        ASSERT_EQ(echiquier[pos_roi[c]], ROI);
        ASSERT_EQ(couleur[pos_roi[c]], c);
    }
}

// Makes and unmakes every generated move, legal or not, of every position
// down to depth p, checking the state after each unmake.
int verifie_aller_retour(int p) {
    gen_coups();
    const Etat avant = Etat::lire();
    int noeuds = 0;
    for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++) {
        if (!jouer_coup(i)) {
            verifie_invariants();
            noeuds++;
            if (p > 1) noeuds += verifie_aller_retour(p - 1);
        }
        dejouer_coup();
        if (!(Etat::lire() == avant)) {
            ADD_FAILURE() << "move " << pile_coups[i].dep << "-" << pile_coups[i].arr << " type "
                          << pile_coups[i].type;
            return noeuds;
        }
    }
    return noeuds;
}

}  // namespace

TEST(Init, PlacesTheInitialPositionAndFrame) {
    init();
    for (int s : {0, 20, 29, 30, 99, 119}) {
        EXPECT_EQ(echiquier[s], CADRE) << s;
        EXPECT_EQ(couleur[s], 0) << s;
    }
    EXPECT_EQ(echiquier[25], ROI);
    EXPECT_EQ(couleur[25], BLANC);
    EXPECT_EQ(echiquier[94], DAME);
    EXPECT_EQ(couleur[94], NOIR);
    for (int r = 41; r <= 71; r += 10)
        for (int s = r; s < r + 8; s++) {
            EXPECT_EQ(echiquier[s], 0) << s;
            EXPECT_EQ(couleur[s], 0) << s;
        }
    EXPECT_EQ(mail_box[21], 0);
    EXPECT_EQ(mail_box[28], 7);
    EXPECT_EQ(mail_box[98], 63);
    EXPECT_EQ(mailbox64[0], 91);
    EXPECT_EQ(mailbox64[63], 28);
    EXPECT_EQ(pos_roi[1], 25);
    EXPECT_EQ(pos_roi[2], 95);
    verifie_invariants();
}

TEST(Init, ResetsGameStateAndSettings) {
    init();
    // Dirty everything init is meant to reset.
    int i = trouve_coup("g1f3");
    ASSERT_GE(i, 0);
    jouer_coup(i);
    couleur_nelk = 2;
    petit_roque[1] = grand_roque[2] = 1;
    temps_max = 10000;
    prof_max = 9;
    PHASE = 3;
    mhh[35][55] = 77;
    nbp[1][2] = 5;
    pep[2] = 3;
    // The last entry a search from this position can write.
    const int haut = nb_coups + PROF_LIMITE + 1;
    regle_50[haut] = ep[haut] = 4;
    hash_code[haut] = 9;

    init();
    EXPECT_EQ(side, BLANC);
    EXPECT_EQ(nb_coups, 0);
    EXPECT_EQ(couleur_nelk, 0);
    EXPECT_EQ(petit_roque[1] + grand_roque[2], 0);
    EXPECT_EQ(temps_max, 33554432);
    EXPECT_EQ(prof_max, 4);
    EXPECT_EQ(PHASE, 1);
    EXPECT_EQ(mhh[35][55], 0);
    EXPECT_EQ(nbp[1][2], 0);
    EXPECT_EQ(pep[2], 0);
    EXPECT_EQ(regle_50[haut] + ep[haut], 0);
    EXPECT_EQ(hash_code[haut], 0u);
    EXPECT_EQ(jouee[27] + jouee[46], 0);
    EXPECT_EQ(echiquier[27], CAVALIER);
}

TEST(Atak, InitialPosition) {
    init();
    EXPECT_EQ(atak(1, 46), 0);
    EXPECT_EQ(atak(2, 46), 1);
    EXPECT_EQ(atak(1, 25), 0);
    EXPECT_EQ(atak(2, 56), 0);  // f4: nothing white reaches it
    EXPECT_EQ(atak(1, 76), 1);  // f6: black pawns and knight
}

TEST(Atak, LinesAndBlockers) {
    pose_position("4q3/8/8/8/8/8/8/4K3 w");
    EXPECT_EQ(atak(1, 25), 1);
    echiquier[55] = PION;
    couleur[55] = NOIR;
    EXPECT_EQ(atak(1, 25), 0);  // any piece on e4 blocks
    couleur[55] = BLANC;
    EXPECT_EQ(atak(1, 25), 0);

    // Rook on a diagonal, bishop on a file: no attack; the other way round: attack.
    pose_position("8/8/8/8/8/2r5/8/4K3 w");  // rook c3, king e1 on its diagonal
    EXPECT_EQ(atak(1, 25), 0);
    pose_position("8/8/8/8/8/2b5/8/4K3 w");
    EXPECT_EQ(atak(1, 25), 1);
    pose_position("4b3/8/8/8/8/8/8/4K3 w");
    EXPECT_EQ(atak(1, 25), 0);
    pose_position("4r3/8/8/8/8/8/8/4K3 w");
    EXPECT_EQ(atak(1, 25), 1);
    // Own pieces never attack.
    pose_position("4R3/8/8/8/8/8/8/4K3 w");
    EXPECT_EQ(atak(1, 25), 0);
}

TEST(Atak, KnightKingAndPawns) {
    pose_position("8/8/8/8/8/5n2/8/4K3 w");  // knight f3 attacks e1
    EXPECT_EQ(atak(1, 25), 1);
    pose_position("8/8/8/8/8/4n3/8/4K3 w");  // knight e3 does not
    EXPECT_EQ(atak(1, 25), 0);

    pose_position("8/8/8/8/8/8/3k4/8 w");  // king d2
    EXPECT_EQ(atak(1, 35), 1);                // e2 adjacent
    EXPECT_EQ(atak(1, 36), 0);                // f2 two files away

    pose_position("8/8/8/8/8/3p4/8/8 w");  // black pawn d3
    EXPECT_EQ(atak(1, 35), 1);
    EXPECT_EQ(atak(1, 33), 1);
    EXPECT_EQ(atak(1, 34), 0);
    pose_position("8/8/8/8/8/4p3/8/8 w");  // black pawn e3 does not attack e2
    EXPECT_EQ(atak(1, 35), 0);
    pose_position("8/8/8/8/8/8/3P4/8 w");  // white pawn d2 attacks c3 and e3 for black
    EXPECT_EQ(atak(2, 43), 1);
    EXPECT_EQ(atak(2, 45), 1);
    EXPECT_EQ(atak(2, 24), 0);  // never backwards
}

TEST(Atak, AnswersForTheSquareWhateverStandsOnIt) {
    init();
    EXPECT_EQ(atak(2, 35), 1);  // e2 holds a white pawn; white defends it
    EXPECT_EQ(atak(1, 46), 0);  // f3 is empty
}

TEST(Atak, NonPlayingSquareIsNeverAttacked) {
    init();
    for (int x : {0, 1, 10, 20, 29, 99, 110, 119}) {
        EXPECT_EQ(atak(1, x), 0) << x;
        EXPECT_EQ(atak(2, x), 0) << x;
    }
    // An edited position without kings leaves pos_roi at 0: making a move
    // must still read only inside the board.
    pose_position("8/8/8/8/8/8/8/R7 w");
    int i = trouve_coup("a1a5");
    ASSERT_GE(i, 0);
    EXPECT_EQ(jouer_coup(i), 0);
    dejouer_coup();
}

TEST(JouerCoup, PawnDoubleStepFromStart) {
    init();
    int i = trouve_coup("e2e4");
    ASSERT_GE(i, 0);
    EXPECT_EQ(pile_coups[i].ep, 45);
    EXPECT_EQ(jouer_coup(i), 0);
    EXPECT_EQ(regle_50[1], 0);
    EXPECT_EQ(ep[0], 45);
    EXPECT_EQ(nb_coups, 1);
    EXPECT_EQ(prof, 1);
    EXPECT_EQ(side, NOIR);
    EXPECT_EQ(jouee[35], 1);
    EXPECT_EQ(jouee[55], 1);
    EXPECT_EQ(echiquier[55], PION);
    EXPECT_EQ(couleur[55], BLANC);
    EXPECT_EQ(echiquier[35], 0);
    EXPECT_EQ(couleur[35], 0);
    EXPECT_EQ(hash_code[1], 3192446026366794435ULL);
}

TEST(JouerCoup, FiftyMoveCounter) {
    init();
    int i = trouve_coup("g1f3");
    jouer_coup(i);
    EXPECT_EQ(regle_50[1], 1);
    jouer_coup(trouve_coup("g8f6"));
    EXPECT_EQ(regle_50[2], 2);
    jouer_coup(trouve_coup("e2e4"));
    EXPECT_EQ(regle_50[3], 0);
    jouer_coup(trouve_coup("f6e4"));  // capture
    EXPECT_EQ(regle_50[4], 0);
    jouer_coup(trouve_coup("f1e2"));
    EXPECT_EQ(regle_50[5], 1);
    jouer_coup(trouve_coup("e4f6"));
    jouer_coup(trouve_coup("e1g1"));  // castling counts like a quiet move
    EXPECT_EQ(regle_50[7], 3);
}

TEST(JouerCoup, RecordsTheHistoryEntry) {
    init();
    jouer_coup(trouve_coup("e2e4"));
    jouer_coup(trouve_coup("d7d5"));
    int i = trouve_coup("e4d5");
    jouer_coup(i);
    EXPECT_EQ(coups[2].pile_coups.dep, 55);
    EXPECT_EQ(coups[2].pile_coups.arr, 64);
    EXPECT_EQ(coups[2].pile_coups.type, PRISE);
    EXPECT_EQ(coups[2].cap, PION);
    EXPECT_EQ(coups[2].coul, NOIR);
}

TEST(JouerCoup, CastlingMovesKingAndRookAndBack) {
    struct Cas {
        const char* fen;
        const char* coup;
        int type, roi_dep, roi_arr, tour_dep, tour_arr, c;
    } cas[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w", "e1g1", PETIT_ROQUE, 25, 27, 28, 26, BLANC},
        {"r3k2r/8/8/8/8/8/8/R3K2R w", "e1c1", GRAND_ROQUE, 25, 23, 21, 24, BLANC},
        {"r3k2r/8/8/8/8/8/8/R3K2R b", "e8g8", PETIT_ROQUE, 95, 97, 98, 96, NOIR},
        {"r3k2r/8/8/8/8/8/8/R3K2R b", "e8c8", GRAND_ROQUE, 95, 93, 91, 94, NOIR},
    };
    for (const Cas& k : cas) {
        pose_position(k.fen);
        const Etat avant = Etat::lire();
        int i = trouve_coup(k.coup);
        ASSERT_GE(i, 0) << k.coup;
        EXPECT_EQ(pile_coups[i].type, k.type);
        EXPECT_EQ(jouer_coup(i), 0);
        EXPECT_EQ(echiquier[k.roi_arr], ROI) << k.coup;
        EXPECT_EQ(echiquier[k.tour_arr], TOUR) << k.coup;
        EXPECT_EQ(couleur[k.tour_arr], k.c) << k.coup;
        EXPECT_EQ(echiquier[k.roi_dep] + couleur[k.roi_dep] + echiquier[k.tour_dep] + couleur[k.tour_dep], 0);
        EXPECT_EQ(pos_roi[k.c], k.roi_arr);
        EXPECT_EQ(k.type == PETIT_ROQUE ? petit_roque[k.c] : grand_roque[k.c], 1) << k.coup;
        for (int s : {k.roi_dep, k.roi_arr, k.tour_dep, k.tour_arr}) EXPECT_EQ(jouee[s], 1) << k.coup << s;
        dejouer_coup();
        EXPECT_EQ(echiquier[k.tour_dep], TOUR);
        EXPECT_TRUE(Etat::lire() == avant) << k.coup;
    }
}

TEST(JouerCoup, BlackEnPassantAndBack) {
    init();
    jouer_coup(trouve_coup("d2d4"));
    jouer_coup(trouve_coup("e7e5"));
    jouer_coup(trouve_coup("d4d5"));
    jouer_coup(trouve_coup("e5e4"));
    jouer_coup(trouve_coup("f2f4"));
    int i = trouve_coup("e4f3");
    ASSERT_GE(i, 0);
    const Etat avant = Etat::lire();
    EXPECT_EQ(pile_coups[i].type, EN_PASSANT);
    EXPECT_EQ(jouer_coup(i), 0);
    EXPECT_EQ(echiquier[46], PION);
    EXPECT_EQ(couleur[46], NOIR);
    EXPECT_EQ(echiquier[56] + couleur[56], 0);  // the white pawn is gone
    EXPECT_EQ(coups[5].cap, 0);
    EXPECT_EQ(coups[5].coul, 0);
    EXPECT_EQ(regle_50[6], 0);
    dejouer_coup();
    EXPECT_EQ(echiquier[56], PION);
    EXPECT_EQ(couleur[56], BLANC);
    EXPECT_EQ(echiquier[46], 0);
    EXPECT_TRUE(Etat::lire() == avant);
}

TEST(JouerCoup, PromotionWithCaptureAndBack) {
    pose_position("6rk/7P/8/8/8/8/8/K7 w");  // pawn h7, rook g8
    const Etat avant = Etat::lire();
    for (const char* texte : {"h7g8q", "h7g8r", "h7g8b", "h7g8n"}) {
        int i = trouve_coup(texte);
        ASSERT_GE(i, 0) << texte;
        EXPECT_EQ(pile_coups[i].piece_prise, TOUR);
        EXPECT_EQ(pile_coups[i].piece_jouee, PION);
        jouer_coup(i);
        EXPECT_EQ(echiquier[97], 10 - pile_coups[i].type) << texte;
        EXPECT_EQ(couleur[97], BLANC);
        EXPECT_EQ(echiquier[88], 0);
        EXPECT_EQ(regle_50[1], 0);
        dejouer_coup();
        EXPECT_EQ(echiquier[88], PION);
        EXPECT_EQ(couleur[88], BLANC);
        EXPECT_EQ(echiquier[97], TOUR);
        EXPECT_EQ(couleur[97], NOIR);
        EXPECT_TRUE(Etat::lire() == avant) << texte;
    }
}

TEST(JouerCoup, IllegalMovesStayMadeUntilTakenBack) {
    // Knight on e2 pinned by the rook on e8; king e1.
    pose_position("4r2k/8/8/8/8/8/4N3/4K3 w");
    const Etat avant = Etat::lire();
    int i = trouve_coup("e2c3");
    ASSERT_GE(i, 0);
    EXPECT_EQ(jouer_coup(i), 1);
    EXPECT_EQ(echiquier[43], CAVALIER);
    EXPECT_EQ(nb_coups, 1);
    dejouer_coup();
    EXPECT_TRUE(Etat::lire() == avant);
    EXPECT_EQ(coup_legal(i), 0);
    EXPECT_TRUE(Etat::lire() == avant);

    // The king stepping onto an attacked square: pos_roi already moved.
    i = trouve_coup("e1d2");
    ASSERT_GE(i, 0);
    EXPECT_EQ(coup_legal(i), 1);
    pose_position("3r3k/8/8/8/8/8/8/4K3 w");
    i = trouve_coup("e1d1");
    ASSERT_GE(i, 0);
    EXPECT_EQ(jouer_coup(i), 1);
    EXPECT_EQ(pos_roi[1], 24);
    dejouer_coup();
    EXPECT_EQ(pos_roi[1], 25);
}

TEST(JouerCoup, MakeUnmakeRestoresEverythingOverTrees) {
    for (const char* fen : POSITIONS_VARIEES) {
        pose_position(fen);
        int noeuds = verifie_aller_retour(3);
        EXPECT_GT(noeuds, 0) << fen;
        if (HasFailure()) FAIL() << fen;
    }
    // Also after moves that make en passant possible (keys and ep of the
    // history below the tree must survive).
    init();
    for (const char* t : {"e2e4", "a7a6", "e4e5", "d7d5"}) jouer_coup(trouve_coup(t));
    verifie_aller_retour(3);
}

TEST(JouerCoup, FullHistoryRefusesTheMoveAndChangesNothing) {
    init();
    // Knights out and back: 4 half-moves per round, never a draw by rule
    // here since nothing looks at repetitions.
    const char* tour_cavaliers[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    int joues = 0;
    for (int k = 0; k < TAILLE_HISTO + 100; k++) {
        if (!place_dans_histo()) break;
        int i = trouve_coup(tour_cavaliers[k % 4]);
        ASSERT_GE(i, 0);
        ASSERT_EQ(jouer_coup(i), 0);
        joues++;
    }
    EXPECT_EQ(joues, TAILLE_HISTO - 1);
    EXPECT_EQ(nb_coups, TAILLE_HISTO - 1);
    EXPECT_FALSE(place_dans_histo());

    // One more make is refused, reads as illegal, and its takeback is a no-op.
    int i = trouve_coup(tour_cavaliers[joues % 4]);
    ASSERT_GE(i, 0);
    const Etat avant = Etat::lire();
    EXPECT_EQ(jouer_coup(i), 1);
    EXPECT_TRUE(Etat::lire() == avant);
    dejouer_coup();
    EXPECT_TRUE(Etat::lire() == avant);
    EXPECT_EQ(coup_legal(i), 0);
    EXPECT_TRUE(Etat::lire() == avant);
    // perft at the full history counts nothing and changes nothing.
    prof = 0;
    EXPECT_EQ(perft(2), 0);
    EXPECT_TRUE(Etat::lire() == avant);

    // A refused make whose takeback never came does not swallow the
    // takeback of a later real move.
    EXPECT_EQ(jouer_coup(i), 1);
    init();
    int e4 = trouve_coup("e2e4");
    jouer_coup(e4);
    dejouer_coup();
    EXPECT_EQ(nb_coups, 0);
    EXPECT_EQ(echiquier[35], PION);
}

TEST(JouerCoup, FullHistoryTakebackAfterRefusal) {
    init();
    const char* tour_cavaliers[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int k = 0; k < TAILLE_HISTO - 1; k++) jouer_coup(trouve_coup(tour_cavaliers[k % 4]));
    int i = trouve_coup(tour_cavaliers[(TAILLE_HISTO - 1) % 4]);
    EXPECT_EQ(jouer_coup(i), 1);
    dejouer_coup();
    // The last real move can still be taken back normally.
    dejouer_coup();
    EXPECT_EQ(nb_coups, TAILLE_HISTO - 2);
    EXPECT_TRUE(place_dans_histo());
    EXPECT_EQ(hash_code[nb_coups], hash_code[nb_coups - 4]);
}

TEST(JouerCoup, TakebackWithNothingMadeChangesNothing) {
    init();
    prof = 0;
    const Etat avant = Etat::lire();
    dejouer_coup();
    EXPECT_TRUE(Etat::lire() == avant);
}
